// The standard handler: an exception that leaves an event handler reaches the application
// object, is shown with its message, and the program goes on.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "modaal_hulp.h"
#include "uApplicatie.h"

namespace {

class ApplicatieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::seam::ZetFoutMelder([this](const QString& melding) { meldingen_ << melding; });
  }
  void TearDown() override { zv::seam::ZetFoutMelder(nullptr); }

  QStringList meldingen_;
};

void Klik(QWidget* knop) {
  const QPointF midden = QRectF(knop->rect()).center();
  QMouseEvent in(QEvent::MouseButtonPress, midden, knop->mapToGlobal(midden), Qt::LeftButton, Qt::LeftButton,
                 Qt::NoModifier);
  QApplication::sendEvent(knop, &in);
  QMouseEvent uit(QEvent::MouseButtonRelease, midden, knop->mapToGlobal(midden), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
  QApplication::sendEvent(knop, &uit);
}

TEST_F(ApplicatieTest, ExceptionInClickHandlerIsShownAndTheButtonStillWorks) {
  QPushButton knop(QStringLiteral("Opslaan"));
  knop.resize(90, 25);
  int klikken = 0;
  QObject::connect(&knop, &QPushButton::clicked, [&] {
    ++klikken;
    throw std::runtime_error("Verbindingsfout: geweigerd");
  });
  knop.show();

  Klik(&knop);
  Klik(&knop);

  EXPECT_EQ(klikken, 2);
  EXPECT_EQ(meldingen_, QStringList({"Verbindingsfout: geweigerd", "Verbindingsfout: geweigerd"}));
  EXPECT_FALSE(knop.isDown());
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

}  // namespace

// This test needs the client's own application object in place of the plain one.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TZvApplicatie app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
