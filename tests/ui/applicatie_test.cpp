// The standard handler: an exception that leaves an event handler reaches the application
// object, is shown with its message, and the program goes on.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTranslator>
#include "qt/lijst_hulp.h"
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "qt/klik.h"
#include "modaal_hulp.h"
#include "tijdelijke_map.h"
#include "uApplicatie.h"
#include "uMakers.h"

namespace {

// Each test in this fixture collects the reported messages instead of showing them.
class ApplicatieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reporter appends every message to meldingen_, so no message box opens and the tests can
    // compare the exact texts.
    zv::seam::ZetFoutMelder([this](const QString& melding) { meldingen_ << melding; });
  }
  // Resetting to nullptr restores the standard reporter, and the ApplicatieStandaard tests below
  // expect a real message box from it.
  void TearDown() override { zv::seam::ZetFoutMelder(nullptr); }

  QStringList meldingen_;
};

// An object whose event handler fails for every event of its own type.
class TFoutObject : public QObject {
 public:
  // The type is registered once per process, so it differs from every built-in event type.
  static inline const QEvent::Type Soort = static_cast<QEvent::Type>(QEvent::registerEventType());
  int ontvangen = 0;

 protected:
  // Only events of type Soort throw; all other events go on to QObject, so the object still
  // handles its usual events.
  bool event(QEvent* event) override {
    if (event->type() != Soort) return QObject::event(event);
    ++ontvangen;
    throw std::runtime_error("Antwoord van de server onleesbaar.");
  }
};

// Both events are queued before delivery, so the second one shows that dispatch carries on after
// the first has thrown.
TEST_F(ApplicatieTest, ExceptionLeavingAnEventHandlerIsShownAndTheNextEventRuns) {
  TFoutObject object;
  QCoreApplication::postEvent(&object, new QEvent(TFoutObject::Soort));
  QCoreApplication::postEvent(&object, new QEvent(TFoutObject::Soort));
  QCoreApplication::sendPostedEvents(&object);
  EXPECT_EQ(object.ontvangen, 2);
  EXPECT_EQ(meldingen_, QStringList({"Antwoord van de server onleesbaar.", "Antwoord van de server onleesbaar."}));
}

TEST_F(ApplicatieTest, ExceptionInATimerHandlerIsShown) {
  QTimer::singleShot(0, [] { throw std::invalid_argument("Alleen https is toegestaan."); });
  // A zero-time timer may need more than one pass of the event loop; the loop stops as soon as a
  // message arrives, after three passes at most.
  for (int i = 0; i < 3 && meldingen_.isEmpty(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(meldingen_, QStringList({"Alleen https is toegestaan."}));
}

// The handlers given to MaakKnop and MaakLijst must hand their exceptions to the reporter like any
// other handler.
TEST_F(ApplicatieTest, HandlersOfTheMakersGoThroughTheStandardHandler) {
  QWidget venster;
  venster.resize(400, 300);
  int klikken = 0;
  QPushButton* knop = MaakKnop(&venster, QStringLiteral("Opslaan"), 10, 10, 90, [&] {
    ++klikken;
    throw std::runtime_error("Opslaan mislukt: geweigerd");
  });
  TLijst* lijst = MaakLijst(&venster, {"id"}, 10, 50, 300, 200, [] { throw std::runtime_error("Laden mislukt"); });
  lijst->ZetRijen({{"1"}});
  venster.show();

  // The second click must still reach the handler. The isDown check below shows that the button
  // was released even though its handler threw.
  KlikOp(knop, QRectF(knop->rect()).center());
  KlikOp(knop, QRectF(knop->rect()).center());
  KlikRij(lijst, 0);

  EXPECT_EQ(klikken, 2);
  EXPECT_FALSE(knop->isDown());
  EXPECT_EQ(meldingen_, QStringList({"Opslaan mislukt: geweigerd", "Opslaan mislukt: geweigerd", "Laden mislukt"}));
}

TEST_F(ApplicatieTest, ExceptionInsideAModalLoopLeavesTheLoopRunning) {
  QDialog venster;
  // The message is written as escaped UTF-8 bytes and must arrive decoded, equal to the literal
  // checked below.
  QTimer::singleShot(0, &venster, [] { throw std::runtime_error("Inloggen mislukt: \xc3\xa9\xc3\xa9n fout"); });
  zv::test::BijModaal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  // exec returning Accepted shows that the modal loop kept running after the exception and handled
  // the hook's accept.
  EXPECT_EQ(venster.exec(), QDialog::Accepted);
  EXPECT_EQ(meldingen_, QStringList({QStringLiteral("Inloggen mislukt: één fout")}));
}

TEST_F(ApplicatieTest, WithoutExceptionNothingIsShown) {
  bool gelopen = false;
  QTimer::singleShot(0, [&] { gelopen = true; });
  // Two passes give the zero-time timer room to fire; the test then checks that it ran and that
  // nothing was reported.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(gelopen);
  EXPECT_TRUE(meldingen_.isEmpty());
}

TEST(ApplicatieStandaard, ErrorBoxCarriesTheMessageAndTheApplicationTitle) {
  QString titel, tekst;
  QMessageBox::Icon icoon = QMessageBox::NoIcon;
  // The hook reads the box and accepts it, so the modal box closes and processEvents can return.
  // ASSERT_NE here only leaves the lambda.
  zv::test::BijModaal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    titel = box->windowTitle();
    tekst = box->text();
    icoon = box->icon();
    box->accept();
  });
  QTimer::singleShot(0, [] { throw std::runtime_error("Onbekende inlogstap: sms"); });
  QCoreApplication::processEvents();
  // Up to five more passes, until the box has been seen.
  for (int i = 0; i < 5 && tekst.isEmpty(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(titel, QStringLiteral("Zalvento client"));
  EXPECT_EQ(tekst, QStringLiteral("Onbekende inlogstap: sms"));
  EXPECT_EQ(icoon, QMessageBox::Critical);
}

TEST(ApplicatieStandaard, ErrorBoxShowsServiceTextLiterally) {
  QString tekst;
  Qt::TextFormat formaat = Qt::AutoText;
  zv::test::BijModaal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    tekst = box->text();
    formaat = box->textFormat();
    box->accept();
  });
  // ToonFout is called directly. The markup must show literally because the box uses plain text,
  // not rich text.
  ToonFout(QStringLiteral("Geen <i>toegang</i>"));
  EXPECT_EQ(tekst, QStringLiteral("Geen <i>toegang</i>"));
  EXPECT_EQ(formaat, Qt::PlainText);
}

// --- Qt's own texts and the interface font -------------------------------------------------

// The application object speaks Dutch in Qt's own texts: the edit fields' context menu and
// the file dialog.
TEST(QtVertaling, EditMenuAndFileDialogSpeakDutch) {
  QLineEdit veld;
  // createStandardContextMenu gives ownership of the menu to the caller, so the unique_ptr deletes
  // it.
  std::unique_ptr<QMenu> menu(veld.createStandardContextMenu());
  QStringList teksten;
  for (const QAction* actie : menu->actions())
    if (!actie->isSeparator()) teksten << actie->text().section(u'\t', 0, 0);
  EXPECT_EQ(teksten, QStringList({"&Ongedaan maken", "Opnie&uw", "Kni&ppen", "&Kopi\u00ebren", "P&lakken",
                                  "Verwijderen", "Alles selecteren"}));

  QFileDialog dialoog;
  // Only the non-native dialog builds these Qt widgets, so the labels can be found by their object
  // names.
  dialoog.setOption(QFileDialog::DontUseNativeDialog);
  const struct {
    const char* label;
    const char* tekst;
  } labels[] = {
      {"lookInLabel", "Zoeken in:"}, {"fileNameLabel", "Bestands&naam:"}, {"fileTypeLabel", "Bestanden van type:"}};
  for (const auto& l : labels) {
    const auto* label = dialoog.findChild<QLabel*>(QString::fromLatin1(l.label));
    ASSERT_NE(label, nullptr) << l.label;
    EXPECT_EQ(label->text(), QString::fromUtf8(l.tekst)) << l.label;
  }
  const auto* knoppen = dialoog.findChild<QDialogButtonBox*>();
  ASSERT_NE(knoppen, nullptr);
  EXPECT_EQ(knoppen->button(QDialogButtonBox::Cancel)->text(), "Annuleren");
  EXPECT_EQ(knoppen->button(QDialogButtonBox::Open)->text(), "&Openen");
  // Switching to save mode replaces the Open button with a Save button.
  dialoog.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(knoppen->button(QDialogButtonBox::Save)->text(), "Op&slaan");
  const auto* model = dialoog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  QStringList koppen;
  for (int kolom = 0; kolom < model->columnCount(); ++kolom)
    koppen << model->headerData(kolom, Qt::Horizontal).toString();
  EXPECT_EQ(koppen, QStringList({"Naam", "Grootte", "Type", "Datum gewijzigd"}));
}

// Qt's translation folder holds the Dutch translation. A folder without it, or with a file
// that is no translation, installs nothing: Qt's texts stay English, as without this loader.
TEST(QtVertaling, LoadsFromTheFolderGivenAndInstallsNothingWithoutIt) {
  QCoreApplication& app = *QCoreApplication::instance();
  // Translators installed as children of the application are removed first. tr then returns the
  // English source, so any installed translation shows as a changed text.
  const QList<QTranslator*> bij_start = app.findChildren<QTranslator*>();
  for (QTranslator* vertaling : bij_start) QCoreApplication::removeTranslator(vertaling);
  ASSERT_EQ(QLineEdit::tr("&Undo"), "&Undo");

  TTijdelijkeMap leeg;
  TTijdelijkeMap kapot;
  QFile onzin(QString::fromStdString(kapot.Tekst() + "/qtbase_nl.qm"));
  ASSERT_TRUE(onzin.open(QIODevice::WriteOnly));
  onzin.write("geen vertaling");
  onzin.close();
  // An empty folder, a folder whose qtbase_nl.qm is no translation, and a path that does not exist
  // must each return false, add no translator and leave the English text.
  for (const std::string& map : {leeg.Tekst(), kapot.Tekst(), leeg.Tekst() + "/bestaat-niet"}) {
    EXPECT_FALSE(LaadQtVertaling(app, QString::fromStdString(map))) << map;
    EXPECT_EQ(app.findChildren<QTranslator*>().size(), bij_start.size()) << map;
    EXPECT_EQ(QLineEdit::tr("&Undo"), "&Undo") << map;
  }

  // The translator loaded from the real folder is not removed here.
  EXPECT_TRUE(LaadQtVertaling(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  EXPECT_EQ(QLineEdit::tr("&Undo"), "&Ongedaan maken");
  // The translators removed at the start are installed again, so the tests that follow see the
  // same state.
  for (QTranslator* vertaling : bij_start) QCoreApplication::installTranslator(vertaling);
}

// The interface font is the design's "Segoe UI" at 9 points: the real one where it is
// installed, else Liberation Sans, which has nearly its metrics.
TEST(OntwerpLetter, SegoeUiIsTheInterfaceFontWithLiberationSansStandingIn) {
  // family() is the family that was asked for; QFontInfo gives the family actually resolved, which
  // depends on the fonts installed.
  const QFont letter = QApplication::font();
  EXPECT_EQ(letter.family(), "Segoe UI");
  EXPECT_EQ(letter.pointSize(), 9);
  const bool echt = QFontDatabase::families().contains("Segoe UI");
  const QString verwacht = echt ? QStringLiteral("Segoe UI") : QStringLiteral("Liberation Sans");
  EXPECT_EQ(QFontInfo(letter).family(), verwacht);
  // A bold, larger variant and the font of a fresh line edit must resolve to the same family.
  QFont vet("Segoe UI", 11);
  vet.setBold(true);
  EXPECT_EQ(QFontInfo(vet).family(), verwacht);
  EXPECT_EQ(QFontInfo(QLineEdit().font()).family(), verwacht);
}

}  // namespace
