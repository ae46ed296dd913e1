// The reporting view with real widgets against the scripted test service: its screen and
// anchors, the loads of the report and the ageing (exact bodies, tiles, charts, summary),
// every click into the details list, the debtor split, failures and bad replies, and the
// picture export through the file dialog seam; pictures go to build/afbeeldingen/.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo_dienst.h"
#include "grafiek_hulp.h"
#include "hoofd_opzet.h"
#include "qt/klik.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "tijdelijke_map.h"
#include "uAfbeelding.h"
#include "uApplicatie.h"
#include "uBestandDialoog.h"
#include "uCanvas.h"
#include "uDonutGrafiek.h"
#include "uFormaat.h"
#include "uKpiTegel.h"
#include "uMerk.h"
#include "uRapportage.h"
#include "uStaafGrafiek.h"
#include "uStapelBalken.h"
#include "uThema.h"
#include "uWerkKit.h"

using namespace zv::test;

namespace {

// Fourteen months, 2025-02 up to 2026-03, with counts 1 to 14.
std::string Maanden() {
  // Builds fourteen JSON month entries joined by commas; the counts rise with the months, so the
  // last twelve kept by the view are easy to predict.
  std::string uit;
  for (int i = 0; i < 14; ++i) {
    // addMonths walks on from 2025-02-01, so i = 13 gives 2026-03, the newest month.
    const QDate maand = QDate(2025, 2, 1).addMonths(i);
    // Puts a comma before every entry but the first, which keeps the array valid JSON.
    if (i) uit += ",";
    // The count is i + 1, so 2025-02 has 1 and 2026-03 has 14.
    uit += R"({"maand":")" + maand.toString("yyyy-MM").toStdString() + R"(","aantal":)" + std::to_string(i + 1) + "}";
  }
  return uit;
}

// The phase counts 10 + 5 + 2 give the 17 reminders that the tiles, the donut centre and the
// status line expect. The cent amounts show up as euro text, e.g. 481275 becomes "€ 4.812,75".
const std::string kRapportage = R"({"ok":true,"rapport":{
  "herinneringen_per_fase":{"eerste":{"aantal":10,"bedrag_cent":125000},"tussen":{"aantal":5,"bedrag_cent":64050},
                            "laatste":{"aantal":2,"bedrag_cent":31000}},
  "betaald_na_fase":{"eerste":4,"tussen":2,"laatste":0},
  "betaald_voor_herinneren":{"aantal":23,"bedrag_cent":481275},
  "ter_incasso":{"aantal":3,"bedrag_cent":912000},
  "betalingsregelingen":{"actief":{"aantal":6,"bedrag_cent":150050}},
  "herinneringen_per_maand":[)" +
                                Maanden() + "]}}";

// Eight debtors with totals 500, 900, 100, 900, 300, 700, 200, 800 (cents), A to H.
const std::string kOpenstaand = R"({"ok":true,"rapport":[
  {"naam":"A","totaal_cent":500,"d0_30":100,"d31_60":100,"d61_90":100,"d90_plus":200},
  {"naam":"B","totaal_cent":900,"d0_30":900,"d31_60":0,"d61_90":0,"d90_plus":0},
  {"naam":"C","totaal_cent":100,"d0_30":100,"d31_60":0,"d61_90":0,"d90_plus":0},
  {"naam":"D \"de Tweede\"","totaal_cent":900,"d0_30":0,"d31_60":300,"d61_90":300,"d90_plus":300},
  {"naam":"E","totaal_cent":300,"d0_30":300,"d31_60":0,"d61_90":0,"d90_plus":0},
  {"naam":"F","totaal_cent":700,"d0_30":0,"d31_60":0,"d61_90":200,"d90_plus":500},
  {"naam":"G","totaal_cent":200,"d0_30":200,"d31_60":0,"d61_90":0,"d90_plus":0},
  {"naam":"H","totaal_cent":800,"d0_30":123456,"d31_60":5,"d61_90":-5,"d90_plus":0}]})";

// Six rows of uneven length: full, short, one cell too many, two cells, empty, and cells that only
// look like dates. They exercise padding, overflow and the date rewrite in the details list.
const std::string kDetails = R"({"ok":true,"details":{"titel":"Herinneringen 2026-03",
  "kolommen":["verzonden","debiteur","fase","bedrag"],
  "rijen":[["2026-03-05 14:30","Jansen","eerste","12,50"],["2026-03-05","De Vries","tussen"],
           ["2026-03-05T10:00","Bakker","laatste","1,00","te veel"],["2026/03/05","Smit"],[],
           ["2026-03-0001","abcd-ef-ghij","2026-3-5"]]}})";

// The error text appears after "... laden mislukt: " in the statuses of every failed load.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";

// Exported and grabbed pictures are copied here so they remain after the temporary folder of a
// test is gone.
const QString kMap = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");

class RapportageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any action without its own script gets a plain ok reply.
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "manager")));
    dienst_.Actie("rapportage", TScriptAntwoord::Json(kRapportage));
    dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(kOpenstaand));
    dienst_.Actie("rapportage_details", TScriptAntwoord::Json(kDetails));
    api_.SetServerUrl(dienst_.ApiUrl());
    // Logs in as a manager before any view exists, so the view's requests carry a session.
    api_.Login("jan", "geheim", "");
    // Clears the login request so each test counts only the requests the view sends.
    dienst_.WisVerzoeken();
    // The expected widget geometries in the screen tests follow from this host size.
    host_.resize(928, 660);
    pagina_ = new TPaginaControl(&host_);
    pagina_->setGeometry(host_.rect());
    // Error messages are collected in fouten_ instead of reaching a box, so tests can count them.
    zv::seam::ZetFoutMelder([this](const QString& melding) { fouten_ << melding; });
  }

  void TearDown() override {
    // The view goes first, while the seams it may call are still set.
    view_.reset();
    // Both seams are reset because their lambdas capture this fixture, which is destroyed after
    // the test.
    zv::seam::ZetFoutMelder(nullptr);
    zv::seam::ZetBestandDialoog(nullptr);
  }

  TRapportageTab& Maak() {
    // The status callback records every status text in order.
    view_ = std::make_unique<TRapportageTab>(pagina_, api_, [this](const TStatusBron& sender) {
      // view_ is only assigned after construction, so a status sent from the constructor would
      // fail this check.
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      statussen_.push_back(sender.StatusTekst());
    });
    host_.show();
    // Makes the view's sheet the current page of the page control.
    pagina_->setCurrentWidget(view_->FBlad);
    return *view_;
  }

  TRapportageTab& Geladen() {
    // One full load, then requests and statuses are cleared, so a test sees only what follows.
    Maak().Laad();
    dienst_.WisVerzoeken();
    statussen_.clear();
    return *view_;
  }



  // A user's click in the middle of element i of a chart as it shows on screen.
  static void KlikElement(TGrafiek& grafiek, std::size_t i) {
    // The click areas are read only after the chart has been brought on screen.
    OpScherm(grafiek);
    // Stops the test before indexing past the click areas of the chart.
    ASSERT_LT(i, grafiek.FKlikvlakken.size());
    const TVlak v = grafiek.FKlikvlakken[i];
    // Clicks the centre of the area: Links 10 and Rechts 30 give x 20.
    KlikOp(grafiek.FBox, QPointF((v.Links + v.Rechts) / 2, (v.Boven + v.Onder) / 2));
  }

  // An empty string when no status has arrived.
  std::string LaatsteStatus() const { return statussen_.empty() ? "" : statussen_.back(); }

  TTestDienst dienst_;
  TZvApi api_;
  QWidget host_;
  TPaginaControl* pagina_ = nullptr;  // owned by host_
  // Reset in TearDown before the seams are cleared.
  std::unique_ptr<TRapportageTab> view_;
  std::vector<std::string> statussen_;
  QStringList fouten_;
};

// Takes the first cell of each row; in the sort test that cell is the 1-based place in the reply.
std::vector<std::string> Namen(const TJsonRijen& rijen) {
  std::vector<std::string> uit;
  for (const auto& r : rijen) uit.push_back(r[0]);
  return uit;
}

QStringList Cellen(const TLijst* lijst) {
  QStringList uit;
  // Joins the cells of each row with '|', so an empty row gives "".
  for (int r = 0; r < lijst->AantalRijen(); ++r) uit << lijst->Rij(r).join('|');
  return uit;
}

// --- screen --------------------------------------------------------------------------------

TEST_F(RapportageTest, SheetControlsPlacedCaptionedAndNothingSent) {
  TRapportageTab& v = Maak();
  EXPECT_EQ(pagina_->tabText(pagina_->indexOf(v.FBlad)), "Rapportage");
  // Building the view sends no request; loading waits for Laad.
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  QPushButton* vernieuwen = Control<QPushButton>(v.FBlad, "Vernieuwen");
  QPushButton* exporteren = Control<QPushButton>(v.FBlad, "Exporteren als afbeelding...");
  ASSERT_TRUE(vernieuwen && exporteren);
  EXPECT_EQ(vernieuwen->geometry(), QRect(8, 8, 100, 25));
  // The second button starts at 8 + 100 + 8 = 116.
  EXPECT_EQ(exporteren->geometry(), QRect(116, 8, 180, 25));

  const struct {
    TKpiTegel* tegel;
    int x;
    const char* titel;
  } tegels[] = {{v.FTegelVerzonden.get(), 8, "HERINNERINGEN VERZONDEN"},
                {v.FTegelBetaaldVoor.get(), 216, "BETAALD VOOR HERINNERING"},
                {v.FTegelTerIncasso.get(), 424, "TER INCASSO"},
                {v.FTegelRegelingen.get(), 632, "ACTIEVE REGELINGEN"}};
  for (const auto& t : tegels) {
    // The tiles step by 208, which is the 198 width plus a gap of 10: x 8, 216, 424, 632.
    EXPECT_EQ(t.tegel->FPaneel->geometry(), QRect(t.x, 40, 198, 64)) << t.titel;
    EXPECT_EQ(t.tegel->FTitelLabel->text(), t.titel);
    EXPECT_EQ(t.tegel->FWaardeLabel->text(), "-");
  }
  // Only the sent-reminders tile has no click handler.
  EXPECT_FALSE(v.FTegelVerzonden->OnKlik);
  EXPECT_TRUE(v.FTegelBetaaldVoor->OnKlik && v.FTegelTerIncasso->OnKlik && v.FTegelRegelingen->OnKlik);

  EXPECT_EQ(v.FGrafiekMaanden->FBox->geometry(), QRect(8, 112, 430, 162));
  EXPECT_EQ(v.FGrafiekMaanden->FTitel, "Herinneringen per maand (klik voor details)");
  // The phase chart starts 10 right of the month chart: 8 + 430 + 10 = 448, and it ends at 830
  // like the ageing chart.
  EXPECT_EQ(v.FGrafiekFasen->FBox->geometry(), QRect(448, 112, 382, 162));
  EXPECT_EQ(v.FGrafiekFasen->FTitel, "Verdeling over de fasen (klik voor details)");
  EXPECT_EQ(v.FGrafiekOuderdom->FBox->geometry(), QRect(8, 282, 822, 130));
  EXPECT_EQ(v.FGrafiekOuderdom->FTitel, "Ouderdom openstaand - top 5 debiteuren (klik voor de uitsplitsing)");
  EXPECT_EQ(v.FGrafiekOuderdom->FReeksen, (std::vector<std::string>{"0-30 dgn", "31-60", "61-90", "90+"}));
  EXPECT_EQ(v.FGrafiekOuderdom->FReeksKleuren, (std::vector<TKleur>{0x759E1D, 0x279FEF, 0x305AD8, 0x2D2DA3}));
  // No bars exist before a load.
  EXPECT_TRUE(v.FGrafiekMaanden->FPunten.empty());

  EXPECT_EQ(v.FDetailKop->text(), "Klik op een kengetal, staaf, segment of debiteur voor de detailregels.");
  EXPECT_TRUE(v.FDetailKop->font().bold());
  EXPECT_EQ(v.FDetailKop->pos(), QPoint(8, 420));
  EXPECT_EQ(v.FDetailKop->height(), 17);
  EXPECT_EQ(v.FDetailLijst->geometry(), QRect(8, 440, 822, 116));
  EXPECT_EQ(v.FDetailLijst->AantalKolommen(), 0);
  EXPECT_EQ(v.FDetailLijst->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(v.FDetailLijst->editTriggers(), QAbstractItemView::NoEditTriggers);
  // The details list has no zebra delegate.
  EXPECT_EQ(dynamic_cast<TZebraTekenaar*>(v.FDetailLijst->itemDelegate()), nullptr) << "no zebra rows";
}

TEST_F(RapportageTest, ChartsAndListFollowTheirAnchorsTilesAndButtonsStay) {
  TRapportageTab& v = Maak();
  const QSize voor = v.FBlad->size();
  // Grows the page by 100 wide and 80 high; the sheet must follow it exactly.
  pagina_->resize(pagina_->width() + 100, pagina_->height() + 80);
  // Lets the resize reach the sheet and its anchored children before measuring.
  QApplication::processEvents();
  ASSERT_EQ(v.FBlad->size(), voor + QSize(100, 80));
  // The month chart widens from 430 to 530, the phase chart moves from 448 to 548 at the same
  // width, and the list grows from 116 to 196 high.
  EXPECT_EQ(v.FGrafiekMaanden->FBox->geometry(), QRect(8, 112, 530, 162));
  EXPECT_EQ(v.FGrafiekFasen->FBox->geometry(), QRect(548, 112, 382, 162));
  EXPECT_EQ(v.FGrafiekOuderdom->FBox->geometry(), QRect(8, 282, 922, 130));
  EXPECT_EQ(v.FDetailLijst->geometry(), QRect(8, 440, 922, 196));
  EXPECT_EQ(v.FTegelRegelingen->FPaneel->geometry(), QRect(632, 40, 198, 64));
  EXPECT_EQ(Control<QPushButton>(v.FBlad, "Vernieuwen")->geometry(), QRect(8, 8, 100, 25));
  EXPECT_EQ(v.FDetailKop->pos(), QPoint(8, 420));
}

// --- loads ---------------------------------------------------------------------------------

TEST_F(RapportageTest, LoadFillsTilesChartsAndSummaryThenTheAgeing) {
  TRapportageTab& v = Maak();
  v.Laad();
  // The report comes first and the ageing second, each asked with an empty JSON object as body.
  EXPECT_EQ(dienst_.Acties(), (std::vector<std::string>{"rapportage", "rapport_openstaand"}));
  EXPECT_EQ(dienst_.Bodies("rapportage"), std::vector<std::string>{"{}"});
  EXPECT_EQ(dienst_.Bodies("rapport_openstaand"), std::vector<std::string>{"{}"});
  // A successful ageing adds no status, so one load gives one status.
  EXPECT_EQ(statussen_, std::vector<std::string>{"Rapportage geladen (17 herinneringen)."});

  const struct {
    TKpiTegel* tegel;
    const char* waarde;
    const char* sub;
  } tegels[] = {{v.FTegelVerzonden.get(), "17", "alle fasen samen"},
                {v.FTegelBetaaldVoor.get(), "23", "€ 4.812,75"},
                {v.FTegelTerIncasso.get(), "3", "€ 9.120,00"},
                {v.FTegelRegelingen.get(), "6", "€ 1.500,50"}};
  for (const auto& t : tegels) {
    EXPECT_EQ(t.tegel->FWaardeLabel->text(), QString::fromUtf8(t.waarde));
    EXPECT_EQ(t.tegel->FSubLabel->text(), QString::fromUtf8(t.sub));
  }
  // The pointer shape tells the user which tiles can be clicked: arrow for the sent tile, hand for
  // the others.
  EXPECT_EQ(v.FTegelVerzonden->FPaneel->cursor().shape(), Qt::ArrowCursor);
  for (TKpiTegel* t : {v.FTegelBetaaldVoor.get(), v.FTegelTerIncasso.get(), v.FTegelRegelingen.get()})
    EXPECT_EQ(t->FPaneel->cursor().shape(), Qt::PointingHandCursor);

  EXPECT_EQ(v.FSamenvatting,
            "Verzonden: 17  \xC2\xB7  Betaald voor herinnering: 23  \xC2\xB7  Ter incasso: 3  \xC2\xB7  Actieve "
            "regelingen: 6");

  // The last twelve months, labelled mm-yy, in reply order.
  ASSERT_EQ(v.FMaanden.size(), 12u);
  // Of fourteen months only the last twelve stay, so the first kept entry is the third one,
  // 2025-04 with count 3.
  EXPECT_EQ(v.FMaanden.front(), (TJsonRij{"2025-04", "3"}));
  EXPECT_EQ(v.FMaanden.back(), (TJsonRij{"2026-03", "14"}));
  const TGrafiekPunten& staven = v.FGrafiekMaanden->FPunten;
  ASSERT_EQ(staven.size(), 12u);
  // Labels are mm-yy: 2025-04 becomes "04-25".
  EXPECT_EQ(staven.front().Label, "04-25");
  EXPECT_EQ(staven.back().Label, "03-26");
  for (std::size_t i = 0; i < staven.size(); ++i) {
    // Bar i holds count i + 3 because the kept months start at count 3.
    EXPECT_EQ(staven[i].Waarde, double(i + 3));
    EXPECT_EQ(staven[i].Kleur, MerkKleur);
    EXPECT_EQ(staven[i].Subtekst, "");
  }

  // The donut centre shows the sum of the phase counts.
  EXPECT_EQ(v.FGrafiekFasen->FMiddenTekst, "17");
  const TGrafiekPunten& fasen = v.FGrafiekFasen->FPunten;
  ASSERT_EQ(fasen.size(), 3u);
  const struct {
    const char* label;
    double waarde;
    TKleur kleur;
    const char* sub;
  } verwacht[] = {{"Eerste herinnering", 10, 0xA5CA5D, "€ 1.250,00 · 4 daarna betaald"},
                  {"Tussenherinnering", 5, 0x759E1D, "€ 640,50 · 2 daarna betaald"},
                  {"Laatste herinnering", 2, 0x415008, "€ 310,00 · 0 daarna betaald"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fasen[i].Label, verwacht[i].label);
    EXPECT_EQ(fasen[i].Waarde, verwacht[i].waarde);
    EXPECT_EQ(fasen[i].Kleur, verwacht[i].kleur);
    EXPECT_EQ(fasen[i].Subtekst, verwacht[i].sub);
  }

  // The five largest debtors by the exchange order: B, D, H, F, A.
  EXPECT_EQ(Namen(v.FDebiteuren), (std::vector<std::string>{"B", "D \"de Tweede\"", "H", "F", "A"}));
  const TStapelRijen& rijen = v.FGrafiekOuderdom->FRijen;
  ASSERT_EQ(rijen.size(), 5u);
  EXPECT_EQ(rijen[0].Label, "B");
  EXPECT_EQ(rijen[0].Totaal, "€ 9,00");
  EXPECT_EQ(rijen[1].Waarden, (std::vector<double>{0, 300, 300, 300}));
  // H's buckets are kept as sent, even a negative one and one far above its total.
  EXPECT_EQ(rijen[2].Waarden, (std::vector<double>{123456, 5, -5, 0}));
  // The bar total comes from totaal_cent: 500 cents show as "€ 5,00".
  EXPECT_EQ(rijen[4].Totaal, "€ 5,00");
}

TEST_F(RapportageTest, ExchangeOrderOfTheDebtorsExactly) {
  using zv::detail::SorteerOpTotaal;
  const struct {
    std::vector<std::string> totalen;
    // The cases show the order for equal totals is not always the reply order: in the second case
    // place 3 comes before place 1.
    std::vector<std::string> volgorde;  // names: the place in the reply, from 1
  } gevallen[] = {
      {{"500", "900", "100", "900", "300", "700", "200", "800"}, {"2", "4", "8", "6", "1", "5", "7", "3"}},
      {{"200", "100", "200", "300"}, {"4", "3", "1", "2"}},
      {{"x", "-5", "12.5", "3"}, {"4", "3", "1", "2"}},  // no whole number counts 0
      {{"9223372036854775807", "9223372036854775808", "1"}, {"1", "3", "2"}},
      {{}, {}},
  };
  for (const auto& g : gevallen) {
    TJsonRijen rijen;
    // Each row's name is its 1-based place, so the sorted names read as the order of places.
    for (std::size_t i = 0; i < g.totalen.size(); ++i) rijen.push_back({std::to_string(i + 1), g.totalen[i]});
    SorteerOpTotaal(rijen);
    EXPECT_EQ(Namen(rijen), g.volgorde) << testing::PrintToString(g.totalen);
  }
}

TEST_F(RapportageTest, TextRulesOfMonthLabelsAndDetailCells) {
  const std::pair<std::string, std::string> maanden[] = {
      {"2026-03", "03-26"}, {"2026-03-15", "03-26"}, {"2026", "-26"}, {"20", "-"}, {"", "-"}};
  for (const auto& [maand, label] : maanden) EXPECT_EQ(zv::detail::MaandLabel(maand), label) << maand;

  const std::pair<std::string, std::string> cellen[] = {
      {"2026-03-05", "05-03-2026"},
      {"2026-03-05 14:30", "05-03-2026 14:30"},
      {"2026-03-05T10:00", "05-03-2026T10:00"},
      {"2026/03/05", "2026/03/05"},
      {"2026-3-5", "2026-3-5"},
      {"2026-03-0", "2026-03-0"},
      {"2026-03-0001", "2026-03-0001"},
      {"2026-02-30", "2026-02-30"},
      {"2026-13-01 08:00", "2026-13-01 08:00"},
      {"2024-02-29", "29-02-2024"},
      {"abcd-ef-ghij", "abcd-ef-ghij"},
      {" 2026-03-05", " 2026-03-05"},
      {"", ""},
  };
  for (const auto& [cel, getoond] : cellen) EXPECT_EQ(zv::detail::DetailCel(cel), getoond) << cel;
}

TEST_F(RapportageTest, FailedReportKeepsEverythingAndAsksNoAgeing) {
  TRapportageTab& v = Geladen();
  dienst_.Actie("rapportage", TScriptAntwoord::Json(kWeigering));
  // The ageing reply is scripted empty, so if it were asked the debtors would visibly change.
  dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(R"({"ok":true,"rapport":[]})"));
  KlikOp(Control<QPushButton>(v.FBlad, "Vernieuwen"));
  // A refused report stops the load before the ageing is asked.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>{"rapportage"});
  EXPECT_EQ(statussen_, std::vector<std::string>{"Rapportage laden mislukt: Geen toegang."});
  // Everything shown by the earlier load stays.
  EXPECT_EQ(v.FTegelVerzonden->FWaardeLabel->text(), "17");
  EXPECT_EQ(v.FMaanden.size(), 12u);
  EXPECT_EQ(v.FGrafiekMaanden->FPunten.size(), 12u);
  EXPECT_EQ(v.FGrafiekFasen->FMiddenTekst, "17");
  EXPECT_EQ(v.FDebiteuren.size(), 5u);
  // The first 13 characters are exactly "Verzonden: 17".
  EXPECT_EQ(v.FSamenvatting.substr(0, 13), "Verzonden: 17");
  // A refused reply goes to the status line, not to the error box.
  EXPECT_TRUE(fouten_.isEmpty());
}

// The failure of the ageing comes after the main load's status, so the status line keeps it.
TEST_F(RapportageTest, FailedAgeingStaysOnTheStatusLineAndKeepsTheChart) {
  TRapportageTab& v = Geladen();
  dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(kWeigering));
  // LaadRapportage runs both requests, just as Laad does in the load tests.
  v.LaadRapportage();
  EXPECT_EQ(dienst_.Acties(), (std::vector<std::string>{"rapportage", "rapport_openstaand"}));
  EXPECT_EQ(statussen_, (std::vector<std::string>{"Rapportage geladen (17 herinneringen).",
                                                  "Ouderdomsanalyse laden mislukt: Geen toegang."}));
  // FStatus holds the latest status, which is the ageing failure.
  EXPECT_EQ(v.FStatus, "Ouderdomsanalyse laden mislukt: Geen toegang.");
  // The earlier debtors and their bars stay after the failure.
  EXPECT_EQ(v.FDebiteuren.size(), 5u);
  EXPECT_EQ(v.FGrafiekOuderdom->FRijen.size(), 5u);
}

TEST_F(RapportageTest, MissingMembersShowZerosAndEmptyCharts) {
  // ok replies with no report at all.
  dienst_.Actie("rapportage", TScriptAntwoord::Json(R"({"ok":true})"));
  dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(R"({"ok":true})"));
  TRapportageTab& v = Maak();
  v.Laad();
  // Missing counts add up to 0.
  EXPECT_EQ(LaatsteStatus(), "Rapportage geladen (0 herinneringen).");
  EXPECT_EQ(v.FTegelVerzonden->FWaardeLabel->text(), "0");
  EXPECT_EQ(v.FTegelBetaaldVoor->FWaardeLabel->text(), "0");
  EXPECT_EQ(v.FTegelBetaaldVoor->FSubLabel->text(), "€ 0,00");
  // The three phase points still exist, with zero amount and zero paid.
  EXPECT_EQ(v.FGrafiekFasen->FPunten[0].Subtekst, "€ 0,00 · 0 daarna betaald");
  EXPECT_TRUE(v.FMaanden.empty());
  EXPECT_TRUE(v.FGrafiekMaanden->FPunten.empty());
  EXPECT_TRUE(v.FGrafiekOuderdom->FRijen.empty());
}

TEST_F(RapportageTest, BadFiguresGiveDefaultsNeverACrash) {
  // Five hundred debtors with totals (i * 7919) % 1000; i = 1 gives 919 and i = 2 gives 838.
  std::string debiteuren;
  for (int i = 0; i < 500; ++i)
    debiteuren += (i ? "," : "") + std::string(R"({"naam":"D)") + std::to_string(i) + R"(","totaal_cent":)" +
                  std::to_string((i * 7919) % 1000) + "}";
  // Counts as text or fractions, a negative amount, and months with a bad count, an empty name or
  // no name.
  dienst_.Actie("rapportage", TScriptAntwoord::Json(R"({"ok":true,"rapport":{
    "herinneringen_per_fase":{"eerste":{"aantal":"tien"},"tussen":{"aantal":2.5},"laatste":{"aantal":3,"bedrag_cent":-250}},
    "betaald_voor_herinneren":{"aantal":"veel","bedrag_cent":"x"},
    "herinneringen_per_maand":[{"maand":"2026","aantal":"x"},{"maand":"","aantal":4},{"aantal":2}]}})"));
  dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(R"({"ok":true,"rapport":[)" + debiteuren + "]}"));
  TRapportageTab& v = Maak();
  v.Laad();
  EXPECT_TRUE(fouten_.isEmpty()) << fouten_.join('|').toStdString();
  // "tien" and 2.5 count 0 in the sum, so only the 3 of the last phase remains.
  EXPECT_EQ(LaatsteStatus(), "Rapportage geladen (3 herinneringen).");
  // A tile shows a text figure as it came.
  EXPECT_EQ(v.FTegelBetaaldVoor->FWaardeLabel->text(), "veel");
  EXPECT_EQ(v.FTegelBetaaldVoor->FSubLabel->text(), "€ x");
  // A negative cent amount keeps its sign: -250 becomes "€ -2,50".
  EXPECT_EQ(v.FGrafiekFasen->FPunten[2].Subtekst, "€ -2,50 · 0 daarna betaald");
  ASSERT_EQ(v.FGrafiekMaanden->FPunten.size(), 3u);
  EXPECT_EQ(v.FGrafiekMaanden->FPunten[0].Label, "-26");
  // The bar of a count that is no whole number has value 0.
  EXPECT_EQ(v.FGrafiekMaanden->FPunten[0].Waarde, 0);
  // A month with an empty name and one without a name both get the label "-".
  EXPECT_EQ(v.FGrafiekMaanden->FPunten[1].Label, "-");
  // Of 500 debtors the five largest totals remain, largest first.
  std::vector<int> totalen;
  // The expected totals, computed the same way and sorted largest first.
  for (int i = 0; i < 500; ++i) totalen.push_back((i * 7919) % 1000);
  std::sort(totalen.rbegin(), totalen.rend());
  ASSERT_EQ(v.FGrafiekOuderdom->FRijen.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(v.FGrafiekOuderdom->FRijen[i].Totaal, "€ " + FormatBedrag(std::to_string(totalen[i])));
  // Drawing both charts with these figures must get through without a crash.
  OpScherm(*v.FGrafiekOuderdom);
  OpScherm(*v.FGrafiekMaanden);
}

// Only the request is guarded: a figure that is an object goes to the standard error box, and
// what was set before it stays.
// Only the request is guarded: an unreadable figure leaves the load (the main window and the
// button show it in the standard error box) before anything is shown or asked.
TEST_F(RapportageTest, UnreadableFigureLeavesTheLoadBeforeAnythingIsShown) {
  dienst_.Actie("rapportage",
                TScriptAntwoord::Json(R"({"ok":true,"rapport":{"herinneringen_per_fase":{"eerste":{"aantal":5}},
                                        "ter_incasso":{"aantal":{"x":1}}}})"));
  TRapportageTab& v = Maak();
  // The library's type_error escapes Laad to the caller.
  EXPECT_THROW(v.Laad(), nlohmann::json::type_error);
  EXPECT_TRUE(statussen_.empty());
  // The ageing is never asked because the load left before it.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>{"rapportage"});
  // Even the readable phase count is not shown: nothing is shown before the bad figure is read.
  EXPECT_EQ(v.FTegelVerzonden->FWaardeLabel->text(), "-");
  EXPECT_TRUE(v.FSamenvatting.empty());
}

// --- details -------------------------------------------------------------------------------

TEST_F(RapportageTest, EachClickSendsItsBodyAndFillsTheDetails) {
  TRapportageTab& v = Geladen();
  // The value label, the panel and the sub label of a tile each start the same click.
  KlikOp(v.FTegelBetaaldVoor->FWaardeLabel);
  KlikOp(v.FTegelTerIncasso->FPaneel);
  KlikOp(v.FTegelRegelingen->FSubLabel);
  // No request follows because this tile has no click handler; eight clicks give seven bodies.
  KlikOp(v.FTegelVerzonden->FPaneel);  // not clickable
  // Bar 11 is the newest month 2026-03 and bar 0 is 2025-04.
  KlikElement(*v.FGrafiekMaanden, 11);
  KlikElement(*v.FGrafiekMaanden, 0);
  KlikElement(*v.FGrafiekFasen, 1);  // a legend entry
  OpScherm(*v.FGrafiekFasen);
  // The donut measures for a 162 high chart at scale 1; the point 4 inside the top of the ring,
  // just left of the centre line, lies on the first phase.
  const TDonutMaten m = DonutMaten(162, 1);
  KlikOp(v.FGrafiekFasen->FBox, QPointF(m.cx - 3, m.cy - m.r + 4));  // the ring at the top: the first phase
  EXPECT_EQ(
      dienst_.Bodies("rapportage_details"),
      (std::vector<std::string>{R"({"soort":"betaald_voor","sleutel":""})", R"({"soort":"ter_incasso","sleutel":""})",
                                R"({"soort":"regeling","sleutel":""})", R"({"soort":"maand","sleutel":"2026-03"})",
                                R"({"soort":"maand","sleutel":"2025-04"})", R"({"soort":"fase","sleutel":"tussen"})",
                                R"({"soort":"fase","sleutel":"eerste"})"}));
  // Only detail requests were sent, one per click that has a handler.
  EXPECT_EQ(dienst_.Acties().size(), 7u);
  EXPECT_TRUE(fouten_.isEmpty());

  // The heading and rows come from the last reply, which for every click is kDetails.
  EXPECT_EQ(v.FDetailKop->text(), "Herinneringen 2026-03");
  EXPECT_EQ(v.FDetailLijst->Koppen(), (QStringList{"verzonden", "debiteur", "fase", "bedrag"}));
  // Each column is 210 wide except the last, which is 120.
  EXPECT_EQ(Breedtes(v.FDetailLijst), (std::vector<int>{210, 210, 210, 120}));
  EXPECT_EQ(Cellen(v.FDetailLijst), (QStringList{"05-03-2026 14:30|Jansen|eerste|12,50", "05-03-2026|De Vries|tussen",
                                                 "05-03-2026T10:00|Bakker|laatste|1,00|te veel", "2026/03/05|Smit", "",
                                                 "2026-03-0001|abcd-ef-ghij|2026-3-5"}));
  // A short row leaves its missing cells empty.
  EXPECT_EQ(v.FDetailLijst->Tekst(1, 3), "") << "a short row leaves its last cells empty";
  // The status counts rows, the empty row included.
  EXPECT_EQ(LaatsteStatus(), "6 detailregel(s): Herinneringen 2026-03");

  // "Vernieuwen" leaves the details as they are.
  KlikOp(Control<QPushButton>(v.FBlad, "Vernieuwen"));
  EXPECT_EQ(v.FDetailKop->text(), "Herinneringen 2026-03");
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 6);
}

TEST_F(RapportageTest, KeysAreEscapedAndClicksOutsideTheRowsDoNothing) {
  dienst_.Actie("rapportage",
                TScriptAntwoord::Json(
                    R"({"ok":true,"rapport":{"herinneringen_per_maand":[{"maand":"20\"26\\03","aantal":1}]}})"));
  TRapportageTab& v = Geladen();
  v.MaandGeklikt(0);
  // The key is escaped in the JSON body of the request.
  EXPECT_EQ(dienst_.Bodies("rapportage_details"), std::vector<std::string>{R"({"soort":"maand","sleutel":"20\"26\\03"})"});
  dienst_.WisVerzoeken();
  statussen_.clear();
  // Indices outside the rows: one month, three phases and five debtors exist here.
  for (int i : {-1, 1, 12}) v.MaandGeklikt(i);
  for (int i : {-1, 3}) v.FaseGeklikt(i);
  for (int i : {-1, 5}) v.DebiteurGeklikt(i);
  // Out-of-range clicks send nothing and set no status.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
}

TEST_F(RapportageTest, DetailsWithoutObjectEmptyTheListAndMarkupStaysText) {
  TRapportageTab& v = Geladen();
  // The first click fills four columns, so the emptying after it is visible.
  v.BetaaldVoorGeklikt();
  ASSERT_EQ(v.FDetailLijst->AantalKolommen(), 4);
  dienst_.Actie("rapportage_details", TScriptAntwoord::Json(R"({"ok":true})"));
  v.TerIncassoGeklikt();
  // Without a details object the heading becomes "Details" and the list loses its columns and
  // rows.
  EXPECT_EQ(v.FDetailKop->text(), "Details");
  EXPECT_EQ(v.FDetailLijst->AantalKolommen(), 0);
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 0);
  EXPECT_EQ(LaatsteStatus(), "0 detailregel(s): Details");

  dienst_.Actie("rapportage_details",
                TScriptAntwoord::Json(R"({"ok":true,"details":{"titel":"<b>Vet</b> & %s","kolommen":["enige"],
                                          "rijen":[["<i>a</i>"]]}})"));
  v.RegelingGeklikt();
  // Markup and format signs in the title stay literal text.
  EXPECT_EQ(v.FDetailKop->text(), "<b>Vet</b> & %s");
  EXPECT_EQ(v.FDetailKop->textFormat(), Qt::PlainText);
  // A single column counts as the last, so it gets width 120.
  EXPECT_EQ(Breedtes(v.FDetailLijst), std::vector<int>{120}) << "the only column is the last";
  EXPECT_EQ(v.FDetailLijst->Tekst(0, 0), "<i>a</i>");
  EXPECT_EQ(LaatsteStatus(), "1 detailregel(s): <b>Vet</b> & %s");
}

TEST_F(RapportageTest, FailedDetailsKeepHeadingAndList) {
  TRapportageTab& v = Geladen();
  // Fills the list with the six rows of kDetails first.
  v.FaseGeklikt(0);
  dienst_.Actie("rapportage_details", TScriptAntwoord::Json(kWeigering));
  // A refused reply leaves the heading and rows as they were.
  v.FaseGeklikt(2);
  EXPECT_EQ(LaatsteStatus(), "Details laden mislukt: Geen toegang.");
  EXPECT_EQ(v.FDetailKop->text(), "Herinneringen 2026-03");
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 6);

  // A cell that is an object: the heading was set, the list stays, the error box shows it.
  dienst_.Actie(
      "rapportage_details",
      TScriptAntwoord::Json(R"({"ok":true,"details":{"titel":"Nieuw","kolommen":["a"],"rijen":[[{"x":1}]]}})"));
  // The cell object fails after the heading was set; the error box gets one message and no new
  // status follows.
  KlikElement(*v.FGrafiekFasen, 2);
  EXPECT_EQ(fouten_.size(), 1);
  EXPECT_EQ(v.FDetailKop->text(), "Nieuw");
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 6);
  EXPECT_EQ(LaatsteStatus(), "Details laden mislukt: Geen toegang.");
}

TEST_F(RapportageTest, ManyDetailRowsAreShown) {
  std::string rijen;
  // Each of the 100000 rows starts with a date, so the rewrite runs on every row.
  for (int i = 0; i < 100000; ++i)
    rijen += (i ? "," : "") + std::string(R"(["2026-03-05 14:30","regel )") + std::to_string(i) + R"("])";
  dienst_.Actie("rapportage_details",
                TScriptAntwoord::Json(
                    R"({"ok":true,"details":{"titel":"Alles","kolommen":["wanneer","wat"],"rijen":[)" + rijen + "]}}"));
  TRapportageTab& v = Geladen();
  v.BetaaldVoorGeklikt();
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 100000);
  // Even the last row has its date rewritten.
  EXPECT_EQ(v.FDetailLijst->Tekst(99999, 0), "05-03-2026 14:30");
  EXPECT_EQ(v.FDetailLijst->Tekst(99999, 1), "regel 99999");
  EXPECT_EQ(LaatsteStatus(), "100000 detailregel(s): Alles");
}

TEST_F(RapportageTest, DebtorClickShowsItsSplitWithoutARequest) {
  TRapportageTab& v = Geladen();
  // Element 2 of the ageing chart is H, the third largest debtor.
  KlikElement(*v.FGrafiekOuderdom, 2);
  // The split comes from the ageing rows already loaded, so no request is sent.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_EQ(v.FDetailKop->text(), "Ouderdom openstaand - H");
  EXPECT_EQ(v.FDetailLijst->Koppen(), (QStringList{"Periode", "Openstaand"}));
  // The split list has two columns of 210 and 140.
  EXPECT_EQ(Breedtes(v.FDetailLijst), (std::vector<int>{210, 140}));
  // Bucket cents become euro text: 123456 gives "€ 1.234,56" and -5 gives "€ -0,05"; the total row
  // uses totaal_cent 800, not the bucket sum.
  EXPECT_EQ(Cellen(v.FDetailLijst), (QStringList{"0-30 dagen|€ 1.234,56", "31-60 dagen|€ 0,05", "61-90 dagen|€ -0,05",
                                                 "meer dan 90 dagen|€ 0,00", "Totaal|€ 8,00"}));
  EXPECT_EQ(statussen_, std::vector<std::string>{"Uitsplitsing getoond voor H."});

  v.DebiteurGeklikt(1);
  // Quotes in a name stay as they are in the heading and the status.
  EXPECT_EQ(v.FDetailKop->text(), "Ouderdom openstaand - D \"de Tweede\"");
  EXPECT_EQ(LaatsteStatus(), "Uitsplitsing getoond voor D \"de Tweede\".");
}

// --- picture export -------------------------------------------------------------------------

class RapportageExport : public RapportageTest {
 protected:
  void SetUp() override {
    RapportageTest::SetUp();
    // Records each dialog question, checks it is a save dialog and returns the preset answer.
    zv::seam::ZetBestandDialoog([this](const TBestandVraag& vraag, bool opslaan) {
      vragen_.push_back(vraag);
      EXPECT_TRUE(opslaan);
      return antwoord_;
    });
  }

  // A path inside the temporary folder of this test.
  std::string Pad(const char* naam) const { return (map_.Pad() / naam).string(); }

  // Exports through the button as the user does, answering the dialog with pad and filter.
  void Exporteer(const std::string& pad, int filter) {
    // The answer is whether the dialog was accepted, the path and the 1-based filter; filter 1 is
    // the 2x picture.
    antwoord_ = {true, QString::fromStdString(pad), filter};
    // The button asks the dialog and writes the picture with this answer.
    KlikOp(Control<QPushButton>(view_->FBlad, "Exporteren als afbeelding..."));
  }

  TTijdelijkeMap map_;
  std::vector<TBestandVraag> vragen_;
  TBestandKeuze antwoord_;
};

// The three charts stand in the picture exactly as they draw themselves at that size and scale.
void VerwachtGrafieken(TRapportageTab& v, const QImage& beeld, int s) {
  const struct {
    TGrafiek* grafiek;
    int x, y, w, h;
  } delen[] = {{v.FGrafiekMaanden.get(), 10, 56, 420, 200},
               {v.FGrafiekFasen.get(), 436, 56, 414, 200},
               {v.FGrafiekOuderdom.get(), 10, 266, 840, 192}};
  for (const auto& d : delen) {
    // Draws the chart alone at the same size and scale for a pixel-exact comparison.
    const QImage eigen = OpBitmap(*d.grafiek, d.w * s, d.h * s, s);
    EXPECT_EQ(beeld.copy(d.x * s, d.y * s, d.w * s, d.h * s), eigen) << d.grafiek->FTitel << " at scale " << s;
    // The pixel just left of each chart is the white background, so the chart does not spill over
    // its left edge.
    EXPECT_EQ(Pixel(beeld, d.x * s - 1, d.y * s), GrafiekWit);
  }
}

TEST_F(RapportageExport, DialogAskedAsSpecifiedAndCancelWritesNothing) {
  Geladen();
  // The default answer, a dialog that was not accepted.
  antwoord_ = {};
  KlikOp(Control<QPushButton>(view_->FBlad, "Exporteren als afbeelding..."));
  ASSERT_EQ(vragen_.size(), 1u);
  const TBestandVraag& vraag = vragen_[0];
  EXPECT_EQ(vraag.titel, "Rapportage opslaan als afbeelding");
  // The filter texts name the sizes the export writes.
  EXPECT_EQ(vraag.filters, (QStringList{"PNG - hoge resolutie 2x, voor presentaties (1720x936)",
                                        "PNG - standaardresolutie (860x468)"}));
  EXPECT_EQ(vraag.standaardExtensie, "png");
  // The proposed name carries today's date.
  EXPECT_EQ(vraag.naam, "zalvento-rapportage-" + QDate::currentDate().toString("yyyy-MM-dd") + ".png");
  EXPECT_FALSE(vraag.overschrijfVraag);
  EXPECT_TRUE(statussen_.empty());
  // No file is written and no status is set.
  EXPECT_TRUE(std::filesystem::is_empty(map_.Pad()));
  // The export uses what is already on screen and sends no request.
  EXPECT_TRUE(dienst_.Verzoeken().empty()) << "nothing is loaded for the picture";
}

TEST_F(RapportageExport, BothScalesWriteTheirSizeTitleSubtitleAndCharts) {
  TRapportageTab& v = Geladen();
  const struct {
    int filter, s;
    const char* naam;
    std::string status;
  } gevallen[] = {{1, 2, "rapportage-export-2x.png", "Rapportage opgeslagen op dubbele resolutie (1720x936): "},
                  {2, 1, "rapportage-export-1x.png", "Rapportage opgeslagen als afbeelding: "}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string pad = Pad(g.naam);
    Exporteer(pad, g.filter);
    EXPECT_EQ(LaatsteStatus(), g.status + pad);
    QImage beeld(QString::fromStdString(pad));
    ASSERT_FALSE(beeld.isNull());
    // The picture is 860x468 times the scale.
    EXPECT_EQ(beeld.size(), QSize(860 * g.s, 468 * g.s));
    const int s = g.s;
    EXPECT_EQ(Pixel(beeld, 0, 0), GrafiekWit);
    EXPECT_EQ(Pixel(beeld, 859 * s, 467 * s), GrafiekWit);
    // Title in the brand colour from (12s, 8s), subtitle in grey from (12s, 32s).
    const auto telKleur = [&](TKleur kleur, int x, int y, int w, int h) {
      int n = 0;
      for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += Pixel(beeld, i, j) == kleur;
      return n;
    };
    // The threshold grows with the area, s * s, so both scales are held to the same density.
    EXPECT_GT(telKleur(MerkKleur, 12 * s, 8 * s, 300 * s, 22 * s), 20 * s * s);
    // Nothing in the brand colour stands left of the 12s margin.
    EXPECT_EQ(telKleur(MerkKleur, 0, 0, 12 * s, 56 * s), 0);
    // The top 8s rows stay empty.
    EXPECT_EQ(Inkt(beeld, 0, 0, 860 * s, 8 * s), 0);
    // The subtitle begins with "Aangemaakt op ", pixel for pixel as grey 8s pt draws it at (12s, 32s).
    QImage voorbeeld = NieuweBitmap(860 * s, 468 * s);
    QRect begin;
    {
      QPainter painter(&voorbeeld);
      zv::detail::TCanvas c(painter);
      c.Letter(8 * s, false, GrafiekGrijs);
      c.Tekst(12 * s, 32 * s, QStringLiteral("Aangemaakt op "));
      // The compared rectangle is the measured size of the text at its start point.
      begin = QRect(12 * s, 32 * s, c.Breedte(QStringLiteral("Aangemaakt op ")), c.Hoogte());
    }
    EXPECT_GT(Inkt(beeld, 12 * s, 32 * s, 840 * s, 16 * s), 20 * s * s);
    EXPECT_EQ(beeld.copy(begin), voorbeeld.copy(begin));
    // The summary runs far to the right of "Aangemaakt op dd-mm-yyyy hh:nn".
    EXPECT_GT(Inkt(beeld, 500 * s, 32 * s, 300 * s, 16 * s), 0);
    VerwachtGrafieken(v, beeld, s);
    ASSERT_TRUE(QDir().mkpath(kMap));
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(kMap + "/" + g.naam);
    EXPECT_TRUE(QFile::copy(QString::fromStdString(pad), kMap + "/" + g.naam));
  }
}

TEST_F(RapportageExport, SubtitleTextAndAPictureAfterAFailedFirstLoad) {
  const QDateTime moment(QDate(2026, 3, 5), QTime(9, 7, 59));
  EXPECT_EQ(zv::detail::RapportOndertitel(moment, "Verzonden: 17"),
            QString::fromUtf8("Aangemaakt op 05-03-2026 09:07   \xC2\xB7   Verzonden: 17"));
  EXPECT_EQ(zv::detail::RapportOndertitel(moment, ""),
            QString::fromUtf8("Aangemaakt op 05-03-2026 09:07   \xC2\xB7   "));

  dienst_.Actie("rapportage", TScriptAntwoord::Json(kWeigering));
  TRapportageTab& v = Maak();
  // The refused first load leaves every chart empty.
  v.Laad();
  Exporteer(Pad("leeg.png"), 2);
  QImage beeld(QString::fromStdString(Pad("leeg.png")));
  // A picture is still written at the 1x size.
  ASSERT_EQ(beeld.size(), QSize(860, 468));
  // The empty charts stand in the picture exactly as they draw themselves.
  VerwachtGrafieken(v, beeld, 1);
  EXPECT_EQ(Inkt(beeld, 500, 32, 300, 16), 0) << "no summary after the middle dot";
}

// A write that fails reaches the standard error box; no success status, the old file stays.
TEST_F(RapportageExport, FailedWriteGoesToTheErrorBox) {
  Geladen();
  const std::string bestaand = Pad("bestaand.png");
  { std::ofstream(bestaand) << "oud"; }
  // A path below a regular file cannot be created, so the write fails.
  Exporteer(Pad("bestaand.png") + "/kan-niet.png", 1);
  // The failure reaches the error box exactly once.
  ASSERT_EQ(fouten_.size(), 1);
  EXPECT_TRUE(fouten_[0].startsWith("Afbeelding opslaan mislukt: ")) << fouten_[0].toStdString();
  EXPECT_TRUE(statussen_.empty());
  std::ifstream in(bestaand);
  // The existing file keeps its old content.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "oud");
}

// --- pictures for a reviewer ----------------------------------------------------------------

TEST_F(RapportageTest, PictureOfTheFilledView) {
  ASSERT_TRUE(QDir().mkpath(kMap));
  TRapportageTab& v = Geladen();
  // Fills the details with the newest month before the first picture.
  v.MaandGeklikt(11);
  OpScherm(*v.FGrafiekFasen);
  const TVlak legenda = v.FGrafiekFasen->FKlikvlakken.at(1);
  // Hovers the second legend entry of the phase chart, so the picture shows the view under the
  // mouse.
  BeweegMuis(v.FGrafiekFasen->FBox, legenda.Links + 4, legenda.Boven + 4);
  BewaarAlsPng(v.FBlad->grab().toImage(), kMap + "/rapportage-scherm.png");
  // The second picture shows the split of the largest debtor.
  v.DebiteurGeklikt(0);
  BewaarAlsPng(v.FBlad->grab().toImage(), kMap + "/rapportage-scherm-uitsplitsing.png");
  EXPECT_TRUE(QFile::exists(kMap + "/rapportage-scherm.png"));
}

// --- against the demo service -----------------------------------------------------------------

class RapportageDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo service starts on port 0 and returns the port it listens on, which goes into the
    // URL.
    const int poort = demo_.Start(0);
    api_.SetServerUrl("http://127.0.0.1:" + std::to_string(poort) + "/backend/api.php");
    zv::seam::ZetFoutMelder([this](const QString& melding) { fouten_ << melding; });
    host_.resize(928, 660);
    pagina_ = new TPaginaControl(&host_);
    pagina_->setGeometry(host_.rect());
  }

  void TearDown() override {
    view_.reset();
    demo_.Stop();
    zv::seam::ZetFoutMelder(nullptr);
    zv::seam::ZetBestandDialoog(nullptr);
    // Any message in the error box fails the demo test.
    EXPECT_TRUE(fouten_.isEmpty()) << fouten_.join(" | ").toStdString();
  }

  zv::demo::TDemoDienst demo_;
  TZvApi api_;
  QWidget host_;
  TPaginaControl* pagina_ = nullptr;
  std::unique_ptr<TRapportageTab> view_;
  std::string status_;
  QStringList fouten_;
};

// A manager loads the report, clicks every kind of figure, splits a debtor and exports the
// picture; the demo counts each figure from the same rows that its details list.
TEST_F(RapportageDemoTest, ManagerLoadsClicksThroughAndExports) {
  ASSERT_EQ(api_.Login("manager", "demo-manager", "").Stap, "klaar");
  // status_ keeps only the latest status text.
  view_ = std::make_unique<TRapportageTab>(pagina_, api_, [this](const TStatusBron& s) { status_ = s.StatusTekst(); });
  TRapportageTab& v = *view_;
  host_.show();
  v.Laad();

  const TGrafiekPunten& fasen = v.FGrafiekFasen->FPunten;
  ASSERT_EQ(fasen.size(), 3u);
  // The sent total is the sum of the three phase values, as the status and the tile show it.
  const std::string verzonden = std::to_string(int(fasen[0].Waarde + fasen[1].Waarde + fasen[2].Waarde));
  EXPECT_EQ(status_, "Rapportage geladen (" + verzonden + " herinneringen).");
  EXPECT_NE(verzonden, "0");
  EXPECT_EQ(v.FTegelVerzonden->FWaardeLabel->text().toStdString(), verzonden);
  EXPECT_EQ(v.FMaanden.size(), 12u);
  ASSERT_FALSE(v.FDebiteuren.empty());
  EXPECT_LE(v.FDebiteuren.size(), 5u);
  for (std::size_t i = 1; i < v.FDebiteuren.size(); ++i)
    EXPECT_GE(std::stoll(v.FDebiteuren[i - 1][1]), std::stoll(v.FDebiteuren[i][1]));

  // Each clickable tile lists as many detail rows as its value says.
  for (TKpiTegel* tegel : {v.FTegelBetaaldVoor.get(), v.FTegelTerIncasso.get(), v.FTegelRegelingen.get()}) {
    SCOPED_TRACE(tegel->FTitelLabel->text().toStdString());
    KlikOp(tegel->FPaneel);
    // The row count of the details equals the number on the tile.
    EXPECT_EQ(QString::number(v.FDetailLijst->AantalRijen()), tegel->FWaardeLabel->text());
    EXPECT_EQ(status_, std::to_string(v.FDetailLijst->AantalRijen()) + " detailregel(s): " + S(v.FDetailKop->text()));
    EXPECT_GT(v.FDetailLijst->AantalKolommen(), 0);
  }
  // The last month and the first phase, as the user clicks them on screen.
  OpScherm(*v.FGrafiekMaanden);
  const std::size_t laatste = v.FMaanden.size() - 1;
  // The bar is clicked only when the newest month has a count above zero.
  if (std::stoi(v.FMaanden[laatste][1]) > 0) {
    const TVlak balk = v.FGrafiekMaanden->FKlikvlakken.at(laatste);
    // Clicks just inside the bottom-left corner of the bar.
    KlikOp(v.FGrafiekMaanden->FBox, QPointF(balk.Links + 1, balk.Onder - 1));
    EXPECT_EQ(QString::number(v.FDetailLijst->AantalRijen()), QString::fromStdString(v.FMaanden[laatste][1]));
  }
  OpScherm(*v.FGrafiekFasen);
  const TVlak legenda = v.FGrafiekFasen->FKlikvlakken.at(0);
  // Legend entry 0 is the first phase; its rows must match that phase's value.
  KlikOp(v.FGrafiekFasen->FBox, QPointF(legenda.Links + 2, legenda.Boven + 2));
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), int(fasen[0].Waarde));
  ASSERT_TRUE(QDir().mkpath(kMap));
  BewaarAlsPng(v.FBlad->grab().toImage(), kMap + "/rapportage-demo-scherm.png");

  OpScherm(*v.FGrafiekOuderdom);
  const TVlak rij = v.FGrafiekOuderdom->FKlikvlakken.at(0);
  // Clicks near the top-left of the first row, the largest debtor.
  KlikOp(v.FGrafiekOuderdom->FBox, QPointF(rij.Links + 10, rij.Boven + 2));
  EXPECT_EQ(status_, "Uitsplitsing getoond voor " + v.FDebiteuren[0][0] + ".");
  EXPECT_EQ(v.FDetailLijst->AantalRijen(), 5);
  // Row 4 is the total row, which shows the debtor's total in euro text.
  EXPECT_EQ(v.FDetailLijst->Tekst(4, 1).toStdString(), "€ " + FormatBedrag(v.FDebiteuren[0][1]));

  const std::string pad =
      (std::filesystem::path(ZV_BUILD_DIR) / "afbeeldingen" / "rapportage-demo-export.png").string();
  // Removes a picture left by an earlier run.
  std::filesystem::remove(pad);
  // Answers the dialog with filter 1, the 2x picture.
  zv::seam::ZetBestandDialoog([&](const TBestandVraag&, bool) {
    return TBestandKeuze{true, QString::fromStdString(pad), 1};
  });
  KlikOp(Control<QPushButton>(v.FBlad, "Exporteren als afbeelding..."));
  EXPECT_EQ(status_, "Rapportage opgeslagen op dubbele resolutie (1720x936): " + pad);
  // The written picture has the 2x size.
  EXPECT_EQ(QImage(QString::fromStdString(pad)).size(), QSize(1720, 936));
}

}  // namespace
