#include "uMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTime>

#include "uAnker.h"
#include "uApi.h"
#include "uBeheer.h"
#include "uInstellingen.h"
#include "uJson.h"
#include "uLogin.h"
#include "uRapport.h"
#include "uRollen.h"
#include "uSplash.h"
#include "uTekstHulp.h"
#include "uTeksten.h"
#include "uThema.h"
#include "uUpdate.h"
#include "uVersie.h"
#include "uWerkplek.h"

namespace {

constexpr QSize kUitgelogdMaat(720, 520);
constexpr QSize kIngelogdMaat(960, 760);

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string KlantSuffix(const std::string& klantNaam) {
  if (zv::detail::Trim(klantNaam).empty()) return {};
  return ", klant: " + klantNaam;
}

THoofdForm::THoofdForm(QWidget* owner)
    : QMainWindow(owner), FInloggenDialoog(&InloggenDialoog), FApi(std::make_unique<TZvApi>()) {
  std::string clientId;
  std::string secret;
  if (LeesWerkplek(clientId, secret)) FApi->ZetWerkplek(clientId, secret);
  FThema = ThemaIndex(LeesInstelling("weergave", "thema", ""));
  FCompact = LeesInstelling("weergave", "compact", "0") == "1";
  BouwUi();
  ThemaToepassen();
  WerkMenusBij();
  Status("Klaar - log in om te beginnen.");
}

THoofdForm::~THoofdForm() {
  // The panel goes before the window's own destruction starts, so no signal of a tab sheet
  // can reach a view or this window while they are half destroyed.
  SluitTabWissel();
  FRapport.reset();
  delete FBeheer;
  FBeheer = nullptr;
}

// --- building ---------------------------------------------------------------------------

void THoofdForm::BouwUi() {
  setWindowTitle(QString("Zalvento - desktopclient ") + ProgramVersie);
  resize(kUitgelogdMaat);
  setMinimumSize(kUitgelogdMaat);
  if (const QScreen* scherm = screen()) move(scherm->availableGeometry().center() - rect().center());

  FMenu = menuBar();
  BouwMenus();

  FClient = new QWidget(this);
  setCentralWidget(FClient);
  const QSize clientMaat = ClientMaat();
  FClient->resize(clientMaat);

  MaakKopBalk(FKop, FClient, clientMaat.width());
  ZetTitel("Inloggen");

  FStatusLabel = new QLabel(FClient);
  FStatusLabel->setGeometry(16, 56, 680, 18);

  FLog = new QPlainTextEdit(FClient);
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
  FInloggenItem = account->addAction("&Inloggen...", this, &THoofdForm::InloggenKlik);
  FUitloggenItem = account->addAction("&Uitloggen", this, &THoofdForm::UitloggenKlik);
  account->addSeparator();
  account->addAction("A&fsluiten", this, &THoofdForm::AfsluitenKlik);

  FTabMenus[0] = MaakMenu("&DebiteurenBeheer", {"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers",
                                                "Klantreacties", "Openstaand", "AI-assistent"});
  FTabMenus[1] = MaakMenu("&Administratie", {"Import", "Bank", "Klantenbestand"});
  FTabMenus[2] = MaakMenu("&Rapportage", {"Rapportage", "Dashboard"});
  FTabMenus[3] = MaakMenu("&Beheer", {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"});
  FTabMenus[3]->addSeparator();
  FTabMenus[3]->addAction("&Werkplekregistratie wissen...", this, &THoofdForm::WerkplekWissenKlik);

  QMenu* weergave = FMenu->addMenu("&Weergave");
  auto* groep = new QActionGroup(this);
  for (std::size_t i = 0; i < Themas.size(); ++i) {
    QAction* item = weergave->addAction(Q(Themas[i].Naam));
    item->setCheckable(true);
    item->setData(static_cast<int>(i));
    groep->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { ThemaKlik(item); });
    FThemaItems[i] = item;
  }
  weergave->addSeparator();
  FCompactItem = weergave->addAction("&Compacte weergave", this, &THoofdForm::CompactKlik);
  FCompactItem->setCheckable(true);

  QMenu* help = FMenu->addMenu("&Help");
  help->addAction("Zalvento &online", this, &THoofdForm::OnlineKlik);
  help->addAction("&Over Zalvento...", this, &THoofdForm::OverKlik);
}

QMenu* THoofdForm::MaakMenu(const QString& caption, const std::vector<const char*>& namen) {
  QMenu* kop = FMenu->addMenu(caption);
  for (const char* naam : namen) {
    QAction* item = kop->addAction(QString::fromUtf8(naam));
    // The hint carries the tab name; items without one are no tab items.
    item->setStatusTip(QString::fromUtf8(naam));
    connect(item, &QAction::triggered, this, [this, item] { MenuTabKlik(item); });
  }
  return kop;
}

// --- login cycle ------------------------------------------------------------------------

bool THoofdForm::event(QEvent* gebeurtenis) {
  if (gebeurtenis->type() == QEvent::WindowActivate && FActivatieGehaakt) {
    FActivatieGehaakt = false;
    // Run after the activation has been handled, outside the window system's event.
    QMetaObject::invokeMethod(this, &THoofdForm::EersteActivatie, Qt::QueuedConnection);
  }
  return QMainWindow::event(gebeurtenis);
}

void THoofdForm::closeEvent(QCloseEvent* gebeurtenis) {
  gebeurtenis->accept();
  emit Gesloten();
}

void THoofdForm::EersteActivatie() {
  FActivatieGehaakt = false;
  Inloggen();
  if (!FIngelogd) close();
}

void THoofdForm::Inloggen() {
  if (FInloggenDialoog(*FApi)) {
    FIngelogd = true;
    Log("Ingelogd als " + FApi->Gebruiker() + " (rol: " + FApi->Rol() + ")" + KlantSuffix(FApi->KlantNaam()));
    Status("Ingelogd als " + FApi->Gebruiker() + ".");
    LaadTeksten(*FApi);
    if (const std::string thema = LoginThema(); !thema.empty()) FThema = ThemaIndex(thema);
    WerkplekRegistratie();
    ControleerUpdate(this, FApi->ServerUrl());
    BouwTabs();
    ThemaToepassen();
  } else {
    Status("Niet ingelogd.");
  }
  WerkMenusBij();
}

void THoofdForm::InloggenKlik() { Inloggen(); }

void THoofdForm::UitloggenKlik() {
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

QTabWidget* THoofdForm::Tabbladen() const { return FBeheer ? FBeheer->FTabbladen : nullptr; }

void THoofdForm::BouwTabs() {
  if (!FBeheer) {
    resize(kIngelogdMaat);
    setMinimumSize(kIngelogdMaat);
    FLog->hide();
    const QSize clientMaat = ClientMaat();
    FTabPaneel->setGeometry(16, 80, clientMaat.width() - 32, clientMaat.height() - 96);
    Veranker(FTabPaneel, AlleAnkers, clientMaat);
    FTabPaneel->show();

    const TStatusCallback status = [this](const TStatusBron& sender) { TabStatus(sender); };
    FBeheer = new TBeheerPaneel(FTabPaneel, *FApi, status);
    FBeheer->show();  // a child added to a host that is already shown stays hidden until shown
    FRapport = std::make_unique<TRapportTabs>(Tabbladen(), *FApi, status);

    OrdenTabs();
    Tabbladen()->setCurrentIndex(0);
    FTabWissel = connect(Tabbladen(), &QTabWidget::currentChanged, this, &THoofdForm::TabGewisseld);
  }
  TabGewisseld();
  FBeheer->LaadAlles();
  FRapport->LaadAlles();
}

void THoofdForm::SluitTabWissel() {
  disconnect(FTabWissel);
  FTabWissel = {};
}

void THoofdForm::SloopTabs() {
  if (!FBeheer) return;
  SluitTabWissel();
  FRapport.reset();
  VrijTeksten();
  delete FBeheer;
  FBeheer = nullptr;
  FTabPaneel->hide();
  FLog->show();
  setMinimumSize(kUitgelogdMaat);
  resize(kUitgelogdMaat);
}

void THoofdForm::TabStatus(const TStatusBron& sender) {
  Status(sender.StatusTekst());
  Log(sender.StatusTekst());
}

void THoofdForm::TabGewisseld() {
  const QTabWidget* tabs = Tabbladen();
  if (!tabs || tabs->currentIndex() < 0) return;
  ZetTitel(tabs->tabText(tabs->currentIndex()).toStdString());
}

void THoofdForm::MenuTabKlik(QAction* sender) {
  const QString naam = sender->statusTip();
  QTabWidget* tabs = Tabbladen();
  if (!tabs) {
    Status("Log eerst in (Account, Inloggen) om " + naam.toStdString() + " te openen.");
    return;
  }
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
      if (item->statusTip().isEmpty()) continue;
      item->setEnabled(ingelogd && MagTab(item->statusTip().toStdString()));
    }
  }
  if (FKop.GebruikerLabel) {
    FKop.GebruikerLabel->setText(ingelogd ? Q("[" + FApi->Gebruiker() + ", " + FApi->Rol() + "]") : QString());
  }
}

// --- title, status line, log, theme ----------------------------------------------------

void THoofdForm::ZetTitel(const std::string& tekst) { FKop.TitelLabel->setText(Q(tekst)); }

void THoofdForm::Status(const std::string& tekst) { FStatusLabel->setText(Q(tekst)); }

void THoofdForm::Log(const std::string& tekst) {
  FLog->appendPlainText(QTime::currentTime().toString("HH:mm:ss") + "  " + Q(tekst));
}

void THoofdForm::ThemaToepassen() {
  for (std::size_t i = 0; i < FThemaItems.size(); ++i) {
    if (FThemaItems[i]) FThemaItems[i]->setChecked(static_cast<int>(i) == FThema);
  }
  FCompactItem->setChecked(FCompact);
  PasThemaToe(this, FThema, FCompact);
}

void THoofdForm::ThemaKlik(QAction* sender) {
  FThema = sender->data().toInt();
  ThemaToepassen();
  const TThema& thema = Themas[static_cast<std::size_t>(FThema)];
  SchrijfInstelling("weergave", "thema", thema.Sleutel);
  if (FApi->IsIngelogd()) {
    try {
      FApi->Post("thema_save", "{\"thema\":\"" + JsonEscape(thema.Sleutel) + "\"}");
    } catch (const std::exception&) {
      // The theme is applied and stored locally all the same.
    }
  }
  Status("Weergave: " + thema.Naam + ".");
}

void THoofdForm::CompactKlik() {
  FCompact = !FCompact;
  ThemaToepassen();
  SchrijfInstelling("weergave", "compact", FCompact ? "1" : "0");
}
