// The about box: its controls, the ways to close it, and the link to the web application.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "qt/klik.h"
#include "modaal_hulp.h"
#include "uKleur.h"
#include "uSplash.h"
#include "uThema.h"
#include "uVersie.h"

// Takes the place of the desktop's browser for https addresses.
class TBrowser : public QObject {
  Q_OBJECT

 public:
  // Routes each QDesktopServices::openUrl call for the https scheme to the Open slot, named by
  // string, so no real browser starts.
  TBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
  // Removes the route, so later tests fall back to the desktop's own handler.
  ~TBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

  // Every address handed over, in order; tests check both the count and the value.
  QList<QUrl> geopend;

 public slots:
  void Open(const QUrl& adres) { geopend << adres; }
};

namespace {

// Searches all descendants and returns the first label whose text matches exactly, or nullptr when
// none does.
QLabel* LabelMet(QWidget* venster, const QString& tekst) {
  for (QLabel* l : venster->findChildren<QLabel*>())
    if (l->text() == tekst) return l;
  return nullptr;
}

TEST(Splash, WindowAndControls) {
  TSplashForm venster;
  EXPECT_EQ(venster.windowTitle(), QStringLiteral("Over Zalvento"));
  EXPECT_EQ(venster.size(), QSize(440, 300));
  // Equal minimum and maximum sizes mean the box cannot be resized.
  EXPECT_EQ(venster.minimumSize(), venster.maximumSize());

  // QLabel derives from QFrame, so this takes the first direct frame-type child, which must be the
  // banner across the top 112 pixels.
  auto* banner = venster.findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->geometry(), QRect(0, 0, 440, 112));

  QLabel* versie = LabelMet(&venster, QStringLiteral("Versie 2.4"));
  ASSERT_NE(versie, nullptr);
  EXPECT_EQ(versie->geometry(), QRect(24, 132, 400, 22));
  EXPECT_EQ(versie->font().family(), QStringLiteral("Segoe UI"));
  EXPECT_EQ(versie->font().pointSize(), 12);
  EXPECT_TRUE(versie->font().bold());

  QLabel* uitleg = LabelMet(&venster, QStringLiteral("Beheer uw debiteuren ook online in de webversie:"));
  ASSERT_NE(uitleg, nullptr);
  EXPECT_EQ(uitleg->geometry(), QRect(24, 166, 400, 20));
  EXPECT_EQ(uitleg->font().pointSize(), 10);

  QLabel* link = LabelMet(&venster, QString::fromLatin1(WebAppAdres));
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(QString::fromLatin1(WebAppAdres).startsWith(QStringLiteral("https://")));
  EXPECT_EQ(link->geometry(), QRect(24, 188, 300, 20));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->font().pointSize(), 10);
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(KleurWaarde(link->palette().color(QPalette::Active, QPalette::WindowText)), 0xB56F1Au);

  auto* ok = venster.findChild<QPushButton*>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->geometry(), QRect(326, 258, 90, 30));
  EXPECT_TRUE(ok->isDefault());
}

TEST(Splash, ClosesWithEnterEscapeTheButtonAndTheCloseBox) {
  struct TGeval {
    const char* naam;
    std::function<void(QWidget*)> actie;
  };
  const TGeval gevallen[] = {
      {"Enter", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Return); }},
      {"Escape", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Escape); }},
      {"OK", [](QWidget* w) { w->findChild<QPushButton*>()->click(); }},
      {"sluitknop", [](QWidget* w) { w->close(); }},
  };
  // Each way of closing runs inside the modal box from the BijModaal callback while ToonOver
  // blocks; gezien proves the box that opened was the about form.
  for (const TGeval& g : gevallen) {
    bool gezien = false;
    zv::test::BijModaal([&](QWidget* w) {
      gezien = qobject_cast<TSplashForm*>(w) != nullptr;
      g.actie(w);
    });
    ToonOver();  // returns only once the box is closed
    EXPECT_TRUE(gezien) << g.naam;
    // No modal widget may be left behind after any of the four ways of closing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << g.naam;
  }
}

TEST(Splash, OkButtonIsTheActiveControl) {
  bool open = true;
  zv::test::BijModaal([&](QWidget* w) {
    EXPECT_EQ(w->focusWidget(), w->findChild<QPushButton*>());
    zv::test::DrukToets(w, Qt::Key_Return);
    // Read right after the key press, so false shows that Return closes the box at once through
    // the focused default button.
    open = w->isVisible();
  });
  ToonOver();
  EXPECT_FALSE(open);
}

TEST(Splash, LinkOpensTheWebApplicationAndLeavesTheBoxOpen) {
  TBrowser browser;
  TSplashForm venster;
  venster.show();
  // Clicks inside the link label; the TBrowser handler must receive the exact address, once.
  KlikOp(LabelMet(&venster, QString::fromLatin1(WebAppAdres)), QPointF(5, 5));
  ASSERT_EQ(browser.geopend.size(), 1);
  EXPECT_EQ(browser.geopend[0], QUrl(QString::fromLatin1(WebAppAdres)));
  EXPECT_TRUE(venster.isVisible());
}

TEST(Splash, OpenLinkHandsOverTheWholeAddressAsOneUrl) {
  TBrowser browser;
  // The address holds &, $( ) and a fragment; it must reach the handler as one parsed URL, with
  // the fragment kept out of query().
  OpenLink(QStringLiteral("https://voorbeeld.nl/pad?a=1&b=$(id)#x"));
  ASSERT_EQ(browser.geopend.size(), 1);
  EXPECT_EQ(browser.geopend[0].host(), QStringLiteral("voorbeeld.nl"));
  EXPECT_EQ(browser.geopend[0].query(), QStringLiteral("a=1&b=$(id)"));
}

TEST(Splash, LooksTheSameUnderEveryTheme) {
  QWidget hoofd;
  // The theme is applied to a separate main widget before each form is built, index 0 serving as
  // the standard theme.
  PasThemaToe(&hoofd, ThemaIndex("donker"), false);
  TSplashForm donker;
  PasThemaToe(&hoofd, 0, false);
  TSplashForm standaard;
  donker.show();
  standaard.show();
  // Identical pixels under both themes show that the about box takes none of the theme's colours
  // or fonts.
  EXPECT_EQ(donker.grab().toImage(), standaard.grab().toImage());
}

}  // namespace

#include "splash_test.moc"
