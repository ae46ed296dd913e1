/*
 * Runs the texts tab. Activeer decides from the role whether the company choice shows, fills it
 * once, then loads the catalogue. Loads and saves both name the chosen company, so the list and
 * the saves refer to the same company; FBedrijfIds must stay at the same positions as the combo's
 * names. Clicking a row copies its own text, or else the standard text, into the memo. Opslaan
 * sends the memo text for the selected key and refills the list from the save reply.
 */
#include "uTekstenTab.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "uApi.h"
#include "uMakers.h"
#include "uTekstHulp.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

const TKolommen kTekstLijst = {Kolom("groep", 90, "groep"), Kolom("sleutel", 150, "sleutel"),
                               Kolom("standaardtekst", 320, "standaard"), Kolom("eigen tekst", 320, "eigen")};
// Column positions in kTekstLijst of the key, the standard text and the own text.
constexpr int kSleutelKolom = 1, kStandaardKolom = 2, kEigenKolom = 3;

const TKolommen kBedrijven = {Kolom("id", 45, "id"), Kolom("naam", 150, "naam")};

}  // namespace

TTekstenTab::TTekstenTab(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FApi(AApi), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  BouwScherm(NieuwTabblad(APagina, QStringLiteral("Teksten")));
}

TTekstenTab::~TTekstenTab() = default;

void TTekstenTab::BouwScherm(QWidget* blad) {
  const TIndeling t(blad, 836, 478);
  const int W = t.W, H = t.H;
  MaakKnop(blad, "Vernieuwen", 8, 8, 100, Zolang([this] { VernieuwenClick(); }));
  MaakLabel(blad, "Bedrijf:", 120, 13, 50, 18);
  FBedrijfKeuze = MaakKeuze(blad, 174, 9, 240, 24, Zolang([this] { VernieuwenClick(); }));
  MaakLabel(blad,
            "Kies een tekst, pas hem onderaan aan en klik Opslaan. Leeg of herstellen = terug naar de standaard.",
            430, 13, W - 446, 18);
  FTekstLijst =
      t.Anker(MaakLijst(blad, kTekstLijst, 8, 40, W - 16, H - 168, Zolang([this] { LijstKlik(); })), AlleAnkers);
  FTekstMemo = t.Anker(MaakMemo(blad, 8, H - 120, W - 216, 82, false), BreedOnder);
  FOpslaanKnop =
      t.Anker(MaakKnop(blad, "Opslaan", W - 200, H - 120, 192, Zolang([this] { OpslaanClick(); })), RechtsOnder);
  FHerstelKnop = t.Anker(
      MaakKnop(blad, "Standaard herstellen", W - 200, H - 88, 192, Zolang([this] { HerstelClick(); })),
      RechtsOnder);
}

// --- loads -------------------------------------------------------------------------------

void TTekstenTab::Activeer() {
  // Only roles other than "klant" choose a company. The list is fetched only while the combo is
  // empty, so a failed fetch is tried again on the next activation.
  const bool bedrijfKiezen = FApi.Rol() != "klant";
  FBedrijfKeuze->setVisible(bedrijfKiezen);
  if (bedrijfKiezen && FBedrijfKeuze->count() == 0) LaadBedrijven();
  VernieuwenClick();
}

// A failure is reported: without the list no company filter applies to a save.
void TTekstenTab::LaadBedrijven() {
  TJsonRijen bedrijven;
  // On failure bedrijven stays empty: the ids are still cleared and the combo gets no names.
  Probeer("Bedrijven laden mislukt: ",
          [&] { bedrijven = JsonNaarRijen(FSdk->KlantenList("{}"), "klanten", kBedrijven.Leden()); });
  FBedrijfIds.clear();
  QStringList namen;
  for (const TJsonRij& bedrijf : bedrijven) {
    FBedrijfIds.push_back(bedrijf[0]);
    namen << Q(bedrijf[1]);
  }
  FBedrijfKeuze->addItems(namen);
  if (FBedrijfKeuze->count() > 0) FBedrijfKeuze->setCurrentIndex(0);
}

bool TTekstenTab::GekozenBedrijf(std::string& id) const {
  const int index = FBedrijfKeuze->currentIndex();
  // The role is checked again here, so a "klant" user never sends a klant_id, whatever the combo
  // holds.
  if (FApi.Rol() == "klant" || index < 0 || index >= static_cast<int>(FBedrijfIds.size())) return false;
  id = FBedrijfIds[static_cast<std::size_t>(index)];
  return true;
}

std::string TTekstenTab::KlantFilter() const {
  std::string id;
  return GekozenBedrijf(id) ? IdBody("klant_id", id) : "{}";
}

void TTekstenTab::VernieuwenClick() {
  Probeer("Teksten laden mislukt: ", [this] { ToonTeksten(FSdk->TekstenCatalogus(KlantFilter())); });
}

void TTekstenTab::ToonTeksten(const std::string& antwoord) {
  const int aantal = FTekstLijst->Vul(kTekstLijst, JsonNaarRijen(antwoord, "teksten", kTekstLijst.Leden()));
  Meld(std::to_string(aantal) + " tekst(en) geladen.");
}

// --- editing -----------------------------------------------------------------------------

void TTekstenTab::LijstKlik() {
  const int rij = FTekstLijst->AangekliktRij();
  if (rij < 0) return;
  const QString eigen = FTekstLijst->Tekst(rij, kEigenKolom);
  // An empty own text means the standard is in use, so the memo starts from the standard text.
  FTekstMemo->setPlainText(eigen.isEmpty() ? FTekstLijst->Tekst(rij, kStandaardKolom) : eigen);
}

// The text is trimmed, so a memo of only spaces becomes empty and restores the standard, just as
// HerstelClick does.
void TTekstenTab::OpslaanClick() { Opslaan(zv::detail::Trim(S(FTekstMemo->toPlainText()))); }

void TTekstenTab::HerstelClick() { Opslaan(""); }

void TTekstenTab::Opslaan(const std::string& tekst) {
  const int rij = FTekstLijst->GekozenRij();
  if (rij < 0) {
    ToonInformatie(FTekstLijst, "Selecteer eerst een tekst in de lijst.");
    return;
  }
  const std::string sleutel = S(FTekstLijst->Tekst(rij, kSleutelKolom));
  std::string antwoord;
  // The body is built inside the guard, so a failure while composing it is reported with the same
  // prefix as a failed request.
  if (!Probeer("Tekst opslaan mislukt: ", [&] {
        std::string body = "{" + TekstLid("sleutel", sleutel) + "," + TekstLid("tekst", tekst);
        if (std::string id; GekozenBedrijf(id)) body += ",\"klant_id\":" + OngequoteId(id);
        antwoord = FSdk->TekstSave(body + "}");
      }))
    return;
  // Read outside the guard: an unreadable accepted reply goes to the standard error box.
  ToonTeksten(antwoord);
  Meld("Tekst opgeslagen. De wijziging geldt voor webapp en client vanaf de volgende (her)login.");
}
