/*
 * Builds the administration panel's four tab sheets (companies, users, workstations, settings) on
 * the one page control and handles their buttons. Each sheet has a refresh button, a list and edit
 * controls, and every service call runs through Probeer with a failure prefix; the caller stops as
 * soon as Probeer returns false. A successful change is reported with Meld and then the affected
 * list is reloaded, so the screen shows what the service now holds. The company form can only be
 * saved after KlantGekozen has found the chosen company in a fresh fetch, and FKlantId ties each
 * save to that company.
 */
#include "uBeheer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>

#include "uAnker.h"
#include "uApi.h"
#include "uMakers.h"
#include "uRollen.h"
#include "uSjabloon.h"
#include "uTekstHulp.h"
#include "uWerkKit.h"
#include "uTeksten.h"
#include "uVersie.h"
#include "uVraag.h"
#include "uZvApiSdk.h"

namespace {

// The order and count must match FKlantVelden (seven fields): field i gets its label from entry i,
// its value from row member i + 1 in KlantGekozen, and its JSON member name from entry i in
// KlantOpslaan.
const std::vector<std::string> kKlantVelden = {"naam", "handelsnaam", "kvk", "straat", "postcode", "plaats", "email"};
// Index of "klant_rol" in kGebruikerLijst (id 0, username 1, email 2, klant_naam 3, klant_rol 4);
// it must move with that list.
constexpr int kGebruikerRolKolom = 4;

// The fallback question: the first %s takes the user name and the second takes the new role, in
// the order RolOpslaan passes them.
constexpr char kRolVraag[] = "De bedrijfsrol van %s wijzigen naar \"%s\"?";

// Column 0 is the id; KlantGekozen reads the chosen company's id from it.
const TKolommen kKlantLijst = {Kolom("id", 45, "id"), Kolom("naam", 150, "naam"), Kolom("kvk", 150, "kvk"),
                                Kolom("plaats", 150, "plaats"), Kolom("actief", 150, "actief")};
const TKolommen kGebruikerLijst = {Kolom("id", 45, "id"),
                                   Kolom("username", 150, "username"),
                                   Kolom("email", 150, "email"),
                                   Kolom("klant_naam", 150, "klant_naam"),
                                   Kolom("klant_rol", 150, "klant_rol"),
                                   Kolom("mfa_aan", 150, "mfa_aan"),
                                   Kolom("geblokkeerd", 150, "geblokkeerd")};
// Column 0 ("#") holds the id, and WerkplekBody reads the workstation id from it.
const TKolommen kWerkplekLijst = {
    Kolom("#", 150, "id"),
    Kolom("naam", 220, "naam"),
    Kolom("bedrijf", 90, {"klant_naam"},
          [](const std::vector<std::string>& w) {
            // A klant_naam of only spaces trims to empty and shows "(niet toegewezen)"; any other
            // value is shown untrimmed.
            return zv::detail::Trim(w[0]).empty() ? std::string("(niet toegewezen)") : w[0];
          }),
    Kolom("gebruiker", 150, "gebruiker"),
    Kolom("status", 150, "status"),
    Kolom("laatst gebruikt", 150, "laatst_gebruikt", TWeergave::Eerste16),
    Kolom("IP", 150, "laatst_ip"),
    Kolom("client_id", 150, "client_id")};
const TKolommen kInstellingLijst = {Kolom("sleutel", 220, "sleutel"), Kolom("waarde", 420, "waarde")};

}  // namespace

TBeheerPaneel::TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus)
    : QFrame(AOwner),
      TStatusMelder(std::move(AOnStatus)),
      FApi(AApi),
      FSdk(std::make_unique<TZvApiSdk>(&AApi)),
      FTabbladen(new TPaginaControl(this)) {
  setFrameShape(QFrame::NoFrame);
  // The panel and its page control take their real size before the sheets are laid out.
  if (AOwner) {
    setGeometry(AOwner->contentsRect());
    VulOuder(*AOwner, *this);
  }
  FTabbladen->setGeometry(rect());
  VulOuder(*this, *FTabbladen);
  // The order of this table is the order of the tabs; each builder gets a fresh sheet from
  // NieuwTabblad on FTabbladen.
  const std::pair<const char*, void (TBeheerPaneel::*)(QWidget*)> tabs[] = {
      {"Organisatie", &TBeheerPaneel::BouwOrganisatie},
      {"Gebruikers", &TBeheerPaneel::BouwGebruikers},
      {"Werkplekken", &TBeheerPaneel::BouwWerkplekken},
      {"Instellingen", &TBeheerPaneel::BouwInstellingen},
  };
  for (const auto& [caption, bouw] : tabs) (this->*bouw)(NieuwTabblad(FTabbladen, QString::fromUtf8(caption)));
  FTabbladen->setCurrentIndex(0);
}

TBeheerPaneel::~TBeheerPaneel() = default;

// --- screens -----------------------------------------------------------------------------

void TBeheerPaneel::BouwOrganisatie(QWidget* tab) {
  // With H = 470, the list runs from 40 to 242, Y = 250 puts the seven fields at 250, 276, … 406,
  // and the save button sits at 436, below the last field.
  const TIndeling t(tab, 664, 470);
  const int W = t.W, H = t.H, Y = H - 220;
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadKlanten(); });
  FKlantLijst = t.Anker(MaakLijst(tab, kKlantLijst, 8, 40, W - 16, H - 268, [this] { KlantGekozen(); }), AlleAnkers);
  // The loop is bounded by FKlantVelden but indexes kKlantVelden, so both must have the same
  // length.
  for (int i = 0; i < static_cast<int>(FKlantVelden.size()); ++i) {
    t.Anker(MaakLabel(tab, Q(kKlantVelden[i]), 8, Y + 26 * i + 4, 120, 18), LinksOnder);
    FKlantVelden[i] = t.Anker(MaakVeld(tab, 134, Y + 26 * i, W - 150, 22), BreedOnder);
  }
  FKlantOpslaan = t.Anker(MaakKnop(tab, "Opslaan", 134, Y + 186, 100, [this] { KlantOpslaan(); }), LinksOnder);
  // Saving stays off until KlantGekozen has filled the form and set FKlantId.
  FKlantOpslaan->setEnabled(false);
}

void TBeheerPaneel::BouwGebruikers(QWidget* tab) {
  const TIndeling t(tab, 676, 428);
  const int W = t.W, H = t.H;
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadGebruikers(); });
  MaakLabel(tab, "De bedrijfsrol is hieronder aan te passen; overig accountbeheer loopt via de webapp.", 120, 13, 560,
            18);
  // A list height of H - 92 leaves room for the role row near the bottom, at H - 44.
  FGebruikerLijst =
      t.Anker(MaakLijst(tab, kGebruikerLijst, 8, 40, W - 16, H - 92, [this] { GebruikerGekozen(); }), AlleAnkers);
  t.Anker(MaakLabel(tab, "Bedrijfsrol:", 8, H - 40, 80, 18), LinksOnder);
  FRolKeuze = t.Anker(MaakKeuze(tab, 92, H - 44, 160, 24, nullptr), LinksOnder);
  FRolKeuze->addItems({"gebruiker", "beheerder"});
  // No role is chosen until a user row is clicked, so RolOpslaan does nothing before then.
  FRolKeuze->setCurrentIndex(-1);
  FRolOpslaan = t.Anker(MaakKnop(tab, "Rol opslaan", 260, H - 45, 110, [this] { RolOpslaan(); }), LinksOnder);
}

void TBeheerPaneel::BouwWerkplekken(QWidget* tab) {
  const TIndeling t(tab, 676, 428);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadWerkplekken(); });
  MaakKnop(tab, "Goedkeuren", 112, 8, 110, [this] { WerkplekGoedkeuren(); });
  MaakKnop(tab, "Intrekken", 226, 8, 110, [this] { WerkplekIntrekken(); });
  MaakLabel(tab,
            "Desktopregistraties: \"wacht\" goedkeuren of een werkplek intrekken. Bedrijfsbeheerder ziet het eigen "
            "bedrijf.",
            346, 13, 480, 18);
  // There is no click handler: the approve and revoke actions read the selected row themselves
  // through WerkplekBody.
  FWerkplekLijst = t.Anker(MaakLijst(tab, kWerkplekLijst, 8, 40, t.W - 16, t.H - 48, nullptr), AlleAnkers);
}

void TBeheerPaneel::BouwInstellingen(QWidget* tab) {
  const TIndeling t(tab, 676, 470);
  const int W = t.W, H = t.H;
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadInstellingen(); });
  MaakLabel(tab, "Kies een instelling, pas de waarde aan en klik Opslaan.", 120, 13, 420, 18);
  FInstellingLijst =
      t.Anker(MaakLijst(tab, kInstellingLijst, 8, 40, W - 16, H - 140, [this] { InstellingGekozen(); }), AlleAnkers);
  t.Anker(MaakLabel(tab, "sleutel", 8, H - 86, 60, 18), LinksOnder);
  FSleutelVeld = t.Anker(MaakVeld(tab, 70, H - 90, 220, 22), LinksOnder);
  // The key comes only from a picked row, so a save always targets a key the service listed; only
  // the value is editable.
  FSleutelVeld->setReadOnly(true);
  t.Anker(MaakLabel(tab, "waarde", 8, H - 58, 60, 18), LinksOnder);
  FWaardeVeld = t.Anker(MaakVeld(tab, 70, H - 62, W - 186, 22), BreedOnder);
  FInstellingOpslaan =
      t.Anker(MaakKnop(tab, "Opslaan", W - 108, H - 62, 100, [this] { InstellingOpslaan(); }), RechtsOnder);
  // Saving stays off until InstellingGekozen has filled both fields.
  FInstellingOpslaan->setEnabled(false);
}

// --- loads -------------------------------------------------------------------------------

void TBeheerPaneel::LaadLijstMet(TLijst* lijst, const TKolommen& kolommen, const std::string& mislukt,
                                 const std::function<std::string()>& vraag, const std::string& array,
                                 const std::string& geladen) {
  // A negative count is treated as a failed load, and no count message is shown for it.
  const int aantal = LaadLijst(lijst, kolommen, mislukt, vraag, array);
  if (aantal >= 0) Meld(std::to_string(aantal) + geladen);
}

void TBeheerPaneel::LaadAlles() {
  LaadKlanten();
  LaadGebruikers();
  LaadInstellingen();
}

// --- Organisatie -------------------------------------------------------------------------

void TBeheerPaneel::LaadKlanten() {
  // Leaves FKlantId and the form as they are, so a reload never changes which company a save
  // writes to.
  LaadLijstMet(FKlantLijst, kKlantLijst, "Klanten laden mislukt: ", [this] { return FSdk->KlantenList("{}"); },
               "klanten", " klant(en) geladen.");
}

// The form takes over the chosen company only once a fetch has listed it: until then it
// keeps the company it shows, so a save never writes one company's values over another.
void TBeheerPaneel::KlantGekozen() {
  const int rij = FKlantLijst->AangekliktRij();
  if (rij < 0) return;
  const std::string id = S(FKlantLijst->Tekst(rij, 0));
  // The row members are "id" followed by the seven form fields, so k[0] is the id and member i + 1
  // belongs to form field i.
  std::vector<std::string> leden = {"id"};
  leden.insert(leden.end(), kKlantVelden.begin(), kKlantVelden.end());
  TJsonRijen klanten;
  // The row is fetched again instead of being read from the list, so the form holds the service's
  // current values.
  if (!Probeer("Klant ophalen mislukt: ", [&] { klanten = JsonNaarRijen(FSdk->KlantenList("{}"), "klanten", leden); }))
    return;
  const auto klant = std::find_if(klanten.begin(), klanten.end(), [&](const TJsonRij& k) { return k[0] == id; });
  if (klant == klanten.end()) {
    Meld("Klant ophalen mislukt: Klant #" + id + " staat niet in het antwoord van de dienst.");
    return;
  }
  // The offset i + 1 skips the id member at index 0.
  for (std::size_t i = 0; i < FKlantVelden.size(); ++i) FKlantVelden[i]->setText(Q((*klant)[i + 1]));
  // FKlantId changes only after every field has been filled, which is what lets saving be turned
  // on.
  FKlantId = id;
  FKlantOpslaan->setEnabled(true);
  Meld("Klant #" + id + " geladen - pas aan en klik Opslaan.");
}

void TBeheerPaneel::KlantOpslaan() {
  if (FKlantId.empty()) return;
  // The company id goes in as a quoted, escaped string, so the body reads
  // {"id":"12","naam":…,"email":…} with one member per form field.
  std::string body = "{\"id\":\"" + JsonEsc(FKlantId) + "\"";
  for (std::size_t i = 0; i < FKlantVelden.size(); ++i)
    body += "," + TekstLid(kKlantVelden[i], S(FKlantVelden[i]->text()));
  body += "}";
  if (!Probeer("Opslaan mislukt: ", [&] { FSdk->KlantSave(body); })) return;
  Meld("Klant #" + FKlantId + " opgeslagen.");
  // Reloads the list so it shows the saved values.
  LaadKlanten();
}

// --- Gebruikers --------------------------------------------------------------------------

void TBeheerPaneel::LaadGebruikers() {
  // The same rule that shows the tab; the service still decides each change.
  const bool magRolZetten = zv::detail::MagTabVoorRol(FApi.Rol(), FApi.KlantRol(), "Gebruikers");
  // The role controls follow the same rule that shows the Gebruikers tab for the logged-in user's
  // role and company role.
  FRolKeuze->setEnabled(magRolZetten);
  FRolOpslaan->setEnabled(magRolZetten);
  LaadLijstMet(FGebruikerLijst, kGebruikerLijst, "Gebruikers laden mislukt: ",
               [this] { return FSdk->GebruikersList("{}"); }, "gebruikers", " gebruiker(s) geladen.");
}

void TBeheerPaneel::GebruikerGekozen() {
  const int rij = FGebruikerLijst->AangekliktRij();
  if (rij < 0) return;
  // The match ignores case, so "Beheerder" selects item 1. An unknown role leaves index -1, which
  // clears the choice so RolOpslaan will not save.
  const std::string rol = zv::detail::KleineLetters(S(FGebruikerLijst->Tekst(rij, kGebruikerRolKolom)));
  int index = -1;
  for (int i = 0; i < FRolKeuze->count(); ++i) {
    if (zv::detail::KleineLetters(S(FRolKeuze->itemText(i))) == rol) index = i;
  }
  FRolKeuze->setCurrentIndex(index);
}

void TBeheerPaneel::RolOpslaan() {
  const int rij = FGebruikerLijst->GekozenRij();
  if (rij < 0) {
    ToonInformatie(this, "Selecteer eerst een gebruiker in de lijst.");
    return;
  }
  // With no role chosen, the method returns without a message.
  if (FRolKeuze->currentIndex() < 0) return;
  const std::string id = S(FGebruikerLijst->Tekst(rij, 0)), gebruiker = S(FGebruikerLijst->Tekst(rij, 1)),
                    rol = S(FRolKeuze->currentText());
  std::string body;
  // The body is built under Probeer before the question, so any failure while building it stops
  // the action before the user is asked.
  if (!Probeer("Rol wijzigen mislukt: ",
               [&] { body = "{\"id\":" + OngequoteId(id) + "," + TekstLid("klant_rol", rol) + "}"; }))
    return;
  // A configured text for "rol_wijzigen_vraag" can replace kRolVraag; the user name and role fill
  // its two slots.
  const std::string vraag =
      zv::detail::VulSjabloon(Tekst("rol_wijzigen_vraag", kRolVraag), {gebruiker, rol}, kRolVraag);
  if (!VraagJaNee(Q(Tekst("rol_wijzigen_titel", "Bedrijfsrol wijzigen")), Q(vraag))) return;
  if (!Probeer("Rol wijzigen mislukt: ", [&] { FSdk->GebruikerRolSave(body); })) return;
  Meld("Bedrijfsrol van " + gebruiker + " gewijzigd naar " + rol + ".");
  // Reloads the list so the role column shows the stored role.
  LaadGebruikers();
}

// --- Werkplekken -------------------------------------------------------------------------

void TBeheerPaneel::LaadWerkplekken() {
  // Probeer covers both the fetch and the display, so a reply that ToonWerkplekken cannot read is
  // reported with the load prefix.
  Probeer("Werkplekken laden mislukt: ", [this] { ToonWerkplekken(FSdk->WerkplekkenList("{}")); });
}

void TBeheerPaneel::ToonWerkplekken(const std::string& antwoord) {
  const int aantal =
      FWerkplekLijst->Vul(kWerkplekLijst, JsonNaarRijen(antwoord, "werkplekken", kWerkplekLijst.Leden()));
  Meld(std::to_string(aantal) + " werkplek(ken) geladen.");
}

bool TBeheerPaneel::WerkplekBody(const std::string& mislukt, std::string& body) {
  const int rij = FWerkplekLijst->GekozenRij();
  if (rij < 0) {
    ToonInformatie(this, "Selecteer eerst een werkplek in de lijst.");
    return false;
  }
  const std::string id = S(FWerkplekLijst->Tekst(rij, 0));
  return Probeer(mislukt, [&] { body = IdBody("id", id); });
}

void TBeheerPaneel::WerkplekGoedkeuren() {
  std::string body;
  if (!WerkplekBody("Goedkeuren mislukt: ", body)) return;
  // The list is refilled from the approve call's own reply, so no separate fetch is needed.
  if (!Probeer("Goedkeuren mislukt: ", [&] { ToonWerkplekken(FSdk->WerkplekKeur(body)); })) return;
  Meld("Werkplek goedgekeurd.");
}

void TBeheerPaneel::WerkplekIntrekken() {
  std::string body;
  if (!WerkplekBody("Intrekken mislukt: ", body)) return;
  const std::string titel = Tekst("wp_intrekken_titel", "Werkplek intrekken");
  const std::string vraag = Tekst("wp_intrekken_vraag",
                                  "Deze werkplek intrekken? De desktopclient op die computer kan daarna niet meer "
                                  "inloggen tot hij opnieuw is geregistreerd en goedgekeurd.");
  // Revoking only happens after the user answers yes.
  if (!VraagJaNee(Q(titel), Q(vraag))) return;
  if (!Probeer("Intrekken mislukt: ", [&] { ToonWerkplekken(FSdk->WerkplekIntrek(body)); })) return;
  Meld("Werkplek ingetrokken.");
}

// --- Instellingen ------------------------------------------------------------------------

void TBeheerPaneel::LaadInstellingen() {
  TJsonRijen paren;
  // The "instellingen" object becomes key/value rows that fit the two columns, key first.
  if (!Probeer("Instellingen laden mislukt: ",
               [&] { paren = JsonObjNaarParen(FSdk->InstellingenGet("{}"), "instellingen"); }))
    return;
  const int aantal = FInstellingLijst->Vul(kInstellingLijst, paren);
  Meld(std::to_string(aantal) + " instelling(en) geladen.");
}

void TBeheerPaneel::InstellingGekozen() {
  const int rij = FInstellingLijst->AangekliktRij();
  if (rij < 0) return;
  FSleutelVeld->setText(FInstellingLijst->Tekst(rij, 0));
  FWaardeVeld->setText(FInstellingLijst->Tekst(rij, 1));
  FInstellingOpslaan->setEnabled(true);
  // Focus moves only to a field that is visible and enabled.
  if (FWaardeVeld->isVisible() && FWaardeVeld->isEnabled()) FWaardeVeld->setFocus();
}

void TBeheerPaneel::InstellingOpslaan() {
  const std::string sleutel = S(FSleutelVeld->text());
  // A blank or whitespace-only key makes the method return without any call.
  if (zv::detail::Trim(sleutel).empty()) return;
  // The body is an object with a single member named by the key, whose value is the edited text.
  const std::string body = "{" + TekstLid(sleutel, S(FWaardeVeld->text())) + "}";
  if (!Probeer("Opslaan mislukt: ", [&] { FSdk->InstellingenSave(body); })) return;
  Meld("Instelling \"" + sleutel + "\" opgeslagen.");
  // Reloads the list so it shows the stored value.
  LaadInstellingen();
}
