// The standard handler: an exception that leaves an event handler reaches the application
// object, is shown with its message, and the program goes on.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include "qt/lijst_hulp.h"
#include <QTimer>
#include <stdexcept>

#include "qt/klik.h"
#include "modaal_hulp.h"
#include "uApplicatie.h"
#include "uMakers.h"

namespace {

class ApplicatieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::seam::ZetFoutMelder([this](const QString& melding) { meldingen_ << melding; });
  }
  void TearDown() override { zv::seam::ZetFoutMelder(nullptr); }

  QStringList meldingen_;
};

// An object whose event handler fails for every event of its own type.
class TFoutObject : public QObject {
 public:
  static inline const QEvent::Type Soort = static_cast<QEvent::Type>(QEvent::registerEventType());
  int ontvangen = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != Soort) return QObject::event(event);
    ++ontvangen;
    throw std::runtime_error("Antwoord van de server onleesbaar.");
  }
};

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
  for (int i = 0; i < 3 && meldingen_.isEmpty(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(meldingen_, QStringList({"Alleen https is toegestaan."}));
}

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

  KlikOp(knop, QRectF(knop->rect()).center());
  KlikOp(knop, QRectF(knop->rect()).center());
  KlikRij(lijst, 0);

  EXPECT_EQ(klikken, 2);
  EXPECT_FALSE(knop->isDown());
  EXPECT_EQ(meldingen_, QStringList({"Opslaan mislukt: geweigerd", "Opslaan mislukt: geweigerd", "Laden mislukt"}));
}

TEST_F(ApplicatieTest, ExceptionInsideAModalLoopLeavesTheLoopRunning) {
  QDialog venster;
  QTimer::singleShot(0, &venster, [] { throw std::runtime_error("Inloggen mislukt: \xc3\xa9\xc3\xa9n fout"); });
  zv::test::BijModaal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  EXPECT_EQ(venster.exec(), QDialog::Accepted);
  EXPECT_EQ(meldingen_, QStringList({QStringLiteral("Inloggen mislukt: één fout")}));
}

TEST_F(ApplicatieTest, WithoutExceptionNothingIsShown) {
  bool gelopen = false;
  QTimer::singleShot(0, [&] { gelopen = true; });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(gelopen);
  EXPECT_TRUE(meldingen_.isEmpty());
}

TEST(ApplicatieStandaard, ErrorBoxCarriesTheMessageAndTheApplicationTitle) {
  QString titel, tekst;
  QMessageBox::Icon icoon = QMessageBox::NoIcon;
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
  ToonFout(QStringLiteral("Geen <i>toegang</i>"));
  EXPECT_EQ(tekst, QStringLiteral("Geen <i>toegang</i>"));
  EXPECT_EQ(formaat, Qt::PlainText);
}

}  // namespace
