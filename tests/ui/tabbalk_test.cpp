// The tab bar of the logged-in main window, per role, on the offscreen platform: every tab
// the role may see is reachable on the bar in the fixed order, the bar scrolls without gaps
// after any tab change, and a tab the role may not see cannot be reached at all.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "hoofd_opzet.h"
#include "uBeheer.h"
#include "uLijst.h"
#include "uRollen.h"

namespace {

struct TRol {
  const char* naam;  // of the picture
  std::string rol, klantRol;
};

const TRol kRollen[] = {
    {"beheerder", "beheerder", ""},
    {"manager", "manager", ""},
    {"klantbeheerder", "klant", "beheerder"},
    {"klantgebruiker", "klant", "gebruiker"},
};

QStringList Captions(const QTabWidget& tabs) {
  QStringList uit;
  for (int i = 0; i < tabs.count(); ++i) uit << tabs.tabText(i);
  return uit;
}

std::string Tekst(const QStringList& captions) { return captions.join(", ").toStdString(); }

int Index(const QTabWidget& tabs, const QString& caption) { return static_cast<int>(Captions(tabs).indexOf(caption)); }

QToolButton* ScrollKnop(const QTabBar& balk, const char* naam) { return balk.findChild<QToolButton*>(naam); }

bool Bruikbaar(const QToolButton* knop) { return !knop->isHidden() && knop->isEnabled(); }

// The part of the bar where tabs can be seen: the bar without the scroll buttons it shows.
QRect ZichtbareStrook(const QTabBar& balk) {
  QRect strook = balk.rect();
  for (const char* naam : {"ScrollLeftButton", "ScrollRightButton"}) {
    const QToolButton* knop = ScrollKnop(balk, naam);
    if (!knop || knop->isHidden()) continue;
    const QRect plek = knop->geometry();
    if (plek.center().x() > strook.center().x())
      strook.setRight(std::min(strook.right(), plek.left() - 1));
    else
      strook.setLeft(std::max(strook.left(), plek.right() + 1));
  }
  return strook;
}

class TabBalk : public THoofdOpzet {
 protected:
  // Logs in as the role with the window shown, so that the bar is laid out as on screen.
  QTabWidget& LogIn(const TRol& rol) {
    LoginAls(rol.rol, rol.klantRol);
    THoofdForm& form = Maak();
    form.show();
    form.Inloggen();
    Verwerk();
    return *form.FBeheer->FTabbladen;
  }

  static void Verwerk() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  static void Kies(QTabWidget& tabs, int index) {
    tabs.setCurrentIndex(index);
    Verwerk();
  }

  // The allowed captions in the fixed order.
  static QStringList Toegestaan(const TRol& rol) {
    QStringList uit;
    for (const char* tab : TabVolgorde)
      if (zv::detail::MagTabVoorRol(rol.rol, rol.klantRol, tab)) uit << tab;
    return uit;
  }

  // What must hold after every tab change: the current tab lies wholly in the strip, the
  // strip's left edge is covered by a tab (no empty strip), and a scroll button is enabled
  // exactly while tabs lie beyond its edge.
  static void ControleerBalk(const QTabWidget& tabs, const std::string& wanneer) {
    SCOPED_TRACE(wanneer);
    const QTabBar& balk = *tabs.tabBar();
    const QRect strook = ZichtbareStrook(balk);
    const QRect huidig = balk.tabRect(tabs.currentIndex());
    EXPECT_GE(huidig.left(), strook.left()) << tabs.tabText(tabs.currentIndex()).toStdString();
    EXPECT_LE(huidig.right(), strook.right()) << tabs.tabText(tabs.currentIndex()).toStdString();
    bool linksGedekt = false;
    bool voorbijRechts = false;
    bool voorbijLinks = false;
    for (int i = 0; i < balk.count(); ++i) {
      if (!balk.isTabVisible(i)) continue;
      const QRect tab = balk.tabRect(i);
      linksGedekt = linksGedekt || (tab.left() <= strook.left() && tab.right() >= strook.left());
      voorbijRechts = voorbijRechts || tab.right() > strook.right();
      voorbijLinks = voorbijLinks || tab.left() < strook.left();
    }
    EXPECT_TRUE(linksGedekt) << "empty strip at the left; first tab at x " << balk.tabRect(0).left();
    const QToolButton* rechts = ScrollKnop(balk, "ScrollRightButton");
    const QToolButton* links = ScrollKnop(balk, "ScrollLeftButton");
    ASSERT_TRUE(rechts && links);
    EXPECT_EQ(Bruikbaar(rechts), voorbijRechts);
    EXPECT_EQ(Bruikbaar(links), voorbijLinks);
  }
};

}  // namespace

TEST_F(TabBalk, ElkToegestaanTabbladStaatInDeVasteVolgordeOpDeBalk) {
  for (const TRol& rol : kRollen) {
    SCOPED_TRACE(rol.naam);
    QTabWidget& tabs = LogIn(rol);
    const QStringList toegestaan = Toegestaan(rol);
    EXPECT_EQ(Tekst(Captions(tabs)), Tekst(toegestaan));
    EXPECT_EQ(tabs.currentIndex(), 0);
    ControleerBalk(tabs, "after login");
    // Right after login the bar does not show everything: the right scroll button leads on.
    const QRect strook = ZichtbareStrook(*tabs.tabBar());
    ASSERT_GT(tabs.tabBar()->tabRect(Index(tabs, toegestaan.last())).right(), strook.right())
        << "all tabs fit; nothing tested";

    for (const QString& tab : toegestaan) {
      Kies(tabs, Index(tabs, tab));
      ControleerBalk(tabs, "forwards to " + tab.toStdString());
    }
    for (const QString& tab : toegestaan.mid(0, toegestaan.size() - 1)) {
      Kies(tabs, Index(tabs, toegestaan.last()));
      Kies(tabs, Index(tabs, tab));
      ControleerBalk(tabs, "from the last tab back to " + tab.toStdString());
    }
    form_.reset();
  }
}

// The scroll buttons move the tabs while there is something to scroll to, also after a
// round trip to the last tab.
TEST_F(TabBalk, ScrollKnoppenVerschuivenDeTabs) {
  for (const TRol& rol : kRollen) {
    SCOPED_TRACE(rol.naam);
    QTabWidget& tabs = LogIn(rol);
    QTabBar& balk = *tabs.tabBar();
    const int laatste = Index(tabs, Toegestaan(rol).last());
    Kies(tabs, laatste);
    Kies(tabs, 0);
    QToolButton* rechts = ScrollKnop(balk, "ScrollRightButton");
    ASSERT_NE(rechts, nullptr);
    int klikken = 0;
    while (Bruikbaar(rechts) && klikken < tabs.count()) {
      const int voor = balk.tabRect(0).left();
      rechts->click();
      Verwerk();
      EXPECT_LT(balk.tabRect(0).left(), voor) << "click " << klikken;
      ++klikken;
    }
    EXPECT_GT(klikken, 0);
    // Scrolled to the end: the last tab is in view.
    EXPECT_LE(balk.tabRect(laatste).right(), ZichtbareStrook(balk).right());
    QToolButton* links = ScrollKnop(balk, "ScrollLeftButton");
    while (Bruikbaar(links) && klikken > -tabs.count()) {
      links->click();
      Verwerk();
      --klikken;
    }
    EXPECT_EQ(balk.tabRect(0).left(), ZichtbareStrook(balk).left());
    form_.reset();
  }
}

// A tab the role may not see is on no bar and no menu leads to it; its sheet still belongs
// to the page control and goes with it at logout.
TEST_F(TabBalk, VerbodenTabbladIsOnbereikbaarEnGaatMeeBijUitloggen) {
  const TRol& rol = kRollen[3];
  QTabWidget& tabs = LogIn(rol);
  THoofdForm& form = *form_;
  for (const char* tab : {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"}) {
    SCOPED_TRACE(tab);
    EXPECT_FALSE(Captions(tabs).contains(tab));
    QAction item(tab);
    item.setStatusTip(tab);
    Kies(tabs, 2);
    form.MenuTabKlik(&item);
    EXPECT_EQ(tabs.currentIndex(), 2);
  }
  const QPointer<QWidget> instellingen = form.FBeheer->FInstellingLijst;
  ASSERT_FALSE(instellingen.isNull());
  EXPECT_TRUE(tabs.isAncestorOf(instellingen));
  EXPECT_FALSE(instellingen->isVisible());
  inloggen_ = false;
  form.UitloggenKlik();
  EXPECT_TRUE(instellingen.isNull());
}

// Logging in again with another role builds the bar anew for that role.
TEST_F(TabBalk, NieuweLoginMetEenAndereRolGeeftDieRolZijnTabs) {
  QTabWidget& eerste = LogIn(kRollen[3]);
  EXPECT_EQ(Tekst(Captions(eerste)), Tekst(Toegestaan(kRollen[3])));
  for (const TRol* rol : {&kRollen[0], &kRollen[1], &kRollen[2]}) {
    SCOPED_TRACE(rol->naam);
    LoginAls(rol->rol, rol->klantRol);
    form_->UitloggenKlik();
    Verwerk();
    const QTabWidget& tabs = *form_->FBeheer->FTabbladen;
    EXPECT_EQ(Tekst(Captions(tabs)), Tekst(Toegestaan(*rol)));
    ControleerBalk(tabs, "after the new login");
  }
}

// Pictures of the bar per role, for a reviewer: <build>/afbeeldingen/tabbalk-<rol>.png right
// after login and tabbalk-<rol>-eind.png with the last tab chosen.
TEST_F(TabBalk, AfbeeldingPerRol) {
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  for (const TRol& rol : kRollen) {
    QTabWidget& tabs = LogIn(rol);
    for (const char* achtervoegsel : {"", "-eind"}) {
      if (*achtervoegsel) Kies(tabs, tabs.count() - 1);
      const QImage beeld = tabs.grab(QRect(0, 0, tabs.width(), tabs.tabBar()->height() + 40)).toImage();
      const QString pad = map + QStringLiteral("/tabbalk-%1%2.png").arg(rol.naam, achtervoegsel);
      EXPECT_TRUE(beeld.save(pad)) << pad.toStdString();
    }
    form_.reset();
  }
}
