// The dashboard with real widgets against the scripted test service: its screen, the load of
// a full reply, failed and unreadable replies, bad figures, and the picture export through
// the file dialog's seam (files, sizes, pixels, status texts, write failures).
#include <gtest/gtest.h>

#include <QDate>
#include <cctype>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "demo_dienst.h"
#include "grafiek_hulp.h"
#include "hoofd_opzet.h"
#include "qt/klik.h"
#include "qt/modaal_wachter.h"
#include "tijdelijke_map.h"
#include "uApplicatie.h"
#include "uBestandDialoog.h"
#include "uDashboard.h"
#include "uKpiTegel.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uThema.h"
#include "uWerkKit.h"

using namespace zv::test;

namespace {

// Fourteen days of logins and twenty months of reminders, of which the chart keeps the last twelve.
const std::string kVoorbeeld = R"({"ok":true,"dashboard":{
  "herinneringen":{"dag":6,"maand":128,"totaal":1412},
  "facturen_onderhanden":{"aantal":42,"bedrag_cent":123456},
  "ter_incasso":{"aantal":7,"bedrag_cent":98765},
  "reacties_ontvangen":{"dag":1,"maand":23,"totaal":310},
  "betalingsregelingen":{"actief":{"aantal":5,"openstaand_cent":250000},"afgerond":{"aantal":12},
                         "vervallen":{"aantal":2}},
  "logins":{"dag":3,"week":9,"maand":17},
  "dossiers_bekeken":{"dag":4,"week":30,"maand":112},
  "logins_per_dag":[
    {"dag":"2026-02-20","aantal":2},{"dag":"2026-02-21","aantal":0},{"dag":"2026-02-22","aantal":1},
    {"dag":"2026-02-23","aantal":5},{"dag":"2026-02-24","aantal":4},{"dag":"2026-02-25","aantal":3},
    {"dag":"2026-02-26","aantal":6},{"dag":"2026-02-27","aantal":2},{"dag":"2026-02-28","aantal":0},
    {"dag":"2026-03-01","aantal":1},{"dag":"2026-03-02","aantal":7},{"dag":"2026-03-03","aantal":3},
    {"dag":"2026-03-04","aantal":4},{"dag":"2026-03-05","aantal":2}],
  "herinneringen_per_maand":[
    {"maand":"2024-08","aantal":91},{"maand":"2024-09","aantal":92},{"maand":"2024-10","aantal":93},
    {"maand":"2024-11","aantal":94},{"maand":"2024-12","aantal":95},{"maand":"2025-01","aantal":96},
    {"maand":"2025-02","aantal":97},{"maand":"2025-03","aantal":98},
    {"maand":"2025-04","aantal":40},{"maand":"2025-05","aantal":51},{"maand":"2025-06","aantal":38},
    {"maand":"2025-07","aantal":22},{"maand":"2025-08","aantal":19},{"maand":"2025-09","aantal":44},
    {"maand":"2025-10","aantal":61},{"maand":"2025-11","aantal":57},{"maand":"2025-12","aantal":33},
    {"maand":"2026-01","aantal":70},{"maand":"2026-02","aantal":66},{"maand":"2026-03","aantal":128}]}})";

// What the example shows: value and sub-line of each tile, in tile order.
const std::vector<std::pair<std::string, std::string>> kVoorbeeldTegels = {
    {"128", "vandaag 6 · totaal 1412"},
    {"42", "€ 1.234,56 openstaand"},
    {"7", "€ 987,65"},
    {"23", "vandaag 1 · totaal 310"},
    {"5", "€ 2.500,00 · voldaan 12 · vervallen 2"},
    {"17", "vandaag 3 · 7 dagen 9"},
    {"112", "vandaag 4 · 7 dagen 30"},
};
// 17 is "logins.maand" of the example reply; the status text takes that figure.
const std::string kVoorbeeldStatus = "Dashboard geladen (17 ingelogde gebruikers in 30 dagen).";

// A refused reply: the view's status becomes "Dashboard laden mislukt: " followed by this error
// text.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";

using TStaaf = std::pair<std::string, double>;

// Collects label and height of each bar. Along the way it expects every bar in the brand colour
// and without a sub-text, so each comparison of bars checks those too.
std::vector<TStaaf> Staven(const TStaafGrafiek& grafiek) {
  std::vector<TStaaf> uit;
  for (const TGrafiekPunt& p : grafiek.FPunten) {
    EXPECT_EQ(p.Kleur, MerkKleur);
    EXPECT_EQ(p.Subtekst, "");
    uit.push_back({p.Label, p.Waarde});
  }
  return uit;
}

// One tile of the picture export at scale 1: (x, y, w), 88 high, and its accent.
struct TExportTegel {
  // Values at scale 1; the export test multiplies each of them by the scale s.
  int x, y, w;
  TKleur accent;
};
// Five tiles of 158 wide in the first row, 170 apart (10, 180, ..., 690), then two of 415 wide in
// the second row. The sixth tile reuses the first accent and the seventh the second.
const TExportTegel kExportTegels[] = {{10, 266, 158, MerkKleur}, {180, 266, 158, 0x759E1D}, {350, 266, 158, 0x305AD8},
                                      {520, 266, 158, 0x415008}, {690, 266, 158, 0x279FEF}, {10, 366, 415, MerkKleur},
                                      {435, 366, 415, 0x759E1D}};

// Counts exact colour matches. QRect's right() and bottom() are inclusive, so a rect of width 20
// from left 12 covers x = 12 to 31.
int PixelsVan(const QImage& beeld, const QRect& vlak, TKleur kleur) {
  int aantal = 0;
  for (int y = vlak.top(); y <= vlak.bottom(); ++y)
    for (int x = vlak.left(); x <= vlak.right(); ++x)
      if (Pixel(beeld, x, y) == kleur) ++aantal;
  return aantal;
}

class DashboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any action without a script gets {"ok":true}. The user logs in as a manager, and the login
    // request is then cleared, so request counts start at zero for each test.
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "manager")));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    dienst_.WisVerzoeken();
    // The geometry checks in these tests assume this page size; the chart test compares against
    // deltas from it.
    pagina_.resize(928, 620);
    // Error messages are collected in fouten_ instead of showing the standard error box, so tests
    // can count them.
    zv::seam::ZetFoutMelder([this](const QString& melding) { fouten_ << melding; });
  }

  void TearDown() override {
    // The view goes first, while the error and dialog seams are still set; the seams are then
    // reset so they do not reach later tests.
    view_.reset();
    zv::seam::ZetFoutMelder(nullptr);
    zv::seam::ZetBestandDialoog(nullptr);
  }

  TDashboardTab& Maak() {
    // The status callback checks that the sender is this view and records every status text in
    // order; LaatsteStatus reads the last one.
    view_ = std::make_unique<TDashboardTab>(&pagina_, api_, [this](const TStatusBron& sender) {
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      statussen_.push_back(sender.StatusTekst());
    });
    pagina_.show();
    return *view_;
  }

  // Loads the reply through the "Vernieuwen" button, as the user does.
  void LaadMet(const std::string& antwoord) {
    dienst_.Actie("dashboard", TScriptAntwoord::Json(antwoord));
    // Actie replaces the scripted reply for "dashboard", so each call loads the given reply
    // through the same button the user clicks.
    KlikOp(Knop("Vernieuwen"));
  }

  QWidget* Blad() const { return pagina_.widget(0); }
  QPushButton* Knop(const QString& tekst) const { return Control<QPushButton>(Blad(), tekst); }

  // Value and sub-line of each tile, in the same order as kVoorbeeldTegels.
  std::vector<std::pair<std::string, std::string>> Tegels() const {
    std::vector<std::pair<std::string, std::string>> uit;
    for (const TKpiTegel* t : {view_->FTegelHerinneringen.get(), view_->FTegelFacturen.get(), view_->FTegelIncasso.get(),
                               view_->FTegelReacties.get(), view_->FTegelRegelingen.get(), view_->FTegelLogins.get(),
                               view_->FTegelDossiers.get()})
      uit.push_back({S(t->FWaardeLabel->text()), S(t->FSubLabel->text())});
    return uit;
  }

  int DashboardVerzoeken() const {
    int aantal = 0;
    // Counts only requests whose action is "dashboard"; the comparison gives 0 or 1.
    for (const auto& v : dienst_.Verzoeken()) aantal += v.Param("action") == "dashboard";
    return aantal;
  }

  // The next save dialog answers with pad and filter entry; records what it was asked.
  void KiesBestand(const QString& pad, int filterIndex, bool gekozen = true) {
    // pad, filterIndex and gekozen are copied, because the seam is called later, from inside the
    // click. Each question is kept in vragen_, and only save dialogs are expected.
    zv::seam::ZetBestandDialoog([=, this](const TBestandVraag& vraag, bool opslaan) {
      vragen_.push_back(vraag);
      EXPECT_TRUE(opslaan);
      return TBestandKeuze{gekozen, pad, filterIndex};
    });
  }

  QString Pad(const char* naam) const { return QString::fromStdString((map_.Pad() / naam).string()); }

  // Gives an empty string while no status has been reported yet.
  std::string LaatsteStatus() const { return statussen_.empty() ? "" : statussen_.back(); }

  TTestDienst dienst_;
  TZvApi api_;
  TTijdelijkeMap map_;
  TPaginaControl pagina_;
  std::unique_ptr<TDashboardTab> view_;
  std::vector<std::string> statussen_;
  std::vector<TBestandVraag> vragen_;
  QStringList fouten_;
};

// --- screen ------------------------------------------------------------------------------

TEST_F(DashboardTest, ScreenHasItsTilesChartsAndButtonsAndSendsNothing) {
  TDashboardTab& d = Maak();
  ASSERT_EQ(pagina_.count(), 1);
  EXPECT_EQ(pagina_.tabText(0), "Dashboard");
  ASSERT_NE(Knop("Vernieuwen"), nullptr);
  ASSERT_NE(Knop("Exporteren als afbeelding..."), nullptr);
  // With the 928-wide page the two buttons sit side by side, 8 px apart (8 + 100 + 8 = 116).
  EXPECT_EQ(Knop("Vernieuwen")->geometry(), QRect(8, 8, 100, 25));
  EXPECT_EQ(Knop("Exporteren als afbeelding...")->geometry(), QRect(116, 8, 180, 25));

  const struct {
    const TKpiTegel* tegel;
    const char* titel;
    QRect plek;
  } tegels[] = {
      {d.FTegelHerinneringen.get(), "HERINNERINGEN (30 DGN)", {8, 40, 198, 64}},
      {d.FTegelFacturen.get(), "FACTUREN ONDERHANDEN", {216, 40, 198, 64}},
      {d.FTegelIncasso.get(), "DOSSIERS TER INCASSO", {424, 40, 198, 64}},
      {d.FTegelReacties.get(), "KLANTREACTIES (30 DGN)", {632, 40, 198, 64}},
      {d.FTegelRegelingen.get(), "REGELINGEN ACTIEF", {8, 112, 268, 64}},
      {d.FTegelLogins.get(), "INGELOGDE GEBRUIKERS (30 DGN)", {286, 112, 268, 64}},
      {d.FTegelDossiers.get(), "BEKEKEN DOSSIERS (30 DGN)", {564, 112, 266, 64}},
  };
  // Before any load, each tile sits directly on the sheet, shows "-" as value and has an empty
  // sub-line.
  for (const auto& t : tegels) {
    SCOPED_TRACE(t.titel);
    EXPECT_EQ(t.tegel->FPaneel->parentWidget(), Blad());
    EXPECT_EQ(t.tegel->FPaneel->geometry(), t.plek);
    EXPECT_EQ(t.tegel->FTitelLabel->text(), t.titel);
    EXPECT_EQ(t.tegel->FWaardeLabel->text(), "-");
    EXPECT_EQ(t.tegel->FSubLabel->text(), "");
  }
  EXPECT_EQ(d.FGrafiekLogins->FBox->geometry(), QRect(8, 186, 430, 200));
  EXPECT_EQ(d.FGrafiekLogins->FTitel, "Logins per dag (14 dagen)");
  EXPECT_EQ(d.FGrafiekHerinneringen->FBox->geometry(), QRect(448, 186, 382, 200));
  EXPECT_EQ(d.FGrafiekHerinneringen->FTitel, "Herinneringen per maand");
  EXPECT_TRUE(d.FGrafiekLogins->FPunten.empty());
  EXPECT_TRUE(d.FGrafiekHerinneringen->FPunten.empty());
  EXPECT_TRUE(d.FAntwoord.empty());
  // Making the view sends nothing; it loads only when asked.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
}

// The logins chart follows every edge, the reminders chart the right and bottom edges; the
// tiles and buttons stay where they are.
TEST_F(DashboardTest, ChartsFollowTheSheetTilesStay) {
  TDashboardTab& d = Maak();
  const QRect logins = d.FGrafiekLogins->FBox->geometry();
  const QRect maanden = d.FGrafiekHerinneringen->FBox->geometry();
  // The page grows by 100 by 50; the charts must take up the extra space and the tiles must not.
  pagina_.resize(pagina_.width() + 100, pagina_.height() + 50);
  QApplication::processEvents();
  // adjusted(0, 0, 100, 50) keeps the top-left corner and adds 100 to the width and 50 to the
  // height. The reminders chart instead moves 100 to the right.
  EXPECT_EQ(d.FGrafiekLogins->FBox->geometry(), logins.adjusted(0, 0, 100, 50));
  EXPECT_EQ(d.FGrafiekHerinneringen->FBox->geometry(), maanden.adjusted(100, 0, 100, 50));
  EXPECT_EQ(d.FTegelDossiers->FPaneel->geometry(), QRect(564, 112, 266, 64));
  EXPECT_EQ(Knop("Vernieuwen")->geometry(), QRect(8, 8, 100, 25));
}

// --- loading -----------------------------------------------------------------------------

TEST_F(DashboardTest, ExampleReplyFillsEveryTileAndBothCharts) {
  TDashboardTab& d = Maak();
  dienst_.Actie("dashboard", TScriptAntwoord::Json(kVoorbeeld));
  // Laad is called directly: exactly one request, with action "dashboard" and an empty JSON body.
  d.Laad();
  ASSERT_EQ(dienst_.Verzoeken().size(), 1u);
  EXPECT_EQ(dienst_.Laatste().Param("action"), "dashboard");
  EXPECT_EQ(dienst_.Laatste().Body, "{}");

  EXPECT_EQ(Tegels(), kVoorbeeldTegels);
  // Each day label is day and month of the reply's date in reverse order, and all fourteen days
  // are kept.
  EXPECT_EQ(Staven(*d.FGrafiekLogins),
            (std::vector<TStaaf>{{"20-02", 2}, {"21-02", 0}, {"22-02", 1}, {"23-02", 5}, {"24-02", 4},
                                 {"25-02", 3}, {"26-02", 6}, {"27-02", 2}, {"28-02", 0}, {"01-03", 1},
                                 {"02-03", 7}, {"03-03", 3}, {"04-03", 4}, {"05-03", 2}}));
  // Only the last twelve of the twenty months remain. Each label is month and two-digit year, for
  // example "04-25" for month 04 of year 2025.
  EXPECT_EQ(Staven(*d.FGrafiekHerinneringen),
            (std::vector<TStaaf>{{"04-25", 40}, {"05-25", 51}, {"06-25", 38}, {"07-25", 22}, {"08-25", 19},
                                 {"09-25", 44}, {"10-25", 61}, {"11-25", 57}, {"12-25", 33}, {"01-26", 70},
                                 {"02-26", 66}, {"03-26", 128}}));
  EXPECT_EQ(statussen_, std::vector<std::string>{kVoorbeeldStatus});
  EXPECT_EQ(d.FAntwoord, kVoorbeeld);
  // Waarde reads a figure by its path in the stored reply; a path that is not there gives "0".
  EXPECT_EQ(d.Waarde({"betalingsregelingen", "afgerond", "aantal"}), "12");
  EXPECT_EQ(d.Waarde({"logins", "jaar"}), "0");
  EXPECT_TRUE(fouten_.isEmpty());

  // The bars can be hovered, but the charts take no clicks: no hand cursor.
  OpScherm(*d.FGrafiekLogins);
  // One hit area per bar, fourteen in all.
  ASSERT_EQ(d.FGrafiekLogins->FKlikvlakken.size(), 14u);
  const TVlak elf = d.FGrafiekLogins->FKlikvlakken[10];
  // The mouse is set at the horizontal middle of the eleventh bar, 2 px above its bottom, so the
  // hovered index (counted from 0) is 10.
  BeweegMuis(d.FGrafiekLogins->FBox, (elf.Links + elf.Rechts) / 2, elf.Onder - 2);
  EXPECT_EQ(d.FGrafiekLogins->FHover, 10);
  EXPECT_NE(d.FGrafiekLogins->FBox->cursor().shape(), Qt::PointingHandCursor);
}

// Failures of the request leave the screen and the stored reply as they were.
TEST_F(DashboardTest, FailedRefreshKeepsScreenAndStoredReply) {
  TDashboardTab& d = Maak();
  LaadMet(kVoorbeeld);
  ASSERT_EQ(LaatsteStatus(), kVoorbeeldStatus);
  TScriptAntwoord verbroken;
  // Verbreek drops the connection without a reply.
  verbroken.Verbreek = true;
  const struct {
    const char* naam;
    TScriptAntwoord antwoord;
    // For a server error or a dropped connection the text after the prefix is not fixed, so only
    // the prefix and a non-empty rest are checked.
    std::string status;  // empty: only the prefix is fixed
  } gevallen[] = {
      {"refused", TScriptAntwoord::Json(kWeigering), "Dashboard laden mislukt: Geen toegang."},
      {"server error", TScriptAntwoord::Json("kapot", 500), ""},
      {"connection dropped", verbroken, ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    dienst_.Actie("dashboard", g.antwoord);
    KlikOp(Knop("Vernieuwen"));
    if (!g.status.empty()) {
      EXPECT_EQ(LaatsteStatus(), g.status);
    }
    // rfind with position 0 finds the prefix only at the start, so this checks that the status
    // starts with it.
    EXPECT_EQ(LaatsteStatus().rfind("Dashboard laden mislukt: ", 0), 0u) << LaatsteStatus();
    EXPECT_GT(LaatsteStatus().size(), std::string("Dashboard laden mislukt: ").size());
    // A failed refresh leaves every tile, both charts and the stored reply as the example set
    // them.
    EXPECT_EQ(Tegels(), kVoorbeeldTegels);
    EXPECT_EQ(d.FGrafiekLogins->FPunten.size(), 14u);
    EXPECT_EQ(d.FGrafiekHerinneringen->FPunten.size(), 12u);
    EXPECT_EQ(d.FAntwoord, kVoorbeeld);
  }
  EXPECT_TRUE(fouten_.isEmpty());
}

// A reply with a figure that cannot be read as text goes to the standard error box and
// changes nothing: the tiles before that figure keep their old values too.
TEST_F(DashboardTest, UnreadableReplyLeavesEveryTileAsItWas) {
  TDashboardTab& d = Maak();
  LaadMet(kVoorbeeld);
  // An unreadable reply must add no status at all; the list from before is compared as a whole.
  const std::vector<std::string> statusVoor = statussen_;
  // Each reply first sets "herinneringen.maand" to 1 to 4. If the tiles were written before the
  // bad figure was read, the first tile would show that number instead of 128.
  const char* gevallen[] = {
      // the fifth tile is an object: tiles one to four would already be new
      R"({"ok":true,"dashboard":{"herinneringen":{"maand":1},"betalingsregelingen":{"actief":{"aantal":{"x":1}}}}})",
      R"({"ok":true,"dashboard":{"herinneringen":{"maand":2},"dossiers_bekeken":{"week":[1,2]}}})",
      R"({"ok":true,"dashboard":{"herinneringen":{"maand":3},"logins_per_dag":[{"dag":"2026-03-01","aantal":{"n":1}}]}})",
      R"({"ok":true,"dashboard":{"herinneringen":{"maand":4},"herinneringen_per_maand":[{"maand":{},"aantal":1}]}})",
  };
  for (const char* antwoord : gevallen) {
    SCOPED_TRACE(antwoord);
    fouten_.clear();
    LaadMet(antwoord);
    // Exactly one message per unreadable reply reaches the error box.
    EXPECT_EQ(fouten_.size(), 1);
    EXPECT_EQ(Tegels(), kVoorbeeldTegels);
    EXPECT_EQ(Staven(*d.FGrafiekLogins).size(), 14u);
    EXPECT_EQ(Staven(*d.FGrafiekHerinneringen).back(), TStaaf("03-26", 128));
    EXPECT_EQ(d.FAntwoord, kVoorbeeld);
    EXPECT_EQ(statussen_, statusVoor);
  }
}

// Missing, null and odd figures: "0" and € 0,00 where nothing is given, texts as the reply
// has them, bar heights 0 for anything but a 32-bit whole number, labels cut by position.
TEST_F(DashboardTest, BadFiguresShowDefaultsAndNeverBreakTheScreen) {
  // A 1000-character text, used both as a tile value and as a date, to show that long texts pass
  // through without breaking the screen.
  const std::string lang(1000, 'x');
  // The defaults when no figure is given: "0" for counts and "€ 0,00" for amounts.
  const std::vector<std::pair<std::string, std::string>> nullen = {
      {"0", "vandaag 0 · totaal 0"}, {"0", "€ 0,00 openstaand"},   {"0", "€ 0,00"},
      {"0", "vandaag 0 · totaal 0"}, {"0", "€ 0,00 · voldaan 0 · vervallen 0"},
      {"0", "vandaag 0 · 7 dagen 0"}, {"0", "vandaag 0 · 7 dagen 0"}};
  // In "odd values" only whole numbers in 32 bits become bar heights: 7.5, 99999999999 and
  // 2147483648 give 0, while -3, 2147483647 and the text "12" are kept. Labels are cut by
  // position: "" gives "-", "2026-03" as a day gives "-03", and "2025-1" as a month gives "1-25".
  const struct {
    const char* naam;
    std::string antwoord;
    std::vector<std::pair<std::string, std::string>> tegels;
    std::vector<TStaaf> logins, maanden;
    std::string status;
  } gevallen[] = {
      {"no dashboard", R"({"ok":true})", nullen, {}, {}, "Dashboard geladen (0 ingelogde gebruikers in 30 dagen)."},
      {"dashboard null", R"({"ok":true,"dashboard":null})", nullen, {}, {},
       "Dashboard geladen (0 ingelogde gebruikers in 30 dagen)."},
      {"nulls and empty arrays",
       R"({"ok":true,"dashboard":{"herinneringen":{"dag":null,"maand":null,"totaal":null},"logins":null,
          "facturen_onderhanden":{"aantal":null,"bedrag_cent":null},"logins_per_dag":[],
          "herinneringen_per_maand":{}}})",
       nullen, {}, {}, "Dashboard geladen (0 ingelogde gebruikers in 30 dagen)."},
      {"odd values",
       R"({"ok":true,"dashboard":{"herinneringen":{"dag":-4,"maand":1e300,"totaal":"NaN"},
          "facturen_onderhanden":{"aantal":"veel","bedrag_cent":"abc"},"ter_incasso":{"bedrag_cent":-250},
          "logins":{"dag":0,"week":"","maand":")" + lang + R"("},
          "logins_per_dag":[{"dag":"2026-03-05","aantal":7.5},{"dag":"","aantal":"veel"},{"dag":null,"aantal":null},
            {"dag":")" + lang + R"(","aantal":-3},{"dag":"2026-03","aantal":99999999999},
            {"dag":"2026-03-06","aantal":"12"},{"dag":"2026-03-07","aantal":1e300}],
          "herinneringen_per_maand":[{"maand":"2026-03","aantal":2147483647},{"maand":"26","aantal":"-0"},
            {"maand":"","aantal":true},{"maand":"2025-1","aantal":2147483648},{"maand":"2025-12","aantal":" 5"}]}})",
       {{"1.0000000000000001E+300", "vandaag -4 · totaal NaN"},
        {"veel", "€ abc openstaand"},
        {"0", "€ -2,50"},
        {"0", "vandaag 0 · totaal 0"},
        {"0", "€ 0,00 · voldaan 0 · vervallen 0"},
        {lang, "vandaag 0 · 7 dagen "},
        {"0", "vandaag 0 · 7 dagen 0"}},
       {{"05-03", 0}, {"-", 0}, {"-", 0}, {"xx-xx", -3}, {"-03", 0}, {"06-03", 12}, {"07-03", 0}},
       {{"03-26", 2147483647}, {"-", 0}, {"-", 0}, {"1-25", 0}, {"12-25", 0}},
       "Dashboard geladen (" + lang + " ingelogde gebruikers in 30 dagen)."},
  };
  // One view runs every case in turn, so each case also shows that the figures of the case before
  // are replaced.
  TDashboardTab& d = Maak();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    LaadMet(g.antwoord);
    EXPECT_TRUE(fouten_.isEmpty()) << fouten_.join(" | ").toStdString();
    EXPECT_EQ(Tegels(), g.tegels);
    EXPECT_EQ(Staven(*d.FGrafiekLogins), g.logins);
    EXPECT_EQ(Staven(*d.FGrafiekHerinneringen), g.maanden);
    EXPECT_EQ(LaatsteStatus(), g.status);
    // Painting what was read, on screen and into a picture, must hold up too.
    EXPECT_FALSE(OpScherm(*d.FGrafiekLogins).isNull());
    EXPECT_FALSE(OpScherm(*d.FGrafiekHerinneringen).isNull());
    EXPECT_FALSE(OpBitmap(*d.FGrafiekLogins, 840, 400, 2).isNull());
  }
}

TEST_F(DashboardTest, FiveMonthsGiveFiveBarsAndManyDaysAreAllShown) {
  std::string dagen, maanden;
  // Thirty-one days give thirty-one bars with values 1 to 31; the day chart does not cut to
  // fourteen.
  for (int i = 1; i <= 31; ++i)
    dagen += (i > 1 ? "," : "") + QStringLiteral(R"({"dag":"2026-01-%1","aantal":%2})")
                                      .arg(i, 2, 10, QChar('0'))
                                      .arg(i)
                                      .toStdString();
  // Five months give five bars in order; fewer than twelve are not padded.
  for (int m = 1; m <= 5; ++m)
    maanden += (m > 1 ? "," : "") + QStringLiteral(R"({"maand":"2026-0%1","aantal":%1})").arg(m).toStdString();
  TDashboardTab& d = Maak();
  LaadMet(R"({"ok":true,"dashboard":{"logins_per_dag":[)" + dagen + R"(],"herinneringen_per_maand":[)" + maanden +
          "]}}");
  ASSERT_EQ(d.FGrafiekLogins->FPunten.size(), 31u);
  EXPECT_EQ(Staven(*d.FGrafiekLogins).front(), TStaaf("01-01", 1));
  EXPECT_EQ(Staven(*d.FGrafiekLogins).back(), TStaaf("31-01", 31));
  EXPECT_EQ(Staven(*d.FGrafiekHerinneringen),
            (std::vector<TStaaf>{{"01-26", 1}, {"02-26", 2}, {"03-26", 3}, {"04-26", 4}, {"05-26", 5}}));
}

// --- picture export ----------------------------------------------------------------------

// The preselected first entry writes double size, the second single size; the dialog is
// asked as the export needs it, without an overwrite question.
TEST_F(DashboardTest, ExportWritesThePictureAtBothSizes) {
  TDashboardTab& d = Maak();
  LaadMet(kVoorbeeld);
  const struct {
    int filter, schaal;
    const char* bestand;
    std::string status;
  } gevallen[] = {
      {1, 2, "groot.png", "Dashboard opgeslagen op dubbele resolutie (1720x936): "},
      {2, 1, "klein.png", "Dashboard opgeslagen als afbeelding: "},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    const QString pad = Pad(g.bestand);
    // The seam is set before the click, so the dialog that the export opens is answered by it.
    KiesBestand(pad, g.filter);
    // Today's date is read before the click, because the proposed file name carries the date of
    // the day.
    const QString vandaag = QDate::currentDate().toString("yyyy-MM-dd");
    KlikOp(Knop("Exporteren als afbeelding..."));
    ASSERT_TRUE(fouten_.isEmpty()) << fouten_.join(" | ").toStdString();
    ASSERT_FALSE(vragen_.empty());
    const TBestandVraag& vraag = vragen_.back();
    EXPECT_EQ(vraag.titel, "Dashboard opslaan als afbeelding");
    EXPECT_EQ(vraag.naam, "zalvento-dashboard-" + vandaag + ".png");
    EXPECT_EQ(vraag.filters, QStringList({"PNG - hoge resolutie 2x, voor presentaties (1720x936)",
                                          "PNG - standaardresolutie (860x468)"}));
    EXPECT_EQ(vraag.standaardExtensie, "png");
    EXPECT_FALSE(vraag.overschrijfVraag);
    // The status text names the scale and ends with the chosen path.
    EXPECT_EQ(LaatsteStatus(), g.status + S(pad));

    const QImage beeld(pad);
    ASSERT_FALSE(beeld.isNull());
    const int s = g.schaal;
    // The first entry writes 1720x936 (scale 2), the second 860x468 (scale 1).
    EXPECT_EQ(beeld.size(), QSize(860 * s, 468 * s));
    // Title in the brand colour, subtitle in grey, both charts framed.
    EXPECT_GT(PixelsVan(beeld, QRect(12 * s, 8 * s, 200 * s, 20 * s), MerkKleur), 20 * s * s);
    EXPECT_GT(Inkt(beeld, 12 * s, 32 * s, 300 * s, 14 * s), 0);
    // Both chart frames are checked at y = 156 at scale 1, on the left edge of each chart (x = 10
    // and x = 436).
    EXPECT_EQ(Pixel(beeld, 10 * s, 56 * s + 100 * s), GrafiekKader);
    EXPECT_EQ(Pixel(beeld, 436 * s, 56 * s + 100 * s), GrafiekKader);
    EXPECT_GT(Inkt(beeld, 12 * s, 64 * s, 200 * s, 14 * s), 0);  // the chart's title
    // Each tile: its accent strip, its frame, a black value and grey title.
    for (const TExportTegel& t : kExportTegels) {
      SCOPED_TRACE(t.x);
      // midden is the vertical middle of an 88-high tile: 44 pixels below its top.
      const int x = t.x * s, y = t.y * s, w = t.w * s, midden = y + 44 * s;
      // The accent strip is 4 px wide at scale 1 (8 at scale 2). Its first and last pixels have
      // the accent colour, the pixel after it is white, and the right edge and top edge are frame.
      EXPECT_EQ(Pixel(beeld, x + 1, midden), t.accent);
      EXPECT_EQ(Pixel(beeld, x + 4 * s - 1, midden), t.accent);
      EXPECT_EQ(Pixel(beeld, x + 4 * s, midden), GrafiekWit);
      EXPECT_EQ(Pixel(beeld, x + w - 1, midden), GrafiekKader);
      EXPECT_EQ(Pixel(beeld, x + w / 2, y), GrafiekKader);
      EXPECT_GT(PixelsVan(beeld, QRect(x + 12 * s, y + 22 * s, 60 * s, 26 * s), GrafiekZwart), 10 * s);
      EXPECT_GT(Inkt(beeld, x + 12 * s, y + 8 * s, w - 20 * s, 12 * s), 0);
    }
    // Nothing is drawn between the charts and the tiles, nor in the margin on the right.
    EXPECT_EQ(Inkt(beeld, 0, 258 * s, 860 * s, 6 * s), 0);
    EXPECT_EQ(Inkt(beeld, 852 * s, 0, 8 * s, 468 * s), 0);
  }
  // Both exports reuse the stored reply: only the one load through "Vernieuwen" was sent.
  EXPECT_EQ(DashboardVerzoeken(), 1);
  EXPECT_EQ(d.FAntwoord, kVoorbeeld);
}

// After a failed refresh the export still shows the figures of the last good reply.
TEST_F(DashboardTest, ExportAfterFailedRefreshShowsTheOldFigures) {
  TDashboardTab& d = Maak();
  LaadMet(kVoorbeeld);
  // Entry 2 writes at scale 1, so the 860-wide copies below cover the full width.
  KiesBestand(Pad("voor.png"), 2);
  d.ExporteerAfbeelding();
  LaadMet(kWeigering);
  ASSERT_EQ(LaatsteStatus(), "Dashboard laden mislukt: Geen toegang.");
  KiesBestand(Pad("na.png"), 2);
  d.ExporteerAfbeelding();
  const QImage voor(Pad("voor.png")), na(Pad("na.png"));
  ASSERT_FALSE(voor.isNull());
  // Below the subtitle (which carries the time) the pictures are the same.
  EXPECT_EQ(voor.copy(0, 56, 860, 412), na.copy(0, 56, 860, 412));
}

TEST_F(DashboardTest, CancelledExportWritesNothingAndSaysNothing) {
  TDashboardTab& d = Maak();
  LaadMet(kVoorbeeld);
  const std::vector<std::string> statusVoor = statussen_;
  // The seam answers "not chosen": no file, no status, and the folder stays empty.
  KiesBestand(Pad("niet.png"), 1, false);
  d.ExporteerAfbeelding();
  EXPECT_EQ(vragen_.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(Pad("niet.png")));
  EXPECT_EQ(statussen_, statusVoor);
  EXPECT_TRUE(std::filesystem::is_empty(map_.Pad()));
}

// Without figures the export loads first; when that fails no dialog opens.
TEST_F(DashboardTest, ExportWithoutFiguresLoadsFirst) {
  TDashboardTab& d = Maak();
  // The replies come in this order: the first for Laad, the second for the first export's load,
  // the third for the second export's load.
  dienst_.ActieReeks("dashboard", {TScriptAntwoord::Json(kWeigering), TScriptAntwoord::Json(kWeigering),
                                   TScriptAntwoord::Json(kVoorbeeld)});
  d.Laad();
  KiesBestand(Pad("dashboard.png"), 1);
  KlikOp(Knop("Exporteren als afbeelding..."));
  // With no figures stored, the export loaded again; that load was refused, so no dialog was
  // asked.
  EXPECT_EQ(DashboardVerzoeken(), 2);
  EXPECT_TRUE(vragen_.empty());
  EXPECT_EQ(LaatsteStatus(), "Dashboard laden mislukt: Geen toegang.");
  EXPECT_TRUE(d.FAntwoord.empty());

  KlikOp(Knop("Exporteren als afbeelding..."));
  EXPECT_EQ(DashboardVerzoeken(), 3);
  EXPECT_EQ(vragen_.size(), 1u);
  EXPECT_EQ(Tegels(), kVoorbeeldTegels);
  // The dialog answered with entry 1, so the picture has double size.
  EXPECT_EQ(QImage(Pad("dashboard.png")).size(), QSize(1720, 936));
  EXPECT_EQ(LaatsteStatus(), "Dashboard opgeslagen op dubbele resolutie (1720x936): " + S(Pad("dashboard.png")));
  EXPECT_TRUE(fouten_.isEmpty());
}

// A picture that cannot be written reaches the standard error box; the status never claims
// success and what stood at the target stays.
TEST_F(DashboardTest, ExportThatCannotBeWrittenIsReported) {
  Maak();
  LaadMet(kVoorbeeld);
  // A folder named bezet.png stands at the target, so a file cannot be written there.
  ASSERT_TRUE(QDir(Q(map_.Pad().string())).mkdir("bezet.png"));
  const QString gevallen[] = {Pad("ontbreekt/dashboard.png"), Pad("bezet.png")};
  for (const QString& pad : gevallen) {
    SCOPED_TRACE(S(pad));
    fouten_.clear();
    KiesBestand(pad, 1);
    KlikOp(Knop("Exporteren als afbeelding..."));
    ASSERT_EQ(fouten_.size(), 1);
    // The message starts with the fixed text and the path; whatever follows is not fixed.
    EXPECT_TRUE(fouten_[0].startsWith("Afbeelding opslaan mislukt: " + pad)) << S(fouten_[0]);
    EXPECT_EQ(LaatsteStatus(), kVoorbeeldStatus);
  }
  // The export creates no missing folder, and the folder at the target stays a folder.
  EXPECT_FALSE(QFileInfo::exists(Pad("ontbreekt")));
  EXPECT_TRUE(QFileInfo(Pad("bezet.png")).isDir());
  // No temporary file is left behind.
  EXPECT_EQ(QDir(Q(map_.Pad().string())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList({"bezet.png"}));
}

// --- pictures for a reviewer ---------------------------------------------------------------

TEST_F(DashboardTest, PicturesOfTheTabAndItsExport) {
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  TDashboardTab& d = Maak();
  pagina_.resize(928, 600);
  // Theme 0 is set before the picture, so the tab is grabbed in the first theme whatever ran
  // before.
  PasThemaToe(&pagina_, 0, false);
  LaadMet(kVoorbeeld);
  BeweegMuis(d.FGrafiekHerinneringen->FBox, 0, 0);
  QApplication::processEvents();
  const QImage tab = pagina_.grab().toImage();
  ASSERT_FALSE(tab.isNull());
  BewaarAlsPng(tab, map + "/dashboard-tab.png");
  KiesBestand(map + "/dashboard-export-2x.png", 1);
  d.ExporteerAfbeelding();
  KiesBestand(map + "/dashboard-export.png", 2);
  d.ExporteerAfbeelding();
  EXPECT_EQ(QImage(map + "/dashboard-export-2x.png").size(), QSize(1720, 936));
  EXPECT_EQ(QImage(map + "/dashboard-export.png").size(), QSize(860, 468));
}

}  // namespace

// --- against the demo service ------------------------------------------------------------

namespace {

class DashboardDemoTest : public ::testing::Test {
 protected:
  // Start returns the port the demo service runs on, and the server URL is built from it.
  void SetUp() override { poort_ = demo_.Start(0); }
  void TearDown() override {
    view_.reset();
    demo_.Stop();
    zv::seam::ZetBestandDialoog(nullptr);
  }

  TDashboardTab& Maak(const std::string& gebruiker) {
    api_.SetServerUrl("http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php");
    // Demo users log in with "demo-" followed by their name; "klaar" is the step expected after a
    // full login.
    EXPECT_EQ(api_.Login(gebruiker, "demo-" + gebruiker, "").Stap, "klaar");
    view_ = std::make_unique<TDashboardTab>(&pagina_, api_,
                                            [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
    pagina_.resize(928, 620);
    pagina_.show();
    return *view_;
  }

  zv::demo::TDemoDienst demo_;
  int poort_ = 0;
  TZvApi api_;
  TPaginaControl pagina_;
  std::unique_ptr<TDashboardTab> view_;
  std::vector<std::string> statussen_;
};

// A label of five characters with "-" in the middle and digits at both ends, like "12-25".
bool IsDatumLabel(const std::string& label) {
  return label.size() == 5 && label[2] == '-' && std::isdigit(static_cast<unsigned char>(label[0])) &&
         std::isdigit(static_cast<unsigned char>(label[4]));
}

// A manager sees a filled dashboard: every tile has a figure, two weeks of logins and at
// most twelve months of reminders with some activity, and the export writes the picture.
TEST_F(DashboardDemoTest, ManagerSeesAFilledDashboardAndExportsIt) {
  TDashboardTab& d = Maak("manager");
  d.Laad();
  ASSERT_EQ(statussen_.size(), 1u);
  const std::string logins = d.Waarde({"logins", "maand"});
  EXPECT_EQ(statussen_[0], "Dashboard geladen (" + logins + " ingelogde gebruikers in 30 dagen).");
  // std::stoi throws on a figure that is not a number, which fails the test.
  EXPECT_GT(std::stoi(logins), 0);
  for (const TKpiTegel* t : {d.FTegelHerinneringen.get(), d.FTegelFacturen.get(), d.FTegelIncasso.get(),
                             d.FTegelReacties.get(), d.FTegelRegelingen.get(), d.FTegelLogins.get(),
                             d.FTegelDossiers.get()}) {
    SCOPED_TRACE(S(t->FTitelLabel->text()));
    EXPECT_NE(t->FWaardeLabel->text(), "-");
    EXPECT_FALSE(t->FSubLabel->text().isEmpty());
  }
  EXPECT_EQ(S(d.FTegelFacturen->FWaardeLabel->text()), d.Waarde({"facturen_onderhanden", "aantal"}));
  EXPECT_GT(std::stoi(d.Waarde({"herinneringen", "totaal"})), 0);

  const TGrafiekPunten& dagen = d.FGrafiekLogins->FPunten;
  ASSERT_EQ(dagen.size(), 14u);
  double totaal = 0;
  for (const TGrafiekPunt& p : dagen) {
    EXPECT_TRUE(IsDatumLabel(p.Label)) << p.Label;
    totaal += p.Waarde;
  }
  EXPECT_GT(totaal, 0);
  const TGrafiekPunten& maanden = d.FGrafiekHerinneringen->FPunten;
  ASSERT_FALSE(maanden.empty());
  // The demo service may give fewer months, but the chart shows at most twelve.
  EXPECT_LE(maanden.size(), 12u);
  for (const TGrafiekPunt& p : maanden) EXPECT_TRUE(IsDatumLabel(p.Label)) << p.Label;

  TTijdelijkeMap map;
  const QString pad = QString::fromStdString((map.Pad() / "demo.png").string());
  // Entry 2 writes the picture at single size, 860x468.
  zv::seam::ZetBestandDialoog([&](const TBestandVraag&, bool) { return TBestandKeuze{true, pad, 2}; });
  d.ExporteerAfbeelding();
  EXPECT_EQ(QImage(pad).size(), QSize(860, 468));
  EXPECT_EQ(statussen_.back(), "Dashboard opgeslagen als afbeelding: " + S(pad));
}

// A company user's dashboard covers that company only: some of the manager's figures, not all.
TEST_F(DashboardDemoTest, CompanyUserSeesOnlyTheirOwnCompany) {
  std::vector<std::string> alle;
  {
    TDashboardTab& d = Maak("manager");
    d.Laad();
    alle = {d.Waarde({"facturen_onderhanden", "aantal"}), d.Waarde({"herinneringen", "totaal"})};
  }
  // The manager's view is dropped before the company user's view is made on the same page.
  view_.reset();
  TDashboardTab& k = Maak("klantgebruiker");
  k.Laad();
  EXPECT_EQ(statussen_.back().rfind("Dashboard geladen (", 0), 0u) << statussen_.back();
  for (const auto& [eigen, totaal] : {std::pair(k.Waarde({"facturen_onderhanden", "aantal"}), alle[0]),
                                      std::pair(k.Waarde({"herinneringen", "totaal"}), alle[1])}) {
    // std::stoll is used so that large figures from the service still compare; the user's own
    // figure must be above 0 and below the manager's total.
    EXPECT_GT(std::stoll(eigen), 0);
    EXPECT_LT(std::stoll(eigen), std::stoll(totaal));
  }
}

}  // namespace
