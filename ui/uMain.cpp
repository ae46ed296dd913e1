/*
 * Runs the main window's whole life: the constructor reads the workplace registration and the
 * stored theme, builds the menus, header, status line and log, and then waits. The first
 * activation or show queues EersteActivatie, which runs the login step and closes the window when
 * it fails. A completed login loads the texts, takes a theme sent with the login, runs the
 * workplace registration and update check, and then BouwTabs builds the tab panel and every view
 * over the one session, orders them by role and loads each one. Logging out clears the session,
 * frees the views and returns to the small log layout before it offers a new login.
 */
#include "uMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>
#include <algorithm>
#include <functional>

#include "uAiTab.h"
#include "uAnker.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uBeheer.h"
#include "uDashboard.h"
#include "uDossier.h"
#include "uInzage.h"
#include "uInstellingen.h"
#include "uJson.h"
#include "uLogin.h"
#include "uQtTekst.h"
#include "uRapport.h"
#include "uRapportage.h"
#include "uRollen.h"
#include "uSplash.h"
#include "uTekstHulp.h"
#include "uTekstenTab.h"
#include "uTeksten.h"
#include "uThema.h"
#include "uUpdate.h"
#include "uVersie.h"
#include "uWerkplek.h"

namespace {

// Logged out, the window is 720 by 520 and shows only the log. It grows to 960 by 760 once the
// views are built, which is also its new minimum, and SloopTabs brings it back.
constexpr QSize kUitgelogdMaat(720, 520);
constexpr QSize kIngelogdMaat(960, 760);

// A menu item whose handler runs under the standard error handling: an exception never
// unwinds through QAction or QMenu.
QAction* MaakItem(QMenu* menu, const QString& caption, QObject* context, const std::function<void(QAction*)>& handler) {
  QAction* item = menu->addAction(caption);
  // item is captured so the handler receives the action that fired. Because this is the context
  // object, the connection ends when the window is destroyed.
  QObject::connect(item, &QAction::triggered, context, [item, handler] { MetFoutafhandeling([&] { handler(item); }); });
  return item;
}

}  // namespace

std::string KlantSuffix(const std::string& klantNaam) {
  // A name of only spaces yields no suffix; any other name is appended as given, untrimmed.
  if (zv::detail::Trim(klantNaam).empty()) return {};
  return ", klant: " + klantNaam;
}

QPoint zv::detail::PlekBinnenScherm(const QRect& raam, const QRect& vlak) {
  // A window that already lies fully inside the area keeps its place.
  if (vlak.contains(raam)) return raam.topLeft();
  // Per axis: an area left of 0 and width 1920 with a window 960 wide gives 0 + 480 = 480. An area
  // 1040 high with a window 1100 high gives 0 + max(0, -30) = 0, so the top edge sits on the
  // area's edge.
  const auto midden = [](int begin, int ruimte, int maat) { return begin + std::max(0, (ruimte - maat) / 2); };
  return {midden(vlak.left(), vlak.width(), raam.width()), midden(vlak.top(), vlak.height(), raam.height())};
}

THoofdForm::THoofdForm(QWidget* owner)
    : QMainWindow(owner), FInloggenDialoog(&InloggenDialoog), FApi(std::make_unique<TZvApi>()) {
  std::string clientId;
  std::string secret;
  // Only a registration that could be read is handed to the session.
  if (LeesWerkplek(clientId, secret)) FApi->ZetWerkplek(clientId, secret);
  FThema = ThemaIndex(LeesInstelling("weergave", "thema", ""));
  // Compact is on only when the stored value is exactly "1", which matches what CompactKlik
  // writes.
  FCompact = LeesInstelling("weergave", "compact", "0") == "1";
  // BouwUi must come first: ThemaToepassen and WerkMenusBij dereference the menu items it creates.
  BouwUi();
  ThemaToepassen();
  WerkMenusBij();
  Status("Klaar - log in om te beginnen.");
}

THoofdForm::~THoofdForm() {
  // The panel goes before the window's own destruction starts, so no signal of a tab sheet
  // can reach a view or this window while they are half destroyed.
  SluitTabWissel();
  // The views were handed FBeheer's tab widget when they were built, so they go before FBeheer is
  // deleted.
  FDossier.reset();
  FInzage.reset();
  FAi.reset();
  FTeksten.reset();
  FRapport.reset();
  FRapportage.reset();
  FDashboard.reset();
  delete FBeheer;
  FBeheer = nullptr;
}

// --- building ---------------------------------------------------------------------------

void THoofdForm::BouwUi() {
  setWindowTitle(QString("Zalvento - desktopclient ") + ProgramVersie);
  // The window starts at the logged-out size and is centred by moving its centre onto the centre
  // of the screen's available area.
  resize(kUitgelogdMaat);
  setMinimumSize(kUitgelogdMaat);
  if (const QScreen* scherm = screen()) move(scherm->availableGeometry().center() - rect().center());

  FMenu = menuBar();
  BouwMenus();

  FClient = new QWidget(this);
  setCentralWidget(FClient);
  // ClientMaat subtracts the menu bar's height, so FMenu must be set by this point.
  const QSize clientMaat = ClientMaat();
  FClient->resize(clientMaat);

  MaakKopBalk(FKop, FClient, clientMaat.width());
  ZetTitel("Inloggen");

  // Plain text (service texts reach the status line), cut short with the whole as tooltip.
  FStatusLabel = new TTekstLabel(FClient, true);
  FStatusLabel->setGeometry(16, 56, 680, 18);

  FLog = new QPlainTextEdit(FClient);
  // The log and the tab panel share one rectangle, and only one of them is shown at a time. The
  // panel stays hidden until a login completes.
  FLog->setGeometry(16, 80, 680, 412);
  FLog->setReadOnly(true);
  FLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  FLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Veranker(FLog, AlleAnkers, clientMaat);

  FTabPaneel = new QWidget(FClient);
  FTabPaneel->setGeometry(16, 80, 680, 412);
  FTabPaneel->hide();
}

void THoofdForm::BouwMenus() {
  QMenu* account = FMenu->addMenu("&Account");
  // Both items are kept so that WerkMenusBij can show exactly one of them.
  FInloggenItem = MaakItem(account, "&Inloggen...", this, [this](QAction*) { InloggenKlik(); });
  FUitloggenItem = MaakItem(account, "&Uitloggen", this, [this](QAction*) { UitloggenKlik(); });
  account->addSeparator();
  MaakItem(account, "A&fsluiten", this, [this](QAction*) { AfsluitenKlik(); });

  // The four menus fill FTabMenus, and WerkMenusBij walks them to enable each tab item.
  FTabMenus[0] = MaakMenu("&DebiteurenBeheer", {"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers",
                                                "Klantreacties", "Openstaand", "AI-assistent"});
  FTabMenus[1] = MaakMenu("&Administratie", {"Import", "Bank", "Klantenbestand"});
  FTabMenus[2] = MaakMenu("&Rapportage", {"Rapportage", "Dashboard"});
  FTabMenus[3] = MaakMenu("&Beheer", {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"});
  FTabMenus[3]->addSeparator();
  // This item is made without a status tip, so WerkMenusBij never disables it.
  MaakItem(FTabMenus[3], "&Werkplekregistratie wissen...", this, [this](QAction*) { WerkplekWissenKlik(); });

  QMenu* weergave = FMenu->addMenu("&Weergave");
  // The group makes the checkable theme items exclusive. Each item stores its index into Themas as
  // data, which ThemaKlik reads back.
  auto* groep = new QActionGroup(this);
  for (std::size_t i = 0; i < Themas.size(); ++i) {
    QAction* item = MaakItem(weergave, Q(Themas[i].Naam), this, [this](QAction* gekozen) { ThemaKlik(gekozen); });
    item->setCheckable(true);
    item->setData(static_cast<int>(i));
    groep->addAction(item);
    FThemaItems[i] = item;
  }
  weergave->addSeparator();
  FCompactItem = MaakItem(weergave, "&Compacte weergave", this, [this](QAction*) { CompactKlik(); });
  FCompactItem->setCheckable(true);

  QMenu* help = FMenu->addMenu("&Help");
  MaakItem(help, "Zalvento &online", this, [this](QAction*) { OnlineKlik(); });
  MaakItem(help, "&Over Zalvento...", this, [this](QAction*) { OverKlik(); });
}

QMenu* THoofdForm::MaakMenu(const QString& caption, const std::vector<const char*>& namen) {
  QMenu* kop = FMenu->addMenu(caption);
  for (const char* naam : namen) {
    QAction* item = MaakItem(kop, QString::fromUtf8(naam), this, [this](QAction* tabItem) { MenuTabKlik(tabItem); });
    // The hint carries the tab name; items without one are no tab items.
    item->setStatusTip(QString::fromUtf8(naam));
  }
  return kop;
}

// --- login cycle ------------------------------------------------------------------------

bool THoofdForm::event(QEvent* gebeurtenis) {
  // The first show counts as well: without a window manager no window is ever activated.
  const bool eerste = gebeurtenis->type() == QEvent::WindowActivate || gebeurtenis->type() == QEvent::Show;
  // Clearing the flag before queuing means a later activation or show never queues a second login.
  if (eerste && FActivatieGehaakt) {
    FActivatieGehaakt = false;
    // Run after the event has been handled, outside the window system's event.
    QMetaObject::invokeMethod(
        this, [this] { MetFoutafhandeling([this] { EersteActivatie(); }); }, Qt::QueuedConnection);
  }
  return QMainWindow::event(gebeurtenis);
}

void THoofdForm::closeEvent(QCloseEvent* gebeurtenis) {
  // Closing is always accepted, and Gesloten tells listeners the program's life is over.
  gebeurtenis->accept();
  emit Gesloten();
}

void THoofdForm::EersteActivatie() {
  // The flag is cleared here as well, so a direct call stops any later activation from queuing
  // another login.
  FActivatieGehaakt = false;
  Inloggen();
  // A cancelled or failed first login ends the program.
  if (!FIngelogd) close();
}

void THoofdForm::Inloggen() {
  // By default FInloggenDialoog is InloggenDialoog; true means a login step completed.
  if (FInloggenDialoog(*FApi)) {
    FIngelogd = true;
    Log("Ingelogd als " + FApi->Gebruiker() + " (rol: " + FApi->Rol() + ")" + KlantSuffix(FApi->KlantNaam()));
    Status("Ingelogd als " + FApi->Gebruiker() + ".");
    LaadTeksten(*FApi);
    // A theme sent with the login overrides the stored one for this run; it is not written to the
    // settings here.
    if (const std::string thema = LoginThema(); !thema.empty()) FThema = ThemaIndex(thema);
    WerkplekRegistratie();
    ControleerUpdate(this, FApi->ServerUrl());
    BouwTabs();
    ThemaToepassen();
  } else {
    Status("Niet ingelogd.");
  }
  // Runs on both outcomes, so the menus always follow the session's state.
  WerkMenusBij();
}

void THoofdForm::InloggenKlik() { Inloggen(); }

void THoofdForm::UitloggenKlik() {
  // The session is cleared first so that WerkMenusBij sees it as logged out. If the login offered
  // at the end is declined, the window stays open and logged out, unlike the first activation.
  FApi->WisSessie();
  FIngelogd = false;
  SloopTabs();
  Log("Uitgelogd - alle gegevens zijn uit de applicatie gewist.");
  Status("Uitgelogd.");
  ZetTitel("Uitgelogd");
  WerkMenusBij();
  Inloggen();
}

void THoofdForm::AfsluitenKlik() { close(); }

void THoofdForm::OverKlik() { ToonOver(nullptr); }

void THoofdForm::OnlineKlik() { OpenLink(QString::fromLatin1(WebAppAdres)); }

// --- work views -------------------------------------------------------------------------

QSize THoofdForm::ClientMaat() const { return {width(), height() - FMenu->sizeHint().height()}; }

// Null while no views exist; callers check for this.
QTabWidget* THoofdForm::Tabbladen() const { return FBeheer ? FBeheer->FTabbladen : nullptr; }

void THoofdForm::BouwTabs() {
  // Views are built only once per login. A repeated call keeps them, refreshes the title and runs
  // the first loads again.
  if (!FBeheer) {
    resize(kIngelogdMaat);
    setMinimumSize(kIngelogdMaat);
    HoudOpScherm();
    FLog->hide();
    const QSize clientMaat = ClientMaat();
    // The panel keeps margins of 16 at the sides, 80 at the top and 16 at the bottom. For example,
    // with a 24-pixel menu bar the client is 960 by 736, so the panel is 928 by 640 at (16, 80).
    FTabPaneel->setGeometry(16, 80, clientMaat.width() - 32, clientMaat.height() - 96);
    Veranker(FTabPaneel, AlleAnkers, clientMaat);
    FTabPaneel->show();

    const TStatusCallback status = [this](const TStatusBron& sender) { TabStatus(sender); };
    FBeheer = new TBeheerPaneel(FTabPaneel, *FApi, status);
    FBeheer->show();  // a child added to a host that is already shown stays hidden until shown
    // Each view is built on FBeheer's tab widget, so FBeheer must exist first.
    FDossier = std::make_unique<TDossierTabs>(Tabbladen(), *FApi, status);
    FInzage = std::make_unique<TInzageTabs>(Tabbladen(), *FApi, status);
    FAi = std::make_unique<TAiTab>(Tabbladen(), *FApi, status);
    FTeksten = std::make_unique<TTekstenTab>(Tabbladen(), *FApi, status);
    FRapport = std::make_unique<TRapportTabs>(Tabbladen(), *FApi, status);
    FRapportage = std::make_unique<TRapportageTab>(Tabbladen(), *FApi, status);
    FDashboard = std::make_unique<TDashboardTab>(Tabbladen(), *FApi, status);

    // Tabs are ordered using MagTab as the role test before the first tab is chosen.
    OrdenTabs();
    KiesEersteToegestaneTab();
    // The handle is kept so SluitTabWissel can cut the connection. The explicit TabGewisseld call
    // below sets the title for the first tab.
    FTabWissel = connect(Tabbladen(), &QTabWidget::currentChanged, this, &THoofdForm::TabGewisseld);
  }
  TabGewisseld();
  // A first load that ends in an exception (an unreadable reply, say) shows the error box;
  // the later views still load and the login sequence goes on.
  const std::function<void()> eersteLadingen[] = {
      [this] { FBeheer->LaadAlles(); },
      [this] { FDossier->LaadAlles(); },
      [this] { FInzage->LaadAlles(); },
      [this] { FAi->Activeer(); },
      [this] { if (MagTab("Teksten")) FTeksten->Activeer(); },
      [this] { FRapport->LaadAlles(); },
      [this] { FRapportage->Laad(); },
      [this] { FDashboard->Laad(); },
  };
  for (const auto& laad : eersteLadingen) MetFoutafhandeling(laad);
}

// Growing to the right and the bottom can take the window's lower part, with the buttons of
// the views, off the screen.
void THoofdForm::HoudOpScherm() {
  const QScreen* scherm = screen();
  // Without a screen, the window is left where it is.
  if (!scherm) return;
  const QRect raam = frameGeometry();
  const QPoint plek = zv::detail::PlekBinnenScherm(raam, scherm->availableGeometry());
  if (plek != raam.topLeft()) move(plek);
}

// A role never starts on a page it may not see; with no page allowed the page control shows nothing.
void THoofdForm::KiesEersteToegestaneTab() {
  QTabWidget* tabs = Tabbladen();
  if (tabs->count() > 0) {
    tabs->setCurrentIndex(0);
  } else {
    tabs->hide();
  }
}

void THoofdForm::SluitTabWissel() {
  // Disconnecting an empty handle does nothing, so this is harmless when it runs twice: from
  // SloopTabs and again from the destructor.
  disconnect(FTabWissel);
  FTabWissel = {};
}

void THoofdForm::SloopTabs() {
  // While logged out there are no views, so there is nothing to tear down.
  if (!FBeheer) return;
  SluitTabWissel();
  // The tab signal is cut first, then the views are freed in the reverse of their creation order,
  // the texts are released, and FBeheer goes last because the views were handed its tab widget.
  FDashboard.reset();
  FRapportage.reset();
  FRapport.reset();
  FTeksten.reset();
  FAi.reset();
  FInzage.reset();
  FDossier.reset();
  VrijTeksten();
  delete FBeheer;
  FBeheer = nullptr;
  FTabPaneel->hide();
  FLog->show();
  // The minimum is lowered before the resize; otherwise the larger logged-in minimum would clamp
  // the shrink.
  setMinimumSize(kUitgelogdMaat);
  resize(kUitgelogdMaat);
}

void THoofdForm::TabStatus(const TStatusBron& sender) {
  // A view's status text goes both to the status line and to the log.
  Status(sender.StatusTekst());
  Log(sender.StatusTekst());
}

void THoofdForm::TabGewisseld() {
  const QTabWidget* tabs = Tabbladen();
  // Without a tab widget or a current tab (index -1), the title stays as it is.
  if (!tabs || tabs->currentIndex() < 0) return;
  ZetTitel(tabs->tabText(tabs->currentIndex()).toStdString());
}

void THoofdForm::MenuTabKlik(QAction* sender) {
  // The status tip holds the tab name that MaakMenu gave it.
  const QString naam = sender->statusTip();
  QTabWidget* tabs = Tabbladen();
  if (!tabs) {
    Status("Log eerst in (Account, Inloggen) om " + naam.toStdString() + " te openen.");
    return;
  }
  // When no tab carries the name, the click does nothing.
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) == naam) {
      tabs->setCurrentIndex(i);
      TabGewisseld();
      return;
    }
  }
}

// --- role rules -------------------------------------------------------------------------

bool THoofdForm::MagTab(const std::string& tab) const {
  // Permission depends on both the user's role and the customer role reported by the session.
  return zv::detail::MagTabVoorRol(FApi->Rol(), FApi->KlantRol(), tab);
}

void THoofdForm::OrdenTabs() {
  if (QTabWidget* tabs = Tabbladen()) {
    zv::detail::OrdenTabbladen(*tabs, [this](const std::string& tab) { return MagTab(tab); });
  }
}

void THoofdForm::WerkMenusBij() {
  const bool ingelogd = FApi->IsIngelogd();
  FInloggenItem->setVisible(!ingelogd);
  FUitloggenItem->setVisible(ingelogd);
  for (QMenu* kop : FTabMenus) {
    for (QAction* item : kop->actions()) {
      // Items without a status tip, such as separators and the workplace item, keep their state.
      if (item->statusTip().isEmpty()) continue;
      item->setEnabled(ingelogd && MagTab(item->statusTip().toStdString()));
    }
  }
  if (FKop.GebruikerLabel) {
    // Shown as "[user, role]" while logged in and cleared on logout.
    FKop.GebruikerLabel->setText(ingelogd ? Q("[" + FApi->Gebruiker() + ", " + FApi->Rol() + "]") : QString());
  }
}

// --- title, status line, log, theme ----------------------------------------------------

void THoofdForm::ZetTitel(const std::string& tekst) { FKop.TitelLabel->setText(Q(tekst)); }

void THoofdForm::Status(const std::string& tekst) { FStatusLabel->ZetTekst(tekst); }

void THoofdForm::Log(const std::string& tekst) {
  // Each line is prefixed with the time as HH:mm:ss and two spaces.
  FLog->appendPlainText(QTime::currentTime().toString("HH:mm:ss") + "  " + Q(tekst));
  // The newest line is in view, also when the lines before it were written while the log was hidden.
  FLog->verticalScrollBar()->setValue(FLog->verticalScrollBar()->maximum());
}

void THoofdForm::ThemaToepassen() {
  for (std::size_t i = 0; i < FThemaItems.size(); ++i) {
    // Empty slots are skipped; only the item whose index equals FThema is checked.
    if (FThemaItems[i]) FThemaItems[i]->setChecked(static_cast<int>(i) == FThema);
  }
  FCompactItem->setChecked(FCompact);
  PasThemaToe(this, FThema, FCompact);
}

void THoofdForm::ThemaKlik(QAction* sender) {
  FThema = sender->data().toInt();
  ThemaToepassen();
  const TThema& thema = Themas[static_cast<std::size_t>(FThema)];
  // The theme is stored locally by its key before the server is asked to save it.
  SchrijfInstelling("weergave", "thema", thema.Sleutel);
  if (FApi->IsIngelogd()) {
    try {
      // For a key x the body is {"thema":"x"}, with the key JSON-escaped.
      FApi->Post("thema_save", "{\"thema\":\"" + JsonEscape(thema.Sleutel) + "\"}");
    } catch (const std::exception&) {
      // The theme is applied and stored locally all the same.
    }
  }
  Status("Weergave: " + thema.Naam + ".");
}

void THoofdForm::CompactKlik() {
  // The value is written as "1" or "0", which the constructor reads back.
  FCompact = !FCompact;
  ThemaToepassen();
  SchrijfInstelling("weergave", "compact", FCompact ? "1" : "0");
}
