/*
 * Builds three tabs, for debtors with their internal notes, for invoices and for the work queue,
 * and fills each TLijst through the SDK using one of the column tables below. Clicking a debtor
 * stores its id and name in FDebiteurId and FDebiteurNaam. That choice filters the invoice list
 * here in the client and decides whose notes are loaded, added or deleted; "Alle debiteuren"
 * clears it again. Widgets are made in the constructor, so every load and handler may assume its
 * lists, labels and fields exist.
 */
#include "uDossier.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "uLijst.h"
#include "uMakers.h"
#include "uTekstHulp.h"
#include "uTeksten.h"
#include "uVraag.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

// Colour of the notes heading, handed to MaakKopLabel.
constexpr int kRood = 0x0000FF;

// The step of a queue entry, or the end of the whole process.
std::string StapTekst(const std::vector<std::string>& w) {
  // w holds the three members of the "stap" column in table order: next step, number of steps,
  // past the last. The end flag is tested first and is read as "1" or any case of "true".
  // {"2","4","0"} gives "stap 2 van 4", while {"4","4","TRUE"} gives "traject voorbij - incasso".
  const std::string& voorbij = w[2];
  if (voorbij == "1" || zv::detail::KleineLetters(voorbij) == "true") return "traject voorbij - incasso";
  return "stap " + w[0] + " van " + w[1];
}

// The first column carries the debtor id and the third the name. DebiteurGekozen reads both by
// position, so reordering these columns must move kNaamKolom and the id read along.
const TKolommen kDebiteurLijst = {Kolom("id", 45, "id"),
                                  Kolom("nummer", 90, "debiteurnummer"),
                                  Kolom("naam", 240, "naam"),
                                  Kolom("plaats", 150, "plaats"),
                                  Kolom("facturen", 150, "open_facturen"),
                                  Kolom("openstaand", 150, "openstaand_cent", TWeergave::Bedrag)};
constexpr int kNaamKolom = 2;

const TKolommen kNotitieLijst = {Kolom("#", 40, "id"), Kolom("wanneer", 120, "created_at", TWeergave::Eerste16),
                                 Kolom("door", 140, "door"), Kolom("notitie", 480, "tekst", TWeergave::EenRegel)};

// The hidden last column carries each invoice's debtor id. LaadFacturen finds it by member name
// and filters on it, so it needs no place on screen.
const TKolommen kFactuurLijst = {Kolom("factuurnummer", 130, "factuurnummer"),
                                 Kolom("debiteur", 200, "debiteur_naam"),
                                 Kolom("factuurdatum", 150, "factuurdatum", TWeergave::Datum),
                                 Kolom("vervaldatum", 150, "vervaldatum", TWeergave::Datum),
                                 Kolom("bedrag", 150, "bedrag_cent", TWeergave::Bedrag),
                                 Kolom("openstaand", 150, "openstaand_cent", TWeergave::Bedrag),
                                 Kolom("status", 150, "status"),
                                 Verborgen("debiteur_id")};

const TKolommen kWerkLijst = {Kolom("debiteur", 220, "debiteur_naam"),
                              Kolom("facturen", 150, "aantal_facturen"),
                              Kolom("openstaand", 150, "openstaand_cent", TWeergave::Bedrag),
                              Kolom("oudste vervaldatum", 150, "oudste_vervaldatum", TWeergave::Datum),
                              Kolom("volgende actie", 150, "volgende_actie_op", TWeergave::Datum),
                              Kolom("stap", 150, {"volgende_stap", "aantal_stappen", "voorbij_laatste"}, StapTekst)};

// Fallback handed to Tekst for the key "notitie_intern_kop". It stands until notes are loaded or
// it turns out no debtor is chosen.
const char kKopStandaard[] = "INTERN GEBRUIK - notities voor uw team, nooit naar de debiteur verzonden";
const char kKopZonderDebiteur[] =
    "INTERN GEBRUIK - kies een debiteur om interne notities te zien of toe te voegen (nooit naar de debiteur "
    "verzonden)";
const char kKiesDebiteur[] = "Kies eerst een debiteur op het tabblad Debiteuren.";

}  // namespace

// The constructor only builds the tabs, in the order Debiteuren, Facturen, Werkvoorraad; the lists
// stay empty until LaadAlles or a button fills them.
TDossierTabs::TDossierTabs(QTabWidget* APageControl, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  BouwDebiteuren(NieuwTabblad(APageControl, "Debiteuren"));
  BouwFacturen(NieuwTabblad(APageControl, "Facturen"));
  BouwWerkvoorraad(NieuwTabblad(APageControl, "Werkvoorraad"));
}

TDossierTabs::~TDossierTabs() = default;

// --- screens -----------------------------------------------------------------------------

void TDossierTabs::BouwDebiteuren(QWidget* tab) {
  // Places below the debtor list are measured from H and anchored to the bottom, so only the
  // debtor list takes extra height. With H of 470 the list runs from 40 to 276, the heading sits
  // at 284, the notes list runs from 306 to 410 and the memo from 414 to 462.
  const TIndeling t(tab, 816, 470);
  const int W = t.W, H = t.H;
  MaakLabel(tab, "Zoeken:", 8, 13, 60, 18);
  FZoekVeld = MaakVeld(tab, 64, 9, 220, 22);
  MaakKnop(tab, "Zoeken", 292, 8, 90, Zolang([this] { LaadDebiteuren(); }));
  MaakLabel(tab, "Klik een debiteur om zijn facturen en interne notities te zien.", 392, 13, 400, 18);
  FDebiteurLijst = t.Anker(
      MaakLijst(tab, kDebiteurLijst, 8, 40, W - 16, H - 234, Zolang([this] { DebiteurGekozen(); })), AlleAnkers);
  const std::string kop = Tekst("notitie_intern_kop", kKopStandaard);
  FNotitieKop = t.Anker(MaakKopLabel(tab, Q(kop), 8, H - 186, W - 16, 18, kRood), LinksOnder);
  FNotitieLijst = t.Anker(MaakLijst(tab, kNotitieLijst, 8, H - 164, W - 16, 104, nullptr), BreedOnder);
  FNotitieMemo = t.Anker(MaakMemo(tab, 8, H - 56, W - 208, 48, false), BreedOnder);
  t.Anker(MaakKnop(tab, "Notitie toevoegen", W - 192, H - 56, 184, Zolang([this] { NotitieToevoegen(); })),
          RechtsOnder);
  t.Anker(MaakKnop(tab, "Notitie verwijderen", W - 192, H - 28, 184, Zolang([this] { NotitieVerwijderen(); })),
          RechtsOnder);
}

void TDossierTabs::BouwFacturen(QWidget* tab) {
  const TIndeling t(tab, 816, 478);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, Zolang([this] { LaadFacturen(); }));
  MaakKnop(tab, "Alle debiteuren", 112, 8, 130, Zolang([this] { AlleDebiteuren(); }));
  FFilterLabel = MaakLabel(tab, "Alle facturen.", 252, 13, 460, 18);
  FFactuurLijst = t.Anker(MaakLijst(tab, kFactuurLijst, 8, 40, t.W - 16, t.H - 48, nullptr), AlleAnkers);
}

void TDossierTabs::BouwWerkvoorraad(QWidget* tab) {
  const TIndeling t(tab, 816, 478);
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, Zolang([this] { LaadWerkvoorraad(); }));
  MaakLabel(tab,
            "Wat er volgens het proces aan de beurt is. Uitvoeren (versturen, pauzeren, incasso) doet u in de "
            "webapp.",
            116, 13, 640, 18);
  FWerkLijst = t.Anker(MaakLijst(tab, kWerkLijst, 8, 40, t.W - 16, t.H - 48, nullptr), AlleAnkers);
}

// --- loads -------------------------------------------------------------------------------

void TDossierTabs::LaadAlles() {
  LaadDebiteuren();
  LaadFacturen();
  LaadWerkvoorraad();
}

void TDossierTabs::LaadDebiteuren() {
  // Leading and trailing blanks are dropped. An empty search sends "{}" so that all debtors come;
  // otherwise the term goes as member "q".
  const std::string zoek = zv::detail::Trim(S(FZoekVeld->text()));
  const std::string body = zoek.empty() ? "{}" : "{" + TekstLid("q", zoek) + "}";
  const int aantal = LaadLijst(FDebiteurLijst, kDebiteurLijst, "Debiteuren laden mislukt: ",
                               [&] { return FSdk->DebiteurenList(body); }, "debiteuren");
  if (aantal >= 0) Meld(std::to_string(aantal) + " debiteur(en) geladen.");
}

// The closing text stands only when both loads went well, so a failure is the last word.
void TDossierTabs::DebiteurGekozen() {
  // A click outside any row gives a negative row and leaves the earlier choice untouched.
  const int rij = FDebiteurLijst->AangekliktRij();
  if (rij < 0) return;
  FDebiteurId = S(FDebiteurLijst->Tekst(rij, 0));
  FDebiteurNaam = S(FDebiteurLijst->Tekst(rij, kNaamKolom));
  // Both results are taken before they are combined, so the notes still load when the invoices
  // fail.
  const bool facturen = LaadFacturen();
  const bool notities = LaadNotities();
  if (facturen && notities) Meld("Facturen van " + FDebiteurNaam + " getoond (tabblad Facturen).");
}

bool TDossierTabs::LaadNotities() {
  // The list is emptied first, so after a failed load, or with no debtor chosen, no notes of an
  // earlier debtor stay visible.
  FNotitieLijst->Wis();
  if (FDebiteurId.empty()) {
    FNotitieKop->ZetTekst(std::string(kKopZonderDebiteur));
    return true;
  }
  const int aantal = LaadLijst(FNotitieLijst, kNotitieLijst, "Notities laden mislukt: ",
                               [this] { return FSdk->NotitieLijst(IdBody("debiteur_id", FDebiteurId)); }, "notities");
  if (aantal < 0) return false;
  FNotitieKop->ZetTekst("INTERN GEBRUIK - " + std::to_string(aantal) + " notitie(s) bij " + FDebiteurNaam +
                        "; nooit naar de debiteur verzonden");
  return true;
}

void TDossierTabs::NotitieToevoegen() {
  // Without a chosen debtor an information box points to the Debiteuren tab, and nothing is sent.
  if (FDebiteurId.empty()) {
    ToonInformatie(FNotitieMemo, kKiesDebiteur);
    return;
  }
  const std::string tekst = zv::detail::Trim(S(FNotitieMemo->toPlainText()));
  // Text that is blank, even only spaces or line breaks, returns focus to the memo instead of
  // being sent.
  if (tekst.empty()) {
    FNotitieMemo->setFocus();
    return;
  }
  if (!Probeer("Notitie opslaan mislukt: ", [&] {
        // The debtor id goes into the body unquoted through OngequoteId, while the note goes as a
        // text member through TekstLid.
        FSdk->NotitieToevoegen("{\"debiteur_id\":" + OngequoteId(FDebiteurId) + "," + TekstLid("tekst", tekst) + "}");
      }))
    return;
  // The memo is cleared only after a successful save, so a failed save keeps what was typed.
  FNotitieMemo->clear();
  LaadNotities();
  Meld("Interne notitie toegevoegd.");
}

void TDossierTabs::NotitieVerwijderen() {
  // The selected row decides, not a click; with none, a box asks for a selection.
  const int rij = FNotitieLijst->GekozenRij();
  if (rij < 0) {
    ToonInformatie(FNotitieLijst, "Selecteer eerst een notitie in de lijst.");
    return;
  }
  std::string body;
  // The body is built under Probeer, so a failure while making it from the id cell is reported and
  // no question is asked.
  if (!Probeer("Notitie verwijderen mislukt: ", [&] { body = IdBody("id", S(FNotitieLijst->Tekst(rij, 0))); }))
    return;
  if (!VraagJaNee(Q(Tekst("notitie_weg_titel", "Notitie verwijderen")),
                  Q(Tekst("notitie_weg_vraag", "Deze interne notitie verwijderen?"))))
    return;
  if (!Probeer("Notitie verwijderen mislukt: ", [&] { FSdk->NotitieVerwijderen(body); })) return;
  LaadNotities();
  Meld("Interne notitie verwijderd.");
}

// Every invoice arrives; the debtor filter is applied here, on the exact id text.
bool TDossierTabs::LaadFacturen() {
  const int debiteurKolom = kFactuurLijst.Index("debiteur_id");
  // The chosen id is copied. The filter keeps a row when no debtor is chosen, or when the row's
  // debtor cell equals the id exactly: with id "12", rows with "12" stay and rows with "012" or
  // "12 " go.
  const std::string id = FDebiteurId;
  const int aantal = LaadLijst(
      FFactuurLijst, kFactuurLijst, "Facturen laden mislukt: ", [this] { return FSdk->FacturenList("{}"); },
      "facturen", [&](const TJsonRij& r) { return id.empty() || r[static_cast<std::size_t>(debiteurKolom)] == id; });
  if (aantal < 0) return false;
  FFilterLabel->ZetTekst(FDebiteurId.empty()
                             ? std::string("Alle facturen.")
                             : "Alleen " + FDebiteurNaam + " - klik \"Alle debiteuren\" voor de volledige lijst.");
  Meld(std::to_string(aantal) + " factuur(en) getoond.");
  return true;
}

void TDossierTabs::AlleDebiteuren() {
  // Clearing the choice makes LaadFacturen show every invoice and reset its label, and a later
  // note add asks for a debtor again.
  FDebiteurId.clear();
  FDebiteurNaam.clear();
  LaadFacturen();
}

void TDossierTabs::LaadWerkvoorraad() {
  const int aantal = LaadLijst(FWerkLijst, kWerkLijst, "Werkvoorraad laden mislukt: ",
                               [this] { return FSdk->ActiesWerkvoorraad("{}"); }, "werkvoorraad");
  if (aantal >= 0) Meld(std::to_string(aantal) + " dossier(s) in de werkvoorraad.");
}
