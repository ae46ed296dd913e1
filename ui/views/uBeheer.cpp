#include "uBeheer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "uAnker.h"
#include "uApi.h"
#include "uMakers.h"
#include "uRollen.h"
#include "uSjabloon.h"
#include "uTekstHulp.h"
#include "uTeksten.h"
#include "uVersie.h"
#include "uVraag.h"
#include "uZvApiSdk.h"

namespace {

const std::vector<std::string> kKlantKolommen = {"id", "naam", "kvk", "plaats", "actief"};
const std::vector<std::string> kKlantVelden = {"naam", "handelsnaam", "kvk", "straat", "postcode", "plaats", "email"};
const std::vector<std::string> kGebruikerKolommen = {"id",        "username", "email",      "klant_naam",
                                                     "klant_rol", "mfa_aan",  "geblokkeerd"};
const std::vector<std::string> kWerkplekLeden = {
    "id", "naam", "klant_naam", "gebruiker", "status", "laatst_gebruikt", "laatst_ip", "client_id"};
constexpr int kWerkplekBedrijf = 2;
constexpr int kWerkplekGebruikt = 5;
constexpr std::size_t kGebruiktLengte = 16;
constexpr int kGebruikerRolKolom = 4;

constexpr char kRolVraag[] = "De bedrijfsrol van %s wijzigen naar \"%s\"?";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QStringList Kolommen(const std::vector<std::string>& namen) {
  QStringList uit;
  for (const std::string& naam : namen) uit << Q(naam);
  return uit;
}

// Makes child fill parent, also after later resizes of parent.
void VulOuder(QWidget& parent, QWidget& child) {
  if (!parent.layout()) {
    auto* indeling = new QVBoxLayout(&parent);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
  }
  parent.layout()->addWidget(&child);
}

QLabel* MaakLabel(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte) {
  auto* label = new QLabel(tekst, ouder);
  label->setGeometry(x, y, breedte, hoogte);
  return label;
}

QLineEdit* MaakVeld(QWidget* ouder, int x, int y, int breedte, int hoogte) {
  auto* veld = new QLineEdit(ouder);
  veld->setGeometry(x, y, breedte, hoogte);
  return veld;
}

// The list is refilled in one go, so thousands of rows cost one repaint.
void VulLijst(QTreeWidget* lijst, const TJsonRijen& rijen) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rijen.size()));
  for (const TJsonRij& rij : rijen) items << new QTreeWidgetItem(Kolommen(rij));
  lijst->setUpdatesEnabled(false);
  lijst->clear();
  lijst->addTopLevelItems(items);
  lijst->setUpdatesEnabled(true);
}

QTreeWidgetItem* GekozenRij(const QTreeWidget* lijst) {
  const QList<QTreeWidgetItem*> gekozen = lijst->selectedItems();
  return gekozen.isEmpty() ? nullptr : gekozen.first();
}

// The clicked row, scrolled fully into view; null without a selection.
QTreeWidgetItem* AangekliktRij(QTreeWidget* lijst) {
  QTreeWidgetItem* rij = GekozenRij(lijst);
  if (rij) lijst->scrollToItem(rij, QAbstractItemView::EnsureVisible);
  return rij;
}

void ToonInformatie(QWidget* venster, const char* tekst) {
  QMessageBox::information(venster, QString::fromUtf8(ApplicatieTitel), QString::fromUtf8(tekst));
}

// A JSON integer as it may stand unquoted in a body: optional minus, no leading zeros.
bool IsHeelGetal(const std::string& id) {
  const std::size_t begin = !id.empty() && id[0] == '-' ? 1 : 0;
  if (id.size() == begin) return false;
  if (id[begin] == '0' && id.size() > begin + 1) return false;
  return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(begin), id.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The id of a list row, to be written unquoted; anything else would change the body's shape.
const std::string& OngequoteId(const std::string& id) {
  if (!IsHeelGetal(id)) throw std::invalid_argument("Het id \"" + id + "\" is geen geheel getal.");
  return id;
}

std::string IdBody(const std::string& id) { return "{\"id\":" + OngequoteId(id) + "}"; }

std::string TekstLid(const std::string& naam, const std::string& waarde) {
  return "\"" + JsonEsc(naam) + "\":\"" + JsonEsc(waarde) + "\"";
}

}  // namespace

TBeheerPaneel::TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus)
    : QFrame(AOwner),
      FApi(AApi),
      FSdk(std::make_unique<TZvApiSdk>(&AApi)),
      FOnStatus(std::move(AOnStatus)),
      FTabbladen(new QTabWidget(this)) {
  setFrameShape(QFrame::NoFrame);
  if (AOwner) VulOuder(*AOwner, *this);
  VulOuder(*this, *FTabbladen);
  const std::pair<const char*, void (TBeheerPaneel::*)(QWidget*)> tabs[] = {
      {"Organisatie", &TBeheerPaneel::BouwOrganisatie},
      {"Gebruikers", &TBeheerPaneel::BouwGebruikers},
      {"Werkplekken", &TBeheerPaneel::BouwWerkplekken},
      {"Instellingen", &TBeheerPaneel::BouwInstellingen},
  };
  for (const auto& [caption, bouw] : tabs) {
    auto* tab = new QWidget(FTabbladen);
    FTabbladen->addTab(tab, QString::fromUtf8(caption));
    (this->*bouw)(tab);
  }
  FTabbladen->setCurrentIndex(0);
}

TBeheerPaneel::~TBeheerPaneel() = default;

// --- screens -----------------------------------------------------------------------------

void TBeheerPaneel::BouwOrganisatie(QWidget* tab) {
  const int W = MinBreedte(tab, 664), H = MinHoogte(tab, 470), Y = H - 220;
  const QSize maat(W, H);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadKlanten(); });
  FKlantLijst = MaakLijst(tab, Kolommen(kKlantKolommen), 8, 40, W - 16, H - 268, [this] { KlantGekozen(); });
  Veranker(FKlantLijst, AlleAnkers, maat);
  for (int i = 0; i < static_cast<int>(FKlantVelden.size()); ++i) {
    Veranker(MaakLabel(tab, Q(kKlantVelden[i]), 8, Y + 26 * i + 4, 120, 18), TAnker::Links | TAnker::Onder, maat);
    FKlantVelden[i] = MaakVeld(tab, 134, Y + 26 * i, W - 150, 22);
    Veranker(FKlantVelden[i], TAnker::Links | TAnker::Rechts | TAnker::Onder, maat);
  }
  FKlantOpslaan = MaakKnop(tab, "Opslaan", 134, Y + 186, 100, [this] { KlantOpslaan(); });
  FKlantOpslaan->setEnabled(false);
  Veranker(FKlantOpslaan, TAnker::Links | TAnker::Onder, maat);
}

void TBeheerPaneel::BouwGebruikers(QWidget* tab) {
  const int W = MinBreedte(tab, 676), H = MinHoogte(tab, 428);
  const QSize maat(W, H);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadGebruikers(); });
  MaakLabel(tab, "De bedrijfsrol is hieronder aan te passen; overig accountbeheer loopt via de webapp.", 120, 13, 560,
            18);
  FGebruikerLijst = MaakLijst(tab, Kolommen(kGebruikerKolommen), 8, 40, W - 16, H - 92, [this] { GebruikerGekozen(); });
  Veranker(FGebruikerLijst, AlleAnkers, maat);
  Veranker(MaakLabel(tab, "Bedrijfsrol:", 8, H - 40, 80, 18), TAnker::Links | TAnker::Onder, maat);
  FRolKeuze = new QComboBox(tab);
  FRolKeuze->addItems({"gebruiker", "beheerder"});
  FRolKeuze->setCurrentIndex(-1);
  FRolKeuze->setGeometry(92, H - 44, 160, 24);
  Veranker(FRolKeuze, TAnker::Links | TAnker::Onder, maat);
  FRolOpslaan = MaakKnop(tab, "Rol opslaan", 260, H - 45, 110, [this] { RolOpslaan(); });
  Veranker(FRolOpslaan, TAnker::Links | TAnker::Onder, maat);
}

void TBeheerPaneel::BouwWerkplekken(QWidget* tab) {
  const int W = MinBreedte(tab, 676), H = MinHoogte(tab, 428);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadWerkplekken(); });
  MaakKnop(tab, "Goedkeuren", 112, 8, 110, [this] { WerkplekGoedkeuren(); });
  MaakKnop(tab, "Intrekken", 226, 8, 110, [this] { WerkplekIntrekken(); });
  MaakLabel(tab,
            "Desktopregistraties: \"wacht\" goedkeuren of een werkplek intrekken. Bedrijfsbeheerder ziet het eigen "
            "bedrijf.",
            346, 13, 480, 18);
  FWerkplekLijst = MaakLijst(tab, {"#", "naam", "bedrijf", "gebruiker", "status", "laatst gebruikt", "IP", "client_id"},
                             8, 40, W - 16, H - 48, nullptr);
  FWerkplekLijst->setColumnWidth(1, 220);
  FWerkplekLijst->setColumnWidth(2, 90);
  Veranker(FWerkplekLijst, AlleAnkers, QSize(W, H));
}

void TBeheerPaneel::BouwInstellingen(QWidget* tab) {
  const int W = MinBreedte(tab, 676), H = MinHoogte(tab, 470);
  const QSize maat(W, H);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, [this] { LaadInstellingen(); });
  MaakLabel(tab, "Kies een instelling, pas de waarde aan en klik Opslaan.", 120, 13, 420, 18);
  FInstellingLijst = MaakLijst(tab, {"sleutel", "waarde"}, 8, 40, W - 16, H - 140, [this] { InstellingGekozen(); });
  FInstellingLijst->setColumnWidth(0, 220);
  FInstellingLijst->setColumnWidth(1, 420);
  Veranker(FInstellingLijst, AlleAnkers, maat);
  Veranker(MaakLabel(tab, "sleutel", 8, H - 86, 60, 18), TAnker::Links | TAnker::Onder, maat);
  FSleutelVeld = MaakVeld(tab, 70, H - 90, 220, 22);
  FSleutelVeld->setReadOnly(true);
  Veranker(FSleutelVeld, TAnker::Links | TAnker::Onder, maat);
  Veranker(MaakLabel(tab, "waarde", 8, H - 58, 60, 18), TAnker::Links | TAnker::Onder, maat);
  FWaardeVeld = MaakVeld(tab, 70, H - 62, W - 186, 22);
  Veranker(FWaardeVeld, TAnker::Links | TAnker::Rechts | TAnker::Onder, maat);
  FInstellingOpslaan = MaakKnop(tab, "Opslaan", W - 108, H - 62, 100, [this] { InstellingOpslaan(); });
  FInstellingOpslaan->setEnabled(false);
  Veranker(FInstellingOpslaan, TAnker::Rechts | TAnker::Onder, maat);
}

// --- status and shared steps -------------------------------------------------------------

void TBeheerPaneel::Meld(const std::string& tekst) {
  FStatus = tekst;
  if (FOnStatus) FOnStatus(*this);
}

bool TBeheerPaneel::Probeer(const std::string& mislukt, const std::function<void()>& actie) {
  try {
    actie();
    return true;
  } catch (const std::exception& fout) {
    Meld(mislukt + fout.what());
    return false;
  }
}

void TBeheerPaneel::LaadLijst(QTreeWidget* lijst, const std::string& mislukt, const std::function<TJsonRijen()>& haal,
                              const std::string& geladen) {
  TJsonRijen rijen;
  if (!Probeer(mislukt, [&] { rijen = haal(); })) return;
  VulLijst(lijst, rijen);
  Meld(std::to_string(rijen.size()) + geladen);
}

void TBeheerPaneel::LaadAlles() {
  LaadKlanten();
  LaadGebruikers();
  LaadInstellingen();
}

// --- Organisatie -------------------------------------------------------------------------

void TBeheerPaneel::LaadKlanten() {
  LaadLijst(
      FKlantLijst,
      "Klanten laden mislukt: ", [this] { return JsonNaarRijen(FSdk->KlantenList("{}"), "klanten", kKlantKolommen); },
      " klant(en) geladen.");
}

// The form takes over the chosen company only once a fetch has listed it: until then it
// keeps the company it shows, so a save never writes one company's values over another.
void TBeheerPaneel::KlantGekozen() {
  QTreeWidgetItem* rij = AangekliktRij(FKlantLijst);
  if (!rij) return;
  const std::string id = S(rij->text(0));
  std::vector<std::string> leden = {"id"};
  leden.insert(leden.end(), kKlantVelden.begin(), kKlantVelden.end());
  TJsonRijen klanten;
  if (!Probeer("Klant ophalen mislukt: ", [&] { klanten = JsonNaarRijen(FSdk->KlantenList("{}"), "klanten", leden); }))
    return;
  const auto klant = std::find_if(klanten.begin(), klanten.end(), [&](const TJsonRij& k) { return k[0] == id; });
  if (klant == klanten.end()) {
    Meld("Klant ophalen mislukt: Klant #" + id + " staat niet in het antwoord van de dienst.");
    return;
  }
  for (std::size_t i = 0; i < FKlantVelden.size(); ++i) FKlantVelden[i]->setText(Q((*klant)[i + 1]));
  FKlantId = id;
  FKlantOpslaan->setEnabled(true);
  Meld("Klant #" + id + " geladen - pas aan en klik Opslaan.");
}

void TBeheerPaneel::KlantOpslaan() {
  if (FKlantId.empty()) return;
  std::string body = "{\"id\":\"" + JsonEsc(FKlantId) + "\"";
  for (std::size_t i = 0; i < FKlantVelden.size(); ++i)
    body += "," + TekstLid(kKlantVelden[i], S(FKlantVelden[i]->text()));
  body += "}";
  if (!Probeer("Opslaan mislukt: ", [&] { FSdk->KlantSave(body); })) return;
  Meld("Klant #" + FKlantId + " opgeslagen.");
  LaadKlanten();
}

// --- Gebruikers --------------------------------------------------------------------------

void TBeheerPaneel::LaadGebruikers() {
  // The same rule that shows the tab; the service still decides each change.
  const bool magRolZetten = zv::detail::MagTabVoorRol(FApi.Rol(), FApi.KlantRol(), "Gebruikers");
  FRolKeuze->setEnabled(magRolZetten);
  FRolOpslaan->setEnabled(magRolZetten);
  LaadLijst(
      FGebruikerLijst, "Gebruikers laden mislukt: ",
      [this] { return JsonNaarRijen(FSdk->GebruikersList("{}"), "gebruikers", kGebruikerKolommen); },
      " gebruiker(s) geladen.");
}

void TBeheerPaneel::GebruikerGekozen() {
  QTreeWidgetItem* rij = AangekliktRij(FGebruikerLijst);
  if (!rij || rij->columnCount() <= kGebruikerRolKolom) return;
  const std::string rol = zv::detail::KleineLetters(S(rij->text(kGebruikerRolKolom)));
  int index = -1;
  for (int i = 0; i < FRolKeuze->count(); ++i) {
    if (zv::detail::KleineLetters(S(FRolKeuze->itemText(i))) == rol) index = i;
  }
  FRolKeuze->setCurrentIndex(index);
}

void TBeheerPaneel::RolOpslaan() {
  const QTreeWidgetItem* rij = GekozenRij(FGebruikerLijst);
  if (!rij) {
    ToonInformatie(window(), "Selecteer eerst een gebruiker in de lijst.");
    return;
  }
  if (FRolKeuze->currentIndex() < 0) return;
  const std::string id = S(rij->text(0)), gebruiker = S(rij->text(1)), rol = S(FRolKeuze->currentText());
  std::string body;
  if (!Probeer("Rol wijzigen mislukt: ",
               [&] { body = "{\"id\":" + OngequoteId(id) + "," + TekstLid("klant_rol", rol) + "}"; }))
    return;
  const std::string vraag =
      zv::detail::VulSjabloon(Tekst("rol_wijzigen_vraag", kRolVraag), {gebruiker, rol}, kRolVraag);
  if (!VraagJaNee(Q(Tekst("rol_wijzigen_titel", "Bedrijfsrol wijzigen")), Q(vraag))) return;
  if (!Probeer("Rol wijzigen mislukt: ", [&] { FSdk->GebruikerRolSave(body); })) return;
  Meld("Bedrijfsrol van " + gebruiker + " gewijzigd naar " + rol + ".");
  LaadGebruikers();
}

// --- Werkplekken -------------------------------------------------------------------------

void TBeheerPaneel::LaadWerkplekken() {
  Probeer("Werkplekken laden mislukt: ", [this] { ToonWerkplekken(FSdk->WerkplekkenList("{}")); });
}

void TBeheerPaneel::ToonWerkplekken(const std::string& antwoord) {
  TJsonRijen rijen = JsonNaarRijen(antwoord, "werkplekken", kWerkplekLeden);
  for (TJsonRij& rij : rijen) {
    if (zv::detail::Trim(rij[kWerkplekBedrijf]).empty()) rij[kWerkplekBedrijf] = "(niet toegewezen)";
    rij[kWerkplekGebruikt] = rij[kWerkplekGebruikt].substr(0, kGebruiktLengte);
  }
  VulLijst(FWerkplekLijst, rijen);
  Meld(std::to_string(rijen.size()) + " werkplek(ken) geladen.");
}

bool TBeheerPaneel::WerkplekBody(const std::string& mislukt, std::string& body) {
  const QTreeWidgetItem* rij = GekozenRij(FWerkplekLijst);
  if (!rij) {
    ToonInformatie(window(), "Selecteer eerst een werkplek in de lijst.");
    return false;
  }
  const std::string id = S(rij->text(0));
  return Probeer(mislukt, [&] { body = IdBody(id); });
}

void TBeheerPaneel::WerkplekGoedkeuren() {
  std::string body;
  if (!WerkplekBody("Goedkeuren mislukt: ", body)) return;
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
  if (!VraagJaNee(Q(titel), Q(vraag))) return;
  if (!Probeer("Intrekken mislukt: ", [&] { ToonWerkplekken(FSdk->WerkplekIntrek(body)); })) return;
  Meld("Werkplek ingetrokken.");
}

// --- Instellingen ------------------------------------------------------------------------

void TBeheerPaneel::LaadInstellingen() {
  LaadLijst(
      FInstellingLijst,
      "Instellingen laden mislukt: ", [this] { return JsonObjNaarParen(FSdk->InstellingenGet("{}"), "instellingen"); },
      " instelling(en) geladen.");
}

void TBeheerPaneel::InstellingGekozen() {
  const QTreeWidgetItem* rij = AangekliktRij(FInstellingLijst);
  if (!rij) return;
  FSleutelVeld->setText(rij->text(0));
  FWaardeVeld->setText(rij->columnCount() > 1 ? rij->text(1) : QString());
  FInstellingOpslaan->setEnabled(true);
  if (FWaardeVeld->isVisible() && FWaardeVeld->isEnabled()) FWaardeVeld->setFocus();
}

void TBeheerPaneel::InstellingOpslaan() {
  const std::string sleutel = S(FSleutelVeld->text());
  if (zv::detail::Trim(sleutel).empty()) return;
  const std::string body = "{" + TekstLid(sleutel, S(FWaardeVeld->text())) + "}";
  if (!Probeer("Opslaan mislukt: ", [&] { FSdk->InstellingenSave(body); })) return;
  Meld("Instelling \"" + sleutel + "\" opgeslagen.");
  LaadInstellingen();
}
