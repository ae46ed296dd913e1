/*
 * Fetches the dashboard reply, reads seven tile figures and two bar charts from it, and shows
 * them; the export draws the same tiles and charts into a PNG. The kTegels table drives where the
 * tiles sit on the sheet and in the picture, and its order must match the seven tile members and
 * Tegels(). LaadDashboard reads every figure before it changes any widget, then keeps the raw
 * reply in FAntwoord, which Waarde and the export read later.
 */
#include "uDashboard.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <cstdint>
#include <functional>

#include "uAfbeelding.h"
#include "uBestandDialoog.h"
#include "uFormaat.h"
#include "uGrafiek.h"
#include "uJson.h"
#include "uKpiTegel.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

// Staven keeps only the last twelve rows of herinneringen_per_maand.
constexpr int kMaanden = 12;  // the reminders chart shows the last twelve months
const std::string kPunt = " \xC2\xB7 ";  // " · "

// A figure of a reply by its path inside "dashboard".
using TLees = std::function<std::string(const std::vector<std::string>& pad)>;

// Every path is relative to "dashboard": {"logins", "maand"} is looked up as {"dashboard",
// "logins", "maand"}.
std::string WaardeIn(const std::string& antwoord, const std::vector<std::string>& pad) {
  std::vector<std::string> volledig = {"dashboard"};
  volledig.insert(volledig.end(), pad.begin(), pad.end());
  return JsonPad(antwoord, volledig, "0");
}

std::string Geld(const TLees& lees, const std::vector<std::string>& pad) { return "€ " + FormatBedrag(lees(pad)); }

// "vandaag <dag> · <naam> <lid>" of one counter object.
std::string Vandaag(const TLees& lees, const std::string& obj, const std::string& naam, const std::string& lid) {
  // For example, Vandaag(l, "logins", "7 dagen", "week") gives "vandaag " plus logins.dag, the
  // separator, then "7 dagen " plus logins.week.
  return "vandaag " + lees({obj, "dag"}) + kPunt + naam + " " + lees({obj, lid});
}

// One tile: on the sheet (x, y, w; 64 high) and in the picture at scale 1 (88 high).
struct TTegelSoort {
  const char* titel;
  const char* exportTitel;
  TKleur accent;
  int x, y, w;
  // These are the picture positions at scale 1; the export multiplies them by the chosen scale s.
  int px, py, pw;
  // The path of the tile's main figure inside "dashboard".
  std::vector<std::string> waarde;
  // Builds the tile's sub-line from the same reply.
  std::string (*sub)(const TLees& lees);
};

// Entries are matched by position to the tile members in the constructor and to Tegels(). On the
// sheet, four tiles sit on row 40 at steps of 208 and three on row 112; in the picture, five sit
// on row 266 at steps of 170 and two wider ones on row 366.
const TTegelSoort kTegels[] = {
    {"HERINNERINGEN (30 DGN)", "Herinneringen (30d)", MerkKleur, 8, 40, 198, 10, 266, 158, {"herinneringen", "maand"},
     [](const TLees& l) { return Vandaag(l, "herinneringen", "totaal", "totaal"); }},
    {"FACTUREN ONDERHANDEN", "Facturen onderhanden", 0x759E1D, 216, 40, 198, 180, 266, 158,
     {"facturen_onderhanden", "aantal"},
     [](const TLees& l) { return Geld(l, {"facturen_onderhanden", "bedrag_cent"}) + " openstaand"; }},
    {"DOSSIERS TER INCASSO", "Dossiers ter incasso", 0x305AD8, 424, 40, 198, 350, 266, 158, {"ter_incasso", "aantal"},
     [](const TLees& l) { return Geld(l, {"ter_incasso", "bedrag_cent"}); }},
    {"KLANTREACTIES (30 DGN)", "Klantreacties (30d)", 0x415008, 632, 40, 198, 520, 266, 158,
     {"reacties_ontvangen", "maand"},
     [](const TLees& l) { return Vandaag(l, "reacties_ontvangen", "totaal", "totaal"); }},
    {"REGELINGEN ACTIEF", "Regelingen actief", 0x279FEF, 8, 112, 268, 690, 266, 158,
     {"betalingsregelingen", "actief", "aantal"},
     [](const TLees& l) {
       // The sub-line reads: the open amount, then "voldaan" with the finished count, then
       // "vervallen" with the lapsed count.
       return Geld(l, {"betalingsregelingen", "actief", "openstaand_cent"}) + kPunt + "voldaan " +
              l({"betalingsregelingen", "afgerond", "aantal"}) + kPunt + "vervallen " +
              l({"betalingsregelingen", "vervallen", "aantal"});
     }},
    {"INGELOGDE GEBRUIKERS (30 DGN)", "Ingelogde gebruikers (30 dagen)", MerkKleur, 286, 112, 268, 10, 366, 415,
     {"logins", "maand"}, [](const TLees& l) { return Vandaag(l, "logins", "7 dagen", "week"); }},
    {"BEKEKEN DOSSIERS (30 DGN)", "Bekeken dossiers (30 dagen)", 0x759E1D, 564, 112, 266, 435, 366, 415,
     {"dossiers_bekeken", "maand"}, [](const TLees& l) { return Vandaag(l, "dossiers_bekeken", "7 dagen", "week"); }},
};

struct TTegelCijfer {
  std::string waarde, sub;
};

// The tiles' values and sub-lines of a reply, in tile order.
std::vector<TTegelCijfer> TegelCijfers(const std::string& antwoord) {
  const TLees lees = [&antwoord](const std::vector<std::string>& pad) { return WaardeIn(antwoord, pad); };
  std::vector<TTegelCijfer> cijfers;
  // Every tile reads through one closure over the same reply.
  for (const TTegelSoort& tegel : kTegels) cijfers.push_back({lees(tegel.waarde), tegel.sub(lees)});
  return cijfers;
}

using zv::detail::DagLabel;
using zv::detail::MaandLabel;

int Aantal(const std::string& tekst) { return AlsHeelGetal<std::int32_t>(tekst); }

// The bars of one array of "dashboard": its last hoogstens rows in reply order.
TGrafiekPunten Staven(const std::string& antwoord, const std::string& lijst, const std::string& veld,
                      std::string (*label)(const std::string&), std::size_t hoogstens) {
  const TJsonRijen rijen = JsonNaarRijenIn(antwoord, "dashboard", lijst, {veld, "aantal"});
  // With 20 rows and hoogstens 12, eerste is 8 and rows 8 to 19 become bars; with SIZE_MAX, every
  // row is kept.
  const std::size_t eerste = rijen.size() > hoogstens ? rijen.size() - hoogstens : 0;
  TGrafiekPunten punten;
  for (std::size_t i = eerste; i < rijen.size(); ++i)
    punten.push_back({label(rijen[i][0]), double(Aantal(rijen[i][1])), MerkKleur, ""});
  return punten;
}

// Everything one reply puts on screen, read before any of it is shown.
struct TDashboardCijfers {
  std::vector<TTegelCijfer> tegels;
  TGrafiekPunten logins, herinneringen;
  std::string loginsMaand;
};

TDashboardCijfers LeesCijfers(const std::string& antwoord) {
  // Login bars keep every row of logins_per_dag; reminder bars keep at most kMaanden.
  return {TegelCijfers(antwoord), Staven(antwoord, "logins_per_dag", "dag", &DagLabel, SIZE_MAX),
          Staven(antwoord, "herinneringen_per_maand", "maand", &MaandLabel, kMaanden),
          WaardeIn(antwoord, {"logins", "maand"})};
}

}  // namespace

TDashboardTab::TDashboardTab(QTabWidget* pagina, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  QWidget* blad = NieuwTabblad(pagina, QStringLiteral("Dashboard"));
  const TIndeling t(blad, 838, 394);
  MaakKnop(blad, "Vernieuwen", 8, 8, 100, Zolang([this] { LaadDashboard(); }));
  MaakKnop(blad, "Exporteren als afbeelding...", 116, 8, 180, Zolang([this] { ExporteerAfbeelding(); }));
  // These are listed in kTegels order, so tile i gets the position, title and accent of entry i.
  std::unique_ptr<TKpiTegel>* velden[] = {&FTegelHerinneringen, &FTegelFacturen, &FTegelIncasso, &FTegelReacties,
                                          &FTegelRegelingen,    &FTegelLogins,   &FTegelDossiers};
  for (std::size_t i = 0; i < std::size(kTegels); ++i) {
    const TTegelSoort& soort = kTegels[i];
    *velden[i] = std::make_unique<TKpiTegel>(blad, soort.x, soort.y, soort.w, soort.titel, soort.accent);
  }
  FGrafiekLogins = std::make_unique<TStaafGrafiek>(blad, 8, 186, 430, 200, "Logins per dag (14 dagen)");
  FGrafiekHerinneringen = std::make_unique<TStaafGrafiek>(blad, 448, 186, 382, 200, "Herinneringen per maand");
  // The logins chart stretches with the sheet, while the reminders chart stays on the right edge
  // and grows only in height.
  t.Anker(FGrafiekLogins->FBox.data(), AlleAnkers);
  t.Anker(FGrafiekHerinneringen->FBox.data(), TAnkers(TAnker::Boven) | TAnker::Rechts | TAnker::Onder);
}

TDashboardTab::~TDashboardTab() = default;

std::vector<TKpiTegel*> TDashboardTab::Tegels() const {
  return {FTegelHerinneringen.get(), FTegelFacturen.get(), FTegelIncasso.get(), FTegelReacties.get(),
          FTegelRegelingen.get(),    FTegelLogins.get(),   FTegelDossiers.get()};
}

void TDashboardTab::Laad() { LaadDashboard(); }

void TDashboardTab::LaadDashboard() {
  std::string antwoord;
  if (!Probeer("Dashboard laden mislukt: ", [&] { antwoord = FSdk->Dashboard("{}"); })) return;
  // Read outside the guard: an unreadable figure reaches the standard error box, and since
  // everything is read before anything is shown, the screen keeps the previous figures.
  const TDashboardCijfers cijfers = LeesCijfers(antwoord);
  // FAntwoord is replaced only after the whole reply has been read, so Waarde and the export never
  // see an unreadable reply.
  FAntwoord = std::move(antwoord);
  const std::vector<TKpiTegel*> tegels = Tegels();
  // Tegels() and cijfers.tegels both have one entry per kTegels entry, in the same order.
  for (std::size_t i = 0; i < tegels.size(); ++i) tegels[i]->Zet(cijfers.tegels[i].waarde, cijfers.tegels[i].sub);
  FGrafiekLogins->ZetData(cijfers.logins);
  FGrafiekHerinneringen->ZetData(cijfers.herinneringen);
  Meld("Dashboard geladen (" + cijfers.loginsMaand + " ingelogde gebruikers in 30 dagen).");
}

// Reads the last good reply; before the first successful load, FAntwoord is empty.
std::string TDashboardTab::Waarde(const std::vector<std::string>& pad) const { return WaardeIn(FAntwoord, pad); }

void TDashboardTab::ExporteerAfbeelding() {
  // Loads once if nothing has been loaded; the second check returns when that load failed too.
  if (FAntwoord.empty()) LaadDashboard();
  if (FAntwoord.empty()) return;
  const TBestandKeuze keuze = KiesRapportAfbeelding(QStringLiteral("Dashboard opslaan als afbeelding"), "dashboard");
  if (!keuze.gekozen) return;
  const int s = AfbeeldingSchaal(keuze);

  QImage beeld = NieuweRapportAfbeelding(QStringLiteral("Zalvento - dashboard"), "cijfers over de laatste 30 dagen", s);
  {
    // The block ends the QPainter before the image is saved.
    QPainter canvas(&beeld);
    PlakGrafiek(canvas, *FGrafiekLogins, 10, 56, 420, 200, s);
    PlakGrafiek(canvas, *FGrafiekHerinneringen, 436, 56, 414, 200, s);
    // The tiles are read again from FAntwoord, not from the tile widgets.
    const std::vector<TTegelCijfer> cijfers = TegelCijfers(FAntwoord);
    for (std::size_t i = 0; i < cijfers.size(); ++i) {
      const TTegelSoort& soort = kTegels[i];
      // Each tile is 88 × s high; at s = 2, the first tile starts at x 20, y 532, with a width of
      // 316.
      TekenKpiTegel(canvas, soort.px * s, soort.py * s, soort.pw * s, 88 * s, soort.accent, cijfers[i].waarde,
                    soort.exportTitel, cijfers[i].sub, s);
    }
  }
  BewaarAlsPng(beeld, keuze.pad);
  Meld(AfbeeldingOpgeslagen("Dashboard", s, keuze.pad));
}
