/*
 * Fills the reporting tab. LaadRapportage asks the service for one report and spreads it over four
 * tiles, the month bar chart, the phase donut and a one-line summary; it then calls LaadOuderdom,
 * which asks for the outstanding amounts and draws the five largest debtors as stacked bars. Each
 * click handler maps a chart index back to the rows kept in FMaanden, kFasen or FDebiteuren, so
 * those must stay in the order the charts were given. Month, phase and tile clicks ask the service
 * for detail rows, while a debtor click is built from FDebiteuren alone. Afbeelding pastes the
 * three charts and FSamenvatting into one picture for ExporteerAfbeelding.
 */
#include "uRapportage.h"

#include <QDate>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <algorithm>
#include <cstdint>

#include "uApplicatie.h"
#include "uAfbeelding.h"
#include "uBestandDialoog.h"
#include "uDonutGrafiek.h"
#include "uFormaat.h"
#include "uKpiTegel.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uStapelBalken.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

// One reminder phase. Its sleutel names it in the reply's herinneringen_per_fase and
// betaald_na_fase and is sent as the detail key; the array order is the donut's segment order.
struct TFase {
  const char* sleutel;
  const char* label;
  TKleur kleur;
};
const TFase kFasen[] = {
    {"eerste", "Eerste herinnering", 0xA5CA5D},
    {"tussen", "Tussenherinnering", 0x759E1D},
    {"laatste", "Laatste herinnering", 0x415008},
};

// One age band. veld is the debtor reply's field, reeks is the stacked-bar series name and periode
// is the text in a debtor's split; the array order gives the columns that follow name and total.
struct TOuderdom {
  const char* veld;
  const char* reeks;
  TKleur kleur;
  const char* periode;
};
const TOuderdom kOuderdom[] = {
    {"d0_30", "0-30 dgn", 0x759E1D, "0-30 dagen"},
    {"d31_60", "31-60", 0x279FEF, "31-60 dagen"},
    {"d61_90", "61-90", 0x305AD8, "61-90 dagen"},
    {"d90_plus", "90+", 0x2D2DA3, "meer dan 90 dagen"},
};

// Only the latest 12 months are charted, and only the 5 debtors with the largest totals.
constexpr std::size_t kMaxMaanden = 12;
constexpr std::size_t kTopDebiteuren = 5;
// A debtor row: name, total, then the four age amounts, all in cents.
constexpr std::size_t kNaam = 0, kTotaal = 1, kEersteOuderdom = 2;

// Detail column widths: each column gets kDetailBreedte except the last, which gets
// kLaatsteDetailBreedte; kBedragBreedte is the amount column of a debtor split.
constexpr int kDetailBreedte = 210, kLaatsteDetailBreedte = 120, kBedragBreedte = 140;
const std::string kMiddenpunt = "\xC2\xB7";  // U+00B7

constexpr int kAfbeeldingW = 860, kAfbeeldingH = 468;

std::string Euro(const std::string& centen) { return "€ " + FormatBedrag(centen); }

// True when every char in [van, van+lengte) is an ASCII digit; the caller must keep that range
// within tekst.
bool IsCijfers(const std::string& tekst, std::size_t van, std::size_t lengte) {
  return std::all_of(tekst.begin() + static_cast<std::ptrdiff_t>(van),
                     tekst.begin() + static_cast<std::ptrdiff_t>(van + lengte),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Looks up a path under the reply's "rapport" object, with "0" as the fallback handed to JsonPad;
// for example {"ter_incasso","aantal"} becomes rapport/ter_incasso/aantal.
std::string Rapportpad(const std::string& json, std::vector<std::string> pad) {
  pad.insert(pad.begin(), "rapport");
  return JsonPad(json, pad, "0");
}

}  // namespace

namespace zv::detail {

// Only a real calendar date is rearranged: a longer number or a code in date shape stays as sent.
std::string DetailCel(const std::string& cel) {
  // The size check comes first, so the index reads and the IsCijfers ranges stay inside the
  // string. For example, "9999-99-99" has the right shape, but QDate rejects month 99, so the cell
  // comes back unchanged.
  const bool vorm = cel.size() >= 10 && cel[4] == '-' && cel[7] == '-' && IsCijfers(cel, 0, 4) &&
                    IsCijfers(cel, 5, 2) && IsCijfers(cel, 8, 2);
  const bool datum =
      vorm && QDate(std::stoi(cel.substr(0, 4)), std::stoi(cel.substr(5, 2)), std::stoi(cel.substr(8, 2))).isValid();
  // Only the first ten chars are reformatted; anything after them, such as a time, is appended as
  // it was.
  return datum ? FormatDatum(cel.substr(0, 10)) + cel.substr(10) : cel;
}

void SorteerOpTotaal(TJsonRijen& rijen) {
  const auto totaal = [&rijen](std::size_t i) { return AlsHeelGetal<std::int64_t>(rijen[i][kTotaal]); };
  // Trace with totals 3, 7, 5: at position 0, 7 beats 3 and swaps in, while 5 does not beat 7; at
  // position 1, 5 beats 3; the result is 7, 5, 3. Equal totals never swap with each other, but
  // other swaps can still change their order.
  for (std::size_t i = 0; i + 1 < rijen.size(); ++i)
    for (std::size_t j = i + 1; j < rijen.size(); ++j)
      if (totaal(j) > totaal(i)) std::swap(rijen[i], rijen[j]);
}

}  // namespace zv::detail

using zv::detail::DetailCel;
using zv::detail::MaandLabel;
using zv::detail::SorteerOpTotaal;

// The tab owns its own TZvApiSdk over the shared AApi.
TRapportageTab::TRapportageTab(QTabWidget* pagina, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  Bouw(NieuwTabblad(pagina, QStringLiteral("Rapportage")));
}

TRapportageTab::~TRapportageTab() = default;

void TRapportageTab::Bouw(QWidget* blad) {
  FBlad = blad;
  const TIndeling t(blad, 0, 0);
  MaakKnop(blad, QStringLiteral("Vernieuwen"), 8, 8, 100, Zolang([this] { LaadRapportage(); }));
  MaakKnop(blad, QStringLiteral("Exporteren als afbeelding..."), 116, 8, 180, Zolang([this] { ExporteerAfbeelding(); }));

  // The sent-reminders tile gets no click handler; each of the other three loads its own kind of
  // detail.
  FTegelVerzonden = std::make_unique<TKpiTegel>(blad, 8, 40, 198, "HERINNERINGEN VERZONDEN", MerkKleur);
  FTegelBetaaldVoor = std::make_unique<TKpiTegel>(blad, 216, 40, 198, "BETAALD VOOR HERINNERING", 0x759E1D);
  FTegelBetaaldVoor->OnKlik = [this](QWidget*) { BetaaldVoorGeklikt(); };
  FTegelTerIncasso = std::make_unique<TKpiTegel>(blad, 424, 40, 198, "TER INCASSO", 0x305AD8);
  FTegelTerIncasso->OnKlik = [this](QWidget*) { TerIncassoGeklikt(); };
  FTegelRegelingen = std::make_unique<TKpiTegel>(blad, 632, 40, 198, "ACTIEVE REGELINGEN", 0x279FEF);
  FTegelRegelingen->OnKlik = [this](QWidget*) { RegelingGeklikt(); };

  FGrafiekMaanden =
      std::make_unique<TStaafGrafiek>(blad, 8, 112, 430, 162, "Herinneringen per maand (klik voor details)");
  FGrafiekMaanden->OnKlik = [this](int i) { MaandGeklikt(i); };
  t.Anker(FGrafiekMaanden->FBox.data(), Breed);
  FGrafiekFasen =
      std::make_unique<TDonutGrafiek>(blad, 448, 112, 382, 162, "Verdeling over de fasen (klik voor details)");
  FGrafiekFasen->OnKlik = [this](int i) { FaseGeklikt(i); };
  t.Anker(FGrafiekFasen->FBox.data(), RechtsBoven);
  std::vector<std::string> reeksen;
  std::vector<TKleur> kleuren;
  // Series names and colours follow kOuderdom's order, the same order in which LaadOuderdom fills
  // each row's values.
  for (const TOuderdom& o : kOuderdom) {
    reeksen.push_back(o.reeks);
    kleuren.push_back(o.kleur);
  }
  FGrafiekOuderdom = std::make_unique<TStapelBalken>(
      blad, 8, 282, 822, 130, "Ouderdom openstaand - top 5 debiteuren (klik voor de uitsplitsing)", reeksen, kleuren);
  FGrafiekOuderdom->OnKlik = [this](int i) { DebiteurGeklikt(i); };
  t.Anker(FGrafiekOuderdom->FBox.data(), Breed);

  FDetailKop = MaakKopLabel(
      blad, QStringLiteral("Klik op een kengetal, staaf, segment of debiteur voor de detailregels."), 8, 420, 700, 17);
  // A plain report list: no zebra rows and no click handler.
  FDetailLijst = new TLijst(blad);
  FDetailLijst->setItemDelegate(new QStyledItemDelegate(FDetailLijst));
  FDetailLijst->setGeometry(8, 440, 822, 116);
  t.Anker(FDetailLijst, AlleAnkers);
}

// A conversion error while reading an accepted reply is shown in the standard error box; the
// main window's login sequence goes on either way.
void TRapportageTab::Laad() {
  LaadRapportage();
}

// Only the request is guarded: a reply that cannot be read stops here with the standard error box.
void TRapportageTab::LaadRapportage() {
  std::string antwoord;
  if (!Probeer("Rapportage laden mislukt: ", [&] { antwoord = FSdk->Rapportage("{}"); })) return;

  // The sent total is the sum of the three phase counts rather than a separate figure from the
  // reply; the int64 keeps that sum of int32 counts from overflowing.
  std::int64_t verzonden = 0;
  std::vector<std::int32_t> perFase;
  for (const TFase& f : kFasen) {
    perFase.push_back(AlsHeelGetal<std::int32_t>(Rapportpad(antwoord, {"herinneringen_per_fase", f.sleutel, "aantal"})));
    verzonden += perFase.back();
  }
  const std::string totaal = std::to_string(verzonden);
  const std::string betaaldVoor = Rapportpad(antwoord, {"betaald_voor_herinneren", "aantal"});
  const std::string terIncasso = Rapportpad(antwoord, {"ter_incasso", "aantal"});
  const std::string regelingen = Rapportpad(antwoord, {"betalingsregelingen", "actief", "aantal"});
  FTegelVerzonden->Zet(totaal, "alle fasen samen");
  FTegelBetaaldVoor->Zet(betaaldVoor, Euro(Rapportpad(antwoord, {"betaald_voor_herinneren", "bedrag_cent"})));
  FTegelTerIncasso->Zet(terIncasso, Euro(Rapportpad(antwoord, {"ter_incasso", "bedrag_cent"})));
  FTegelRegelingen->Zet(regelingen, Euro(Rapportpad(antwoord, {"betalingsregelingen", "actief", "bedrag_cent"})));
  const std::string scheiding = "  " + kMiddenpunt + "  ";
  // FSamenvatting is kept for the picture's subtitle in Afbeelding.
  FSamenvatting = "Verzonden: " + totaal + scheiding + "Betaald voor herinnering: " + betaaldVoor + scheiding +
                  "Ter incasso: " + terIncasso + scheiding + "Actieve regelingen: " + regelingen;

  TJsonRijen maanden = JsonNaarRijenIn(antwoord, "rapport", "herinneringen_per_maand", {"maand", "aantal"});
  // Keeps the last twelve rows in reply order, so with 15 months the first 3 are dropped. FMaanden
  // holds exactly the rows the bars get, so MaandGeklikt can read the month key at a bar's index.
  if (maanden.size() > kMaxMaanden)
    maanden.erase(maanden.begin(), maanden.end() - static_cast<std::ptrdiff_t>(kMaxMaanden));
  FMaanden = std::move(maanden);
  TGrafiekPunten staven;
  for (const TJsonRij& m : FMaanden)
    staven.push_back({MaandLabel(m[0]), double(AlsHeelGetal<std::int32_t>(m[1])), MerkKleur, ""});
  FGrafiekMaanden->ZetData(std::move(staven));

  TGrafiekPunten segmenten;
  // Segment i is phase kFasen[i], which FaseGeklikt relies on; its count is the one already read
  // for the tile total.
  for (std::size_t i = 0; i < std::size(kFasen); ++i) {
    const TFase& f = kFasen[i];
    const std::string sub = Euro(Rapportpad(antwoord, {"herinneringen_per_fase", f.sleutel, "bedrag_cent"})) + " " +
                            kMiddenpunt + " " + Rapportpad(antwoord, {"betaald_na_fase", f.sleutel}) +
                            " daarna betaald";
    segmenten.push_back({f.label, double(perFase[i]), f.kleur, sub});
  }
  FGrafiekFasen->ZetData(std::move(segmenten), totaal);

  // The main load's status goes first, so that a failed ageing load stays on the status line.
  Meld("Rapportage geladen (" + totaal + " herinneringen).");
  // A report that fails to load returns earlier, so the ageing is only asked for after a readable
  // report.
  LaadOuderdom();
}

void TRapportageTab::LaadOuderdom() {
  std::string antwoord;
  if (!Probeer("Ouderdomsanalyse laden mislukt: ", [&] { antwoord = FSdk->RapportOpenstaand("{}"); })) return;
  // The field order (name, total, then the age bands) matches kNaam, kTotaal and kEersteOuderdom.
  std::vector<std::string> velden = {"naam", "totaal_cent"};
  for (const TOuderdom& o : kOuderdom) velden.push_back(o.veld);
  TJsonRijen debiteuren = JsonNaarRijen(antwoord, "rapport", velden);
  // The whole list is sorted before it is cut to five, so the five kept are the largest of all
  // debtors.
  SorteerOpTotaal(debiteuren);
  if (debiteuren.size() > kTopDebiteuren) debiteuren.resize(kTopDebiteuren);
  FDebiteuren = std::move(debiteuren);

  TStapelRijen rijen;
  for (const TJsonRij& d : FDebiteuren) {
    // Each bar row carries the name, the total in euros and the four band amounts in cents as
    // doubles, in FDebiteuren order so that DebiteurGeklikt's index matches.
    TStapelRij rij{d[kNaam], Euro(d[kTotaal]), {}};
    for (std::size_t g = 0; g < std::size(kOuderdom); ++g)
      rij.Waarden.push_back(double(AlsHeelGetal<std::int64_t>(d[kEersteOuderdom + g])));
    rijen.push_back(std::move(rij));
  }
  FGrafiekOuderdom->ZetData(std::move(rijen));
}

// --- details -----------------------------------------------------------------------------

void TRapportageTab::ZetDetailKolommen(const QStringList& koppen, const std::vector<int>& breedtes) {
  FDetailLijst->ZetKoppen(koppen);
  // breedtes needs at least as many entries as koppen; both callers build them in pairs.
  for (int k = 0; k < koppen.size(); ++k) FDetailLijst->header()->resizeSection(k, breedtes[k]);
}

// Only the request is guarded: a reply that cannot be read stops here with the standard error box.
void TRapportageTab::LaadDetails(const std::string& soort, const std::string& sleutel) {
  // Tile clicks send an empty sleutel; month and phase clicks send the month text or the phase
  // key.
  const std::string body = "{" + TekstLid("soort", soort) + "," + TekstLid("sleutel", sleutel) + "}";
  std::string antwoord;
  if (!Probeer("Details laden mislukt: ", [&] { antwoord = FSdk->RapportageDetails(body); })) return;

  const std::string titel = JsonTekstIn(antwoord, "details", "titel", "Details");
  FDetailKop->ZetTekst(titel);
  const TJsonRij kolommen = JsonLijst(antwoord, "details", "kolommen");
  const TJsonRijen rijen = JsonMatrix(antwoord, "details", "rijen");

  QStringList koppen;
  std::vector<int> breedtes;
  for (const std::string& kop : kolommen) {
    koppen << Q(kop);
    breedtes.push_back(kDetailBreedte);
  }
  // Three columns get widths 210, 210 and 120; with no columns there are no widths to set.
  if (!breedtes.empty()) breedtes.back() = kLaatsteDetailBreedte;
  std::vector<QStringList> cellen;
  cellen.reserve(rijen.size());
  for (const TJsonRij& rij : rijen) {
    QStringList regel;
    regel.reserve(static_cast<qsizetype>(rij.size()));
    // Every cell goes through DetailCel, so date cells are shown reformatted and all other cells
    // unchanged.
    for (const std::string& cel : rij) regel << Q(DetailCel(cel));
    cellen.push_back(std::move(regel));
  }
  ZetDetailKolommen(koppen, breedtes);
  FDetailLijst->ZetRijen(std::move(cellen));
  Meld(std::to_string(rijen.size()) + " detailregel(s): " + titel);
}

void TRapportageTab::BetaaldVoorGeklikt() { LaadDetails("betaald_voor", ""); }
void TRapportageTab::TerIncassoGeklikt() { LaadDetails("ter_incasso", ""); }
void TRapportageTab::RegelingGeklikt() { LaadDetails("regeling", ""); }

void TRapportageTab::MaandGeklikt(int AIndex) {
  // An index outside FMaanden is ignored.
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FMaanden.size()) return;
  LaadDetails("maand", FMaanden[static_cast<std::size_t>(AIndex)][0]);
}

void TRapportageTab::FaseGeklikt(int AIndex) {
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= std::size(kFasen)) return;
  LaadDetails("fase", kFasen[AIndex].sleutel);
}

// The split comes from the rows on screen; nothing is asked of the service.
void TRapportageTab::DebiteurGeklikt(int AIndex) {
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FDebiteuren.size()) return;
  const TJsonRij& d = FDebiteuren[static_cast<std::size_t>(AIndex)];
  FDetailKop->ZetTekst("Ouderdom openstaand - " + d[kNaam]);
  std::vector<QStringList> rijen;
  for (std::size_t g = 0; g < std::size(kOuderdom); ++g)
    rijen.push_back({QString::fromUtf8(kOuderdom[g].periode), Q(Euro(d[kEersteOuderdom + g]))});
  rijen.push_back({QStringLiteral("Totaal"), Q(Euro(d[kTotaal]))});
  ZetDetailKolommen({QStringLiteral("Periode"), QStringLiteral("Openstaand")}, {kDetailBreedte, kBedragBreedte});
  FDetailLijst->ZetRijen(std::move(rijen));
  Meld("Uitsplitsing getoond voor " + d[kNaam] + ".");
}

// --- picture -----------------------------------------------------------------------------

QImage TRapportageTab::Afbeelding(int schaal) const {
  // A scale below 1 is raised to 1; chart positions are given at scale 1 and passed along with s.
  const int s = std::max(schaal, 1);
  QImage afbeelding = NieuweRapportAfbeelding(QStringLiteral("Zalvento - rapportage"), FSamenvatting, s);
  QPainter canvas(&afbeelding);
  PlakGrafiek(canvas, *FGrafiekMaanden, 10, 56, 420, 200, s);
  PlakGrafiek(canvas, *FGrafiekFasen, 436, 56, 414, 200, s);
  PlakGrafiek(canvas, *FGrafiekOuderdom, 10, 266, 840, 192, s);
  return afbeelding;
}

// A failed write raises from BewaarAlsPng and reaches the standard error box, never a status.
void TRapportageTab::ExporteerAfbeelding() {
  const TBestandKeuze keuze = KiesRapportAfbeelding(QStringLiteral("Rapportage opslaan als afbeelding"), "rapportage");
  // A cancelled file choice writes nothing and reports nothing.
  if (!keuze.gekozen) return;
  const int s = AfbeeldingSchaal(keuze);
  BewaarAlsPng(Afbeelding(s), keuze.pad);
  Meld(AfbeeldingOpgeslagen("Rapportage", s, keuze.pad));
}
