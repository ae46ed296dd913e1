// Themes: the table lookups, the colour arithmetic, the colour pass over real widgets and
// the zebra rows as they are painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "contrast_hulp.h"
#include "uApi.h"
#include "uLijst.h"
#include "uLogin.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uThema.h"
#include "uWerkKit.h"
#include "werkmappen.h"

namespace {

using zv::test::Contrast;
using zv::test::KaderContrast;
using zv::test::PlekIn;

// Each helper reads one palette role back as a TKleur, so the expectations below can be written as
// bbggrr numbers; the two text helpers name the Active group explicitly, so the value does not
// depend on whether the widget has focus.
TKleur Achtergrond(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Window)); }
TKleur Veld(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Base)); }
TKleur VeldTekst(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Active, QPalette::Text)); }
TKleur Tekst(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Active, QPalette::WindowText)); }

// The palette is copied, changed and set back as a whole. This gives the label its own WindowText
// before any theme runs, which lets the dark-theme test check that the colour pass leaves such a
// label as it is.
void ZetTekstKleur(QWidget* w, TKleur kleur) {
  QPalette palet = w->palette();
  palet.setColor(QPalette::WindowText, Kleur(kleur));
  w->setPalette(palet);
}

class ThemaTest : public ::testing::Test {
 protected:
  // The current theme and the compact flag are global (HuidigThema and IsCompact read them with no
  // widget), and zebra rows take their colours from the current theme when painted. Applying theme
  // 0, non-compact, to a throwaway widget resets both, so no test inherits a dark theme or small
  // list fonts.
  void TearDown() override {
    QWidget leeg;
    PasThemaToe(&leeg, 0, false);
  }
};

// The table order is the index that ThemaIndex returns and PasThemaToe takes, and its colours are
// bbggrr values like every TKleur.
TEST(ThemaTabel, KeysNamesAndColoursOfTheFiveThemes) {
  ASSERT_EQ(Themas.size(), 5u);
  EXPECT_EQ(Themas[0].Naam, "Standaard (licht groen)");
  EXPECT_EQ(Themas[3].Sleutel, "donker");
  EXPECT_EQ(Themas[3].LabelTekst, 0xD2CDC8u);
  EXPECT_EQ(Themas[4].LabelTekst, 0x00FFFFu);
  EXPECT_EQ(Themas[2].Achtergrond, 0xF7ECDEu);
}

// The match is exact: no trimming and no case folding. Any key not in the table, such as "Blauw",
// " blauw" or "groen", falls back to index 0.
TEST(ThemaTabel, ThemaIndexMatchesKeysExactly) {
  const std::vector<std::pair<std::string, int>> gevallen = {
      {"", 0}, {"contrast-licht", 1}, {"blauw", 2}, {"donker", 3}, {"contrast-donker", 4},
      {"Blauw", 0}, {" blauw", 0}, {"blauw ", 0}, {"groen", 0}};
  for (const auto& [sleutel, index] : gevallen) EXPECT_EQ(ThemaIndex(sleutel), index) << '"' << sleutel << '"';
}

// TKleur keeps red in the low byte. For example, 0x5C6F0F gives red 0x0F, green 0x6F and blue
// 0x5C. The HSV case shows that KleurWaarde works from the colour's RGB value whatever spec the
// QColor was built with.
TEST(ThemaKleuren, BbggrrValuesConvertBothWays) {
  EXPECT_EQ(Kleur(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(Kleur(0x5C6F0F), QColor(0x0F, 0x6F, 0x5C));
  EXPECT_EQ(KleurWaarde(QColor(0x1A, 0x6F, 0xB5)), 0xB56F1Au);
  EXPECT_EQ(KleurWaarde(QColor::fromHsv(120, 255, 255)), 0x00FF00u);
}

// The expected tints are in table order. The standard and dark entries match what the tagged tab
// sheets show in the widget tests.
TEST(ThemaKleuren, TabbladKleurOfEachBackground) {
  const TKleur verwacht[] = {0xD3DED6, 0xEDEDED, 0xE3DACF, 0x282622, 0x000000};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TabbladKleur(Themas[i].Achtergrond), verwacht[i]) << Themas[i].Naam;
}

// MengKleur(a, b, p) moves a towards b by p percent: 0 gives a and 100 gives b. Each channel is
// computed on its own and truncated, so 50 percent of 0xFF from 0x00 gives 0x7F (127.5 cut to
// 127), with no carry into the other bytes.
TEST(ThemaKleuren, MengKleurWeightsTheSecondColour) {
  EXPECT_EQ(MengKleur(0x102030, 0xF0E0D0, 0), 0x102030u);
  EXPECT_EQ(MengKleur(0x102030, 0xF0E0D0, 100), 0xF0E0D0u);
  EXPECT_EQ(MengKleur(0x000000, 0x0000FF, 50), 0x00007Fu);  // truncated, channels apart
  // Field mixed 45 percent towards background is the odd zebra row. The values for themes 0 and 3
  // are the second-row colours the zebra tests read from the screen.
  const TKleur oneven[] = {0xF2F8F4, 0xFFFFFF, 0xFBF6F0, 0x262420, 0x000000};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(MengKleur(Themas[i].Veld, Themas[i].Achtergrond, 45), oneven[i]) << Themas[i].Naam;
}

// Indices 9 and -1 both fall back to theme 0, and the window gets that theme's background
// 0xE3F1E7. The compact flag still follows the argument each time, so a bad index does not drop
// it.
TEST_F(ThemaTest, OutOfRangeIndexGivesTheStandardThemeAndKeepsTheFlag) {
  QDialog venster;
  PasThemaToe(&venster, 9, true);
  EXPECT_EQ(HuidigThema(), 0);
  EXPECT_TRUE(IsCompact());
  EXPECT_EQ(Achtergrond(&venster), 0xE3F1E7u);
  PasThemaToe(&venster, -1, false);
  EXPECT_EQ(HuidigThema(), 0);
  EXPECT_FALSE(IsCompact());
  PasThemaToe(&venster, 3, false);
  EXPECT_EQ(HuidigThema(), 3);
  EXPECT_EQ(Achtergrond(&venster), 0x2D2925u);
}

// A window with one control of every kind the colour pass tells apart.
struct TVenster {
  // Members are initialised in declaration order, so the dialog must come first: every control
  // below takes it, or a child of it, as parent and is deleted with it.
  QDialog venster;
  QLabel* label = new QLabel(QStringLiteral("Naam"), &venster);
  QLabel* foutLabel = new QLabel(QStringLiteral("Fout"), &venster);
  QCheckBox* vinkje = new QCheckBox(QStringLiteral("Onthouden"), &venster);
  QPushButton* knop = new QPushButton(QStringLiteral("OK"), &venster);
  QLineEdit* invoer = new QLineEdit(&venster);
  QPlainTextEdit* memo = new QPlainTextEdit(&venster);
  QListWidget* keuzelijst = new QListWidget(&venster);
  QTreeWidget* lijst = new QTreeWidget(&venster);
  QFrame* paneel = new QFrame(&venster);
  QLabel* paneelLabel = new QLabel(QStringLiteral("Op paneel"), paneel);
  QTabWidget* tabs = new QTabWidget(paneel);
  // The two sheets start without a parent; addTab in the constructor gives them to the tab widget,
  // which then owns them.
  QWidget* blad0 = new QWidget;
  QWidget* blad1 = new QWidget;
  QLabel* bladLabel = new QLabel(QStringLiteral("Op tabblad"), blad1);
  TMerkBalk balk;
  // The banner and the header bar are the brand bars the brand test checks against MerkKleur.
  QFrame* banner = MaakMerkPaneel(&venster, 440);

  TVenster() {
    ZetTekstKleur(foutLabel, 0x0000FF);
    tabs->addTab(blad0, QStringLiteral("Algemeen"));
    tabs->addTab(blad1, QStringLiteral("Debiteuren"));
    // Only the tagged sheet gets the tab tint; blad0 stays untagged so both cases are in one
    // window.
    blad1->setProperty(TagEigenschap, 1);
    venster.resize(720, 520);
    MaakKopBalk(balk, &venster, 720);
    balk.TitelLabel->setText(QStringLiteral("Debiteuren"));
  }
};

TEST_F(ThemaTest, DarkThemeColoursEachKindOfControlByItsRule) {
  TVenster v;
  // The button colours are read before the pass, so the test can prove that the pass leaves push
  // buttons alone.
  const QColor knopVoor = v.knop->palette().color(QPalette::Button);
  const QColor knopTekstVoor = v.knop->palette().color(QPalette::ButtonText);
  PasThemaToe(&v.venster, ThemaIndex("donker"), false);

  EXPECT_EQ(Achtergrond(&v.venster), 0x2D2925u);
  EXPECT_EQ(Tekst(v.label), 0xD2CDC8u);
  // The label whose text colour was set beforehand keeps its red, while plain labels and the check
  // box take the theme's label colour.
  EXPECT_EQ(Tekst(v.foutLabel), 0x0000FFu);
  EXPECT_EQ(Tekst(v.vinkje), 0xD2CDC8u);
  EXPECT_EQ(v.knop->palette().color(QPalette::Button), knopVoor);
  EXPECT_EQ(v.knop->palette().color(QPalette::ButtonText), knopTekstVoor);
  // Single-line edits, memos and both list kinds are all treated as fields: Base and Text become
  // the theme's field colours.
  for (QWidget* veld : {static_cast<QWidget*>(v.invoer), static_cast<QWidget*>(v.memo),
                        static_cast<QWidget*>(v.keuzelijst), static_cast<QWidget*>(v.lijst)}) {
    EXPECT_EQ(Veld(veld), 0x22201Cu) << veld->metaObject()->className();
    EXPECT_EQ(VeldTekst(veld), 0xEBE8E6u) << veld->metaObject()->className();
  }
  EXPECT_EQ(Achtergrond(v.paneel), 0x2D2925u);
  // The panel must fill its background, or its new Window colour would never be painted.
  EXPECT_TRUE(v.paneel->autoFillBackground());
  EXPECT_EQ(Tekst(v.paneelLabel), 0xD2CDC8u);
  EXPECT_EQ(Achtergrond(v.blad0), 0x2D2925u);
  // Only the tagged sheet gets TabbladKleur of the dark background (0x282622); the untagged sheet
  // keeps the window colour.
  EXPECT_EQ(Achtergrond(v.blad1), 0x282622u);
  EXPECT_EQ(Tekst(v.bladLabel), 0xD2CDC8u);
}

// The luminance of a colour, 0..255.
int Helderheid(const QColor& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }

// A fresh main window is built per theme, so each capture starts from toolkit defaults plus that
// one theme.
TEST_F(ThemaTest, MenuBarCaptionsStayReadableUnderEveryTheme) {
  for (int index = 0; index < static_cast<int>(Themas.size()); ++index) {
    SCOPED_TRACE(Themas[index].Naam);
    QMainWindow venster;
    venster.setCentralWidget(new QWidget);
    QMenuBar* balk = venster.menuBar();
    for (const char* kop : {"&Account", "&Weergave", "&Help"}) balk->addMenu(QString::fromUtf8(kop));
    venster.resize(400, 200);
    PasThemaToe(&venster, index, false);
    venster.show();
    const QImage beeld = balk->grab().toImage();
    // The bar's own background, and the strongest contrast any pixel of the captions makes with it.
    const QColor achtergrond = beeld.pixelColor(beeld.width() - 2, beeld.height() / 2);
    // The background is sampled two pixels in from the right edge at mid-height, which the three
    // short captions do not reach at width 400. The loop keeps the largest luminance difference of
    // any pixel, so one caption pixel at least 100 away from the background is enough.
    int contrast = 0;
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x)
        contrast = std::max(contrast, std::abs(Helderheid(beeld.pixelColor(x, y)) - Helderheid(achtergrond)));
    EXPECT_GE(contrast, 100);
  }
}

// A combo shows its closed box with the Button roles, so the theme has to put the field colours
// there too, and on the popup view, not just on Base and Text.
TEST_F(ThemaTest, CombosTakeTheFieldColours) {
  QDialog venster;
  auto* keuze = new QComboBox(&venster);
  keuze->addItems({QStringLiteral("gebruiker"), QStringLiteral("beheerder")});
  PasThemaToe(&venster, ThemaIndex("contrast-donker"), false);
  const TThema& thema = Themas[4];
  EXPECT_EQ(KleurWaarde(keuze->palette().color(QPalette::Button)), thema.Veld);
  EXPECT_EQ(KleurWaarde(keuze->palette().color(QPalette::Active, QPalette::ButtonText)), thema.VeldTekst);
  EXPECT_EQ(Veld(keuze), thema.Veld);
  EXPECT_EQ(Veld(keuze->view()), thema.Veld);
  EXPECT_EQ(VeldTekst(keuze->view()), thema.VeldTekst);
  // As drawn: the closed combo shows its text in the field text colour on the field colour.
  // Bold strokes cover whole pixels in any interface font, so the colour itself shows.
  QFont vet = keuze->font();
  // Bold text makes sure some glyph pixels carry the exact text colour rather than an antialiased
  // blend.
  vet.setBold(true);
  keuze->setFont(vet);
  venster.resize(200, 60);
  keuze->setGeometry(10, 10, 160, 24);
  venster.show();
  const QImage beeld = keuze->grab().toImage();
  bool veldTekst = false;
  // Only the left half is searched, where the text sits, away from the drop-down arrow; the loops
  // stop at the first pixel that exactly equals the field text colour.
  for (int y = 0; y < beeld.height() && !veldTekst; ++y)
    for (int x = 0; x < beeld.width() / 2 && !veldTekst; ++x)
      veldTekst = KleurWaarde(beeld.pixelColor(x, y)) == thema.VeldTekst;
  EXPECT_TRUE(veldTekst);
}

// Under the standard theme the tagged sheet gets 0xD3DED6, the tint of 0xE3F1E7, while the
// untagged sheet keeps the window background.
TEST_F(ThemaTest, StandardThemeTintsOnlyTabSheetsTaggedOne) {
  TVenster v;
  PasThemaToe(&v.venster, 0, false);
  EXPECT_EQ(Achtergrond(v.blad1), 0xD3DED6u);
  EXPECT_EQ(Achtergrond(v.blad0), 0xE3F1E7u);
}

TEST_F(ThemaTest, BrandBarsKeepTheirLookUnderEveryTheme) {
  TVenster v;
  // All five themes are applied one after another to the same window, so a brand bar would also
  // fail if an earlier theme left colours behind.
  for (int i = 0; i < 5; ++i) {
    PasThemaToe(&v.venster, i, false);
    for (QFrame* merk : {v.banner, v.balk.Paneel}) {
      EXPECT_EQ(Achtergrond(merk), MerkKleur) << Themas[i].Naam;
      // Labels without text are skipped, since only the colour of readable text is checked.
      for (QLabel* label : merk->findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
          EXPECT_EQ(Tekst(label), 0xFFFFFFu) << Themas[i].Naam;
        }
    }
    EXPECT_EQ(Tekst(v.balk.TitelLabel), 0xFFFFFFu);
  }
}

// The edit's font is set to 14 points first, so a compact pass that touched more than list fonts
// would show up.
TEST_F(ThemaTest, CompactSetsListFontsOnlyAndSwitchesBack) {
  TVenster v;
  QFont groot = v.invoer->font();
  groot.setPointSize(14);
  v.invoer->setFont(groot);
  PasThemaToe(&v.venster, 0, true);
  EXPECT_EQ(v.lijst->font().pointSize(), 8);
  EXPECT_EQ(v.invoer->font().pointSize(), 14);
  PasThemaToe(&v.venster, 0, false);
  // Switching compact off sets the list back to 9 points, not to whatever it had before; the edit
  // stays at 14 both times.
  EXPECT_EQ(v.lijst->font().pointSize(), 9);
  EXPECT_EQ(v.invoer->font().pointSize(), 14);
}

// Going from contrast-dark to theme 2 must rewrite every role: the label text, the list's field
// colour and the window background (which matches Themas[2].Achtergrond) all show light values,
// with nothing left over from the dark theme.
TEST_F(ThemaTest, SwitchingBackRestoresTheLightColours) {
  TVenster v;
  PasThemaToe(&v.venster, 4, false);
  EXPECT_EQ(Tekst(v.label), 0x00FFFFu);
  PasThemaToe(&v.venster, 2, false);
  EXPECT_EQ(Tekst(v.label), 0x5A3C28u);
  EXPECT_EQ(Veld(v.lijst), 0xFFFFFFu);
  EXPECT_EQ(Achtergrond(v.venster.window()), 0xF7ECDEu);
}

// A window with every kind of field, straight on the window and on a marked tab sheet.
struct TVeldenVenster {
  QDialog venster;
  QTabWidget* tabs = new QTabWidget(&venster);
  QWidget* blad = new QWidget;
  std::vector<QWidget*> velden;

  TVeldenVenster() {
    venster.resize(700, 420);
    // The order of the fields matters below. Index 0 is the edit sampled after the loop, index 2
    // is the combo that gets an item, and indices 3 and 4 have no maker, so they are placed by
    // hand.
    velden = {MaakVeld(&venster, 20, 20, 200, 24), MaakMemo(&venster, 20, 60, 200, 80, false),
              MaakKeuze(&venster, 20, 160, 200, 24, nullptr), new QListWidget(&venster),
              new QSpinBox(&venster), MaakLijst(&venster, {"id", "naam"}, 240, 20, 200, 120, nullptr)};
    velden[3]->setGeometry(20, 200, 200, 80);
    velden[4]->setGeometry(20, 300, 100, 24);
    static_cast<QComboBox*>(velden[2])->addItem(QStringLiteral("gebruiker"));
    tabs->setGeometry(240, 160, 440, 240);
    blad->setProperty(TagEigenschap, 1);
    tabs->addTab(blad, QStringLiteral("Debiteuren"));
    // The two fields on the tagged sheet are checked against the tinted background, not the window
    // colour.
    velden.push_back(MaakVeld(blad, 20, 20, 200, 24));
    velden.push_back(MaakMemo(blad, 20, 60, 200, 80, true));
  }
};

TEST_F(ThemaTest, FieldFramesStandOutFromTheirSurroundingsUnderEveryTheme) {
  for (int index = 0; index < static_cast<int>(Themas.size()); ++index) {
    const TThema& thema = Themas[index];
    TVeldenVenster v;
    PasThemaToe(&v.venster, index, false);
    v.venster.show();
    // The dialog is shown and grabbed once. Each field's rectangle from PlekIn is then used to
    // measure its frame in that one picture with KaderContrast, which must reach at least 3.0.
    const QImage beeld = v.venster.grab().toImage();
    for (QWidget* veld : v.velden) {
      SCOPED_TRACE(thema.Naam + " " + veld->metaObject()->className());
      const QRect plek = PlekIn(veld, &v.venster);
      EXPECT_GE(KaderContrast(beeld, plek), 3.0);
      // The field itself keeps the theme's colours.
      EXPECT_EQ(Veld(veld), thema.Veld);
      EXPECT_EQ(VeldTekst(veld), thema.VeldTekst);
    }
    // Inside the frame an empty edit shows the field colour.
    const QRect invoer = PlekIn(v.velden[0], &v.venster);
    // Four pixels in from the right edge at mid-height lies inside the frame and past any text, so
    // an empty edit must show exactly the field colour there.
    EXPECT_EQ(KleurWaarde(beeld.pixelColor(invoer.right() - 4, invoer.center().y())), thema.Veld) << thema.Naam;
  }
}

// The login dialog is not themed: whatever theme is current, its code boxes keep the toolkit's
// field colour and the toolkit's frame, which stays visible against the dialog and the box.
// The login dialog is not themed: whatever theme is current, its fields keep the toolkit's
// colours, and every one of them (the code boxes too) shows a frame that stands out.
TEST_F(ThemaTest, LoginFieldsKeepTheToolkitColoursAndAVisibleFrame) {
  TWerkMappen mappen("ZalventoClient");
  TZvApi sessie;
  // The toolkit's field colour is read before any theme is applied, as the reference for the login
  // edits.
  const QColor veld = QApplication::palette().color(QPalette::Base);
  for (int index = 0; index < static_cast<int>(Themas.size()); ++index) {
    QWidget hoofd;
    // The theme is applied to another widget, so the only link to the login form is the global
    // current theme.
    PasThemaToe(&hoofd, index, false);
    TLoginForm form(sessie);
    form.show();
    // Each panel is looked up by object name and made visible with ToonPaneel before its own
    // capture; a missing name stops the test at once.
    for (const char* paneelNaam : {"FInlogPaneel", "FInstellingenPaneel", "FMfaPaneel", "FVergetenPaneel"}) {
      auto* paneel = form.findChild<QWidget*>(paneelNaam);
      ASSERT_NE(paneel, nullptr) << paneelNaam;
      form.ToonPaneel(paneel);
      const QImage beeld = form.grab().toImage();
      const auto velden = paneel->findChildren<QLineEdit*>();
      // The panel must have at least one edit, so the checks below cannot pass on an empty list.
      ASSERT_FALSE(velden.isEmpty()) << paneelNaam;
      for (const QLineEdit* invoer : velden) {
        SCOPED_TRACE(Themas[index].Naam + " " + paneelNaam + " " + invoer->objectName().toStdString());
        const QRect plek = PlekIn(invoer, &form);
        // Four pixels in from the left edge at mid-height is inside the frame, before any text.
        EXPECT_EQ(beeld.pixelColor(plek.left() + 4, plek.center().y()), veld);
        EXPECT_GE(KaderContrast(beeld, plek), 3.0);
      }
    }
  }
}

// Zebra rows as painted: the colour in the middle of each row, right of its text.
class ZebraTest : public ThemaTest {
 protected:
  // There is one column of 150 pixels and no root decoration, so x = 140 lies inside the column,
  // right of the one-letter texts. ZetZebra installs the row painter on the list.
  ZebraTest() {
    lijst.setColumnCount(1);
    lijst.header()->resizeSection(0, 150);
    lijst.setRootIsDecorated(false);
    lijst.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const char* naam : {"a", "b", "c"}) new QTreeWidgetItem(&lijst, QStringList{naam});
    lijst.resize(200, 150);
    ZetZebra(&lijst);
  }

  // Each row is read at its vertical centre from one capture of the viewport, so the result lists
  // the painted colour of rows 0, 1 and 2.
  std::vector<TKleur> RijKleuren() {
    const QImage beeld = lijst.viewport()->grab().toImage();
    std::vector<TKleur> kleuren;
    for (int i = 0; i < lijst.topLevelItemCount(); ++i) {
      const QRect rij = lijst.visualItemRect(lijst.topLevelItem(i));
      kleuren.push_back(KleurWaarde(beeld.pixelColor(140, rij.center().y())));
    }
    return kleuren;
  }

  QTreeWidget lijst;
};

TEST_F(ZebraTest, AlternatingRowsUnderTheStandardTheme) {
  PasThemaToe(&lijst, 0, false);
  // The rows alternate, and the second row shows theme 0's odd-row mix of field and background at
  // 45 percent.
  EXPECT_EQ(RijKleuren(), (std::vector<TKleur>{0xFFFFFF, 0xF2F8F4, 0xFFFFFF}));
}

TEST_F(ZebraTest, RowsFollowTheThemeCurrentWhenTheyAreDrawn) {
  PasThemaToe(&lijst, 0, false);
  QWidget anderVenster;
  PasThemaToe(&anderVenster, 3, false);  // the list itself is not recoloured
  // The list still has theme 0's palette, yet it paints the dark theme's field colour and dark
  // odd-row mix. This shows the painter reads the current theme at paint time.
  EXPECT_EQ(RijKleuren(), (std::vector<TKleur>{0x22201C, 0x262420, 0x22201C}));
}

TEST_F(ZebraTest, SelectedRowKeepsTheSelectionColour) {
  PasThemaToe(&lijst, 0, false);
  lijst.topLevelItem(1)->setSelected(true);
  const std::vector<TKleur> kleuren = RijKleuren();
  EXPECT_EQ(kleuren[0], 0xFFFFFFu);
  // The selected middle row shows the list's Active Highlight instead of its zebra colour; its
  // neighbours keep theirs.
  EXPECT_EQ(kleuren[1], KleurWaarde(lijst.palette().color(QPalette::Active, QPalette::Highlight)));
  EXPECT_NE(kleuren[1], 0xF2F8F4u);
  EXPECT_EQ(kleuren[2], 0xFFFFFFu);
}

TEST_F(ZebraTest, AllListsShareOnePainter) {
  QTreeWidget andere;
  ZetZebra(&andere);
  // ZetZebra gives both lists the very same delegate object, a TZebraTekenaar.
  ASSERT_NE(dynamic_cast<TZebraTekenaar*>(lijst.itemDelegate()), nullptr);
  EXPECT_EQ(andere.itemDelegate(), lijst.itemDelegate());
}

}  // namespace
