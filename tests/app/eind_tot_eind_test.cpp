// End to end: the main window against the demo service, logging in through the real login
// dialog as every role, with the workstation registration, signed requests, logout, login
// again, the approval of the workstation in the administration panel, and a company user's
// work in the debtor and inspection tabs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qt/klik.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "demo_dienst.h"
#include "dichte_poort.h"
#include "../ui/modaal_hulp.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uOllama.h"
#include "uBestandDialoog.h"
#include "uBeheer.h"
#include "uDashboard.h"
#include "uDossier.h"
#include "uInzage.h"
#include "uInstellingen.h"
#include "uLogin.h"
#include "uMain.h"
#include "tijdelijke_map.h"
#include "tijdelijke_omgeving.h"
#include "uLijst.h"
#include "werkmappen.h"

namespace {

const QString kGeregistreerdWacht =
    "Werkplek geregistreerd; wacht op goedkeuring door de beheerder (Beheer, tabblad Werkplekken). Tot die tijd "
    "werkt u zonder werkplek-binding.";
const QString kWachtNog =
    "Deze werkplek wacht nog op goedkeuring door de beheerder; tot die tijd werkt u zonder werkplek-binding.";
const QString kUitgelogd = "Uitgelogd - alle gegevens zijn uit de applicatie gewist.";

// What one role sees after logging in.
struct TRol {
  const char* gebruiker;
  const char* code;           // the authenticator code, empty when the service asks none
  const char* logRegel;       // the login's log line
  const char* label;          // the header's user label
  QStringList tabs;           // visible tabs, in order
  QStringList uitgeschakeld;  // tab items of the menus that are disabled
  int thema;                  // the theme the login reply sets, -1 when it sets none
};

// Every role sees the debtor, inspection, AI, report and reporting tabs and the dashboard first,
// in the tab order.
QStringList MetWerkTabs(const QStringList& beheer) {
  return QStringList{"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers",       "Klantreacties", "Openstaand",
                     "AI-assistent", "Import", "Bank",         "Klantenbestand", "Rapportage",    "Dashboard"} +
         beheer;
}
const std::vector<TRol> kRollen = {
    {"beheerder", "", "Ingelogd als beheerder (rol: beheerder)", "[beheerder, beheerder]",
     MetWerkTabs({"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"}), {}, -1},
    {"manager", "", "Ingelogd als manager (rol: manager)", "[manager, manager]",
     MetWerkTabs({"Organisatie", "Gebruikers", "Teksten"}), {"Werkplekken", "Instellingen"}, 2},
    {"klantbeheerder", "", "Ingelogd als klantbeheerder (rol: klant), klant: Bakkerij De Korenbloem B.V.",
     "[klantbeheerder, klant]", MetWerkTabs({"Gebruikers", "Werkplekken", "Teksten"}), {"Organisatie", "Instellingen"},
     -1},
    {"klantgebruiker", "", "Ingelogd als klantgebruiker (rol: klant), klant: Bakkerij De Korenbloem B.V.",
     "[klantgebruiker, klant]", MetWerkTabs({}),
     {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"}, -1},
    {"mfa", "123456", "Ingelogd als mfa (rol: klant), klant: Installatiebedrijf Van Dijk", "[mfa, klant]",
     MetWerkTabs({"Gebruikers", "Werkplekken", "Teksten"}), {"Organisatie", "Instellingen"}, 3},
};

const QStringList kTabItems = {"Debiteuren", "Facturen",    "Werkvoorraad",   "Dossiers",   "Klantreacties",
                               "Openstaand", "AI-assistent", "Import",        "Bank",       "Klantenbestand",
                               "Rapportage", "Dashboard",   "Organisatie",    "Gebruikers", "Werkplekken",
                               "Teksten",    "Instellingen"};

std::string Wachtwoord(const std::string& gebruiker) { return "demo-" + gebruiker; }

// Characters as a keyboard types them into the control: press and release per character.
void Typ(QWidget* doel, const QString& tekst) {
  for (const QChar c : tekst) {
    const int toets = c.toUpper().unicode();  // Qt's key codes of ASCII are their upper-case codes
    QKeyEvent in(QEvent::KeyPress, toets, Qt::NoModifier, QString(c));
    QApplication::sendEvent(doel, &in);
    QKeyEvent uit(QEvent::KeyRelease, toets, Qt::NoModifier, QString(c));
    QApplication::sendEvent(doel, &uit);
  }
}


QPushButton* Knop(QWidget* binnen, const QString& tekst) {
  for (auto* knop : binnen->findChildren<QPushButton*>())
    if (knop->text() == tekst && knop->isVisible()) return knop;
  return nullptr;
}

class EindTotEind : public ::testing::Test {
 protected:
  EindTotEind() : mappen_("ZalventoClient") {}

  void SetUp() override {
    zv::seam::ZetFoutMelder([this](const QString& melding) { foutMeldingen_ << melding; });
    zv::seam::ZetOllamaPoort(geenLokaalModel_.Poort());  // the AI tab finds no local model, whatever runs here
    dienst_.ZetLog([this](const std::string& regel) {
      std::lock_guard<std::mutex> slot(dienstLogSlot_);
      dienstLog_.push_back(regel);
    });
    dienst_.Start(0);
    SchrijfInstelling("server", "url", "http://127.0.0.1:" + std::to_string(dienst_.Poort()) + "/backend/api.php");
    form_ = std::make_unique<THoofdForm>();
    form_->show();
  }

  void TearDown() override {
    if (form_) form_->AfsluitenKlik();
    form_.reset();
    dienst_.Stop();
    zv::seam::ZetFoutMelder(nullptr);
    zv::seam::ZetOllamaPoort(0);
    EXPECT_TRUE(foutMeldingen_.isEmpty()) << foutMeldingen_.join(" | ").toStdString();
  }

  // Runs actie on the next login dialog once it is open; a dialog that is not the login
  // dialog is closed, so the test goes on instead of waiting for it.
  void BijDialoog(std::function<void(TLoginForm&)> actie) {
    constexpr int kPogingen = 5000;  // event-loop passes before the dialog must be open
    zv::test::BijModaal(
        [this, actie](QWidget* w) {
          auto* dialoog = qobject_cast<TLoginForm*>(w);
          if (!dialoog) {
            ADD_FAILURE() << "no login dialog";
            w->close();
            return;
          }
          ++dialogen_;
          actie(*dialoog);
        },
        kPogingen);
  }

  // Answers the next login dialog as the user: user name and password typed into the fields,
  // the button pressed, and the code typed digit by digit when the service asks for one.
  // eerst runs while the dialog is open, before anything is typed.
  void LogInBijDialoog(const std::string& gebruiker, const std::string& code, std::function<void()> eerst = {}) {
    BijDialoog([=, this](TLoginForm& dialoog) {
      if (eerst) eerst();
      if (!Inloggen(dialoog, gebruiker, Wachtwoord(gebruiker), code)) dialoog.close();
    });
  }

  // False when the dialog could not be driven; the caller then closes it.
  bool Inloggen(TLoginForm& dialoog, const std::string& gebruiker, const std::string& wachtwoord,
                const std::string& code) {
    auto* naam = dialoog.findChild<QLineEdit*>("FGebruikerInvoer");
    auto* geheim = dialoog.findChild<QLineEdit*>("FWachtwoordInvoer");
    auto* paneel = dialoog.findChild<QWidget*>("FInlogPaneel");
    QPushButton* knop = paneel ? Knop(paneel, "Inloggen") : nullptr;
    if (!naam || !geheim || !knop) {
      ADD_FAILURE() << "login panel incomplete";
      return false;
    }
    for (QLineEdit* veld : {naam, geheim}) {
      veld->setFocus(Qt::MouseFocusReason);
      veld->selectAll();
      Typ(veld, QString::fromStdString(veld == naam ? gebruiker : wachtwoord));
    }
    KlikOp(knop);
    if (code.empty()) return dialoog.isHidden();
    auto* mfaPaneel = dialoog.findChild<QWidget*>("FMfaPaneel");
    if (!mfaPaneel || !mfaPaneel->isVisible()) {
      ADD_FAILURE() << gebruiker << ": no code step";
      return false;
    }
    for (const char cijfer : code) {
      if (!dialoog.focusWidget()) return false;
      Typ(dialoog.focusWidget(), QString(QChar(cijfer)));
    }
    return dialoog.isHidden();
  }

  // The first activation opens the login dialog; waits until its login sequence has run.
  void EersteActivatie() {
    form_->activateWindow();
    QElapsedTimer klok;
    klok.start();
    while (dialogen_ == 0 || !form_->FIngelogd) {
      if (klok.elapsed() > 20000) break;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

  void LogUit() { form_->FUitloggenItem->trigger(); }

  QStringList LogTeksten() const {
    QStringList uit;
    for (const QString& regel : form_->FLog->toPlainText().split('\n', Qt::SkipEmptyParts)) uit << regel.mid(10);
    return uit;
  }

  QStringList ZichtbareTabs() const {
    QStringList uit;
    const QTabWidget* tabs = form_->FBeheer ? form_->FBeheer->FTabbladen : nullptr;
    for (int i = 0; tabs && i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) uit << tabs->tabText(i);
    return uit;
  }

  QStringList TabItems(bool ingeschakeld) const {
    QStringList uit;
    for (const QMenu* kop : form_->FTabMenus)
      for (const QAction* item : kop->actions())
        if (!item->statusTip().isEmpty() && item->isEnabled() == ingeschakeld) uit << item->statusTip();
    return uit;
  }

  std::vector<std::string> DienstLog() {
    std::lock_guard<std::mutex> slot(dienstLogSlot_);
    return dienstLog_;
  }

  // The logged-in window as the role sees it.
  void ControleerIngelogd(const TRol& rol) {
    SCOPED_TRACE(rol.gebruiker);
    THoofdForm& f = *form_;
    EXPECT_TRUE(f.FIngelogd);
    EXPECT_EQ(f.size(), QSize(960, 760));
    EXPECT_FALSE(f.FLog->isVisible());
    EXPECT_TRUE(f.FTabPaneel->isVisible());
    ASSERT_NE(f.FBeheer, nullptr);
    EXPECT_TRUE(f.FBeheer->isVisible());
    // With no page allowed the page control shows nothing at all.
    EXPECT_EQ(f.FBeheer->FTabbladen->isVisible(), !rol.tabs.isEmpty());
    EXPECT_EQ(f.FKop.GebruikerLabel->text().toStdString(), rol.label);
    EXPECT_TRUE(LogTeksten().contains(QString::fromUtf8(rol.logRegel))) << LogTeksten().join('\n').toStdString();
    EXPECT_EQ(ZichtbareTabs(), rol.tabs);
    // The dashboard loads last, for every role, from the demo service's figures.
    ASSERT_NE(f.FDashboard, nullptr);
    EXPECT_EQ(f.FStatusLabel->text().toStdString(), f.FDashboard->FStatus);
    EXPECT_EQ(f.FDashboard->FStatus.rfind("Dashboard geladen (", 0), 0u) << f.FDashboard->FStatus;
    EXPECT_EQ(TabItems(false), rol.uitgeschakeld);
    QStringList ingeschakeld = kTabItems;
    for (const QString& tab : rol.uitgeschakeld) ingeschakeld.removeAll(tab);
    EXPECT_EQ(TabItems(true), ingeschakeld);
    EXPECT_FALSE(f.FInloggenItem->isVisible());
    EXPECT_TRUE(f.FUitloggenItem->isVisible());
    if (rol.thema >= 0) {
      EXPECT_TRUE(f.FThemaItems[static_cast<std::size_t>(rol.thema)]->isChecked());
    }
  }

  // The window after a logout, while the next login dialog is open.
  void ControleerUitgelogd() {
    THoofdForm& f = *form_;
    EXPECT_FALSE(f.FIngelogd);
    EXPECT_EQ(f.FBeheer, nullptr);
    EXPECT_EQ(f.FDossier, nullptr);
    EXPECT_EQ(f.FInzage, nullptr);
    EXPECT_EQ(f.size(), QSize(720, 520));
    EXPECT_EQ(f.minimumSize(), QSize(720, 520));
    EXPECT_TRUE(f.FLog->isVisible());
    EXPECT_FALSE(f.FTabPaneel->isVisible());
    EXPECT_EQ(LogTeksten().value(LogTeksten().size() - 1), kUitgelogd);
    EXPECT_EQ(f.FKop.TitelLabel->text(), "Uitgelogd");
    EXPECT_EQ(f.FKop.GebruikerLabel->text(), "");
    EXPECT_EQ(TabItems(true), QStringList());
    EXPECT_TRUE(f.FInloggenItem->isVisible());
    EXPECT_FALSE(f.FUitloggenItem->isVisible());
  }

  TWerkMappen mappen_;
  TDichtePoort geenLokaalModel_;
  zv::demo::TDemoDienst dienst_;
  std::mutex dienstLogSlot_;
  std::vector<std::string> dienstLog_;
  std::unique_ptr<THoofdForm> form_;
  QStringList foutMeldingen_;
  int dialogen_ = 0;
};

// Every role logs in through the dialog in turn, each after the previous one logged out.
// The first login registers this computer; from then on every request is signed, and the
// demo service, which checks every signature, accepts them all.
TEST_F(EindTotEind, ElkeRolLogtInEnUitMetOndertekendeVerzoeken) {
  LogInBijDialoog(kRollen[0].gebruiker, kRollen[0].code);
  EersteActivatie();
  ASSERT_TRUE(form_->FIngelogd);
  ControleerIngelogd(kRollen[0]);
  EXPECT_EQ(form_->FKop.TitelLabel->text(), "Debiteuren");

  const std::string clientId = form_->FApi->ClientId();
  EXPECT_EQ(clientId.rfind("zvw_", 0), 0u) << clientId;
  EXPECT_TRUE(std::filesystem::exists(mappen_.Bin() / "werkplek.dat"));
  EXPECT_TRUE(LogTeksten().contains(kGeregistreerdWacht));
  EXPECT_FALSE(LogTeksten().contains(kWachtNog));
  EXPECT_EQ(LeesInstelling("server", "gebruiker", ""), "beheerder");

  for (std::size_t i = 1; i < kRollen.size(); ++i) {
    const TRol& rol = kRollen[i];
    const int regelsVoorLogout = form_->FLog->blockCount();
    LogInBijDialoog(rol.gebruiker, rol.code, [this] { ControleerUitgelogd(); });
    LogUit();
    ASSERT_TRUE(form_->FIngelogd) << rol.gebruiker;
    ControleerIngelogd(rol);
    // This login's own lines: the workstation is known, so only its status is asked.
    const QStringList nieuw = LogTeksten().mid(regelsVoorLogout);
    EXPECT_TRUE(nieuw.contains(kWachtNog)) << rol.gebruiker;
    EXPECT_FALSE(nieuw.contains(kGeregistreerdWacht)) << rol.gebruiker;
    EXPECT_EQ(form_->FApi->ClientId(), clientId);
  }
  EXPECT_EQ(dialogen_, static_cast<int>(kRollen.size()));

  // The service saw one registration, unsigned, and after it only requests signed by this
  // workstation: a wrong signature would have been refused and logged without the client id.
  const std::vector<std::string> log = DienstLog();
  std::size_t registratie = log.size();
  for (std::size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind("werkplek_registreer ", 0) == 0) {
      EXPECT_EQ(registratie, log.size()) << "second registration: " << log[i];
      registratie = i;
    }
  ASSERT_LT(registratie, log.size());
  EXPECT_EQ(log[registratie], "werkplek_registreer [beheerder] ok");
  int statusVerzoeken = 0;
  for (std::size_t i = registratie + 1; i < log.size(); ++i) {
    EXPECT_NE(log[i].find(", " + clientId + "]"), std::string::npos) << log[i];
    EXPECT_EQ(log[i].find("ondertekening"), std::string::npos) << log[i];
    if (log[i].rfind("werkplek_status ", 0) == 0) ++statusVerzoeken;
  }
  EXPECT_EQ(statusVerzoeken, static_cast<int>(kRollen.size()) - 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "werkplek_status [mfa, " + clientId + "] ok"), 1);

  // Closing the dialog after the last logout leaves the program running, logged out.
  BijDialoog([](TLoginForm& dialoog) { dialoog.close(); });
  LogUit();
  EXPECT_FALSE(form_->FIngelogd);
  EXPECT_EQ(form_->FStatusLabel->text(), "Niet ingelogd.");
  EXPECT_EQ(form_->FKop.TitelLabel->text(), "Uitgelogd");
  EXPECT_EQ(form_->size(), QSize(720, 520));
  EXPECT_EQ(LogTeksten().value(LogTeksten().size() - 1), kUitgelogd);
  EXPECT_TRUE(form_->isVisible());
}

// The administrator approves this computer in the Werkplekken tab; the next login is bound
// to it, and the dialog's error paths leave it usable for another user.
TEST_F(EindTotEind, GoedgekeurdeWerkplekBindtDeVolgendeSessie) {
  LogInBijDialoog("beheerder", "");
  EersteActivatie();
  ASSERT_TRUE(form_->FIngelogd);
  const std::string clientId = form_->FApi->ClientId();
  ASSERT_FALSE(clientId.empty());

  QAction* werkplekItem = nullptr;
  for (QAction* item : form_->FTabMenus[3]->actions())
    if (item->statusTip() == "Werkplekken") werkplekItem = item;
  ASSERT_NE(werkplekItem, nullptr);
  werkplekItem->trigger();
  EXPECT_EQ(form_->FKop.TitelLabel->text(), "Werkplekken");

  TBeheerPaneel& paneel = *form_->FBeheer;
  QWidget* tab = paneel.FTabbladen->currentWidget();
  ASSERT_EQ(tab, paneel.FWerkplekLijst->parentWidget());
  QPushButton* vernieuwen = Knop(tab, "Vernieuwen");
  QPushButton* goedkeuren = Knop(tab, "Goedkeuren");
  ASSERT_TRUE(vernieuwen && goedkeuren);
  KlikOp(vernieuwen);
  int rij = -1;
  for (int i = 0; i < paneel.FWerkplekLijst->AantalRijen(); ++i)
    if (paneel.FWerkplekLijst->Tekst(i, 7).toStdString() == clientId) rij = i;
  ASSERT_GE(rij, 0) << form_->FStatusLabel->text().toStdString();
  EXPECT_EQ(paneel.FWerkplekLijst->Tekst(rij, 4), "wacht");
  KlikRij(paneel.FWerkplekLijst, rij);
  KlikOp(goedkeuren);
  EXPECT_EQ(form_->FStatusLabel->text(), "Werkplek goedgekeurd.");
  int goedgekeurd = -1;
  for (int i = 0; i < paneel.FWerkplekLijst->AantalRijen(); ++i)
    if (paneel.FWerkplekLijst->Tekst(i, 7).toStdString() == clientId) goedgekeurd = i;
  ASSERT_GE(goedgekeurd, 0);
  EXPECT_EQ(paneel.FWerkplekLijst->Tekst(goedgekeurd, 4), "actief");

  // After the logout: a wrong password and a user who must verify a telephone number first
  // both keep the dialog open; then another user logs in and the session is bound.
  const int regelsVoorLogout = form_->FLog->blockCount();
  BijDialoog([this](TLoginForm& dialoog) {
    auto* fout = dialoog.findChild<QLabel*>("FInlogFout");
    if (!fout) {
      ADD_FAILURE() << "no FInlogFout";
      dialoog.close();
      return;
    }
    Inloggen(dialoog, "klantgebruiker", "fout", "");
    EXPECT_FALSE(dialoog.isHidden());
    EXPECT_EQ(fout->text(), "Inloggen mislukt: Onjuiste gebruikersnaam of wachtwoord.");
    Inloggen(dialoog, "telefoon", Wachtwoord("telefoon"), "");
    EXPECT_FALSE(dialoog.isHidden());
    EXPECT_EQ(fout->text(), "Telefoonverificatie vereist - rond dit eenmalig af in de webapp.");
    if (!Inloggen(dialoog, "klantgebruiker", Wachtwoord("klantgebruiker"), "")) dialoog.close();
  });
  LogUit();
  ASSERT_TRUE(form_->FIngelogd);
  ControleerIngelogd(kRollen[3]);
  const QStringList nieuw = LogTeksten().mid(regelsVoorLogout);
  EXPECT_TRUE(nieuw.contains(QString::fromStdString(
      "Werkplek-binding actief: deze sessie is ondertekend door werkplek " + clientId + ".")))
      << nieuw.join('\n').toStdString();
  EXPECT_FALSE(nieuw.contains(kWachtNog));

  // A bound session is refused without the workstation's signature; with it, the first
  // loads of the panel succeeded.
  const std::vector<std::string> log = DienstLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "gebruikers_list [klantgebruiker, " + clientId + "] ok"), log.end());
}

// A company user works through the debtor and inspection tabs with mouse and keyboard: a
// search, a note added and deleted again, a dossier's timeline, and a reminder PDF that lands
// in the client's private folder and is handed to the desktop.
TEST_F(EindTotEind, KlantgebruikerWerktDebiteurenEnDossiersDoor) {
  const TTijdelijkeOmgeving omgeving({"TEMP", "TMP", "TMPDIR"});
  const TTijdelijkeMap tmp;
  TTijdelijkeOmgeving::Zet("TMPDIR", tmp.Tekst().c_str());
  QStringList geopend;
  zv::seam::ZetBestandOpener([&geopend](const QString& pad) {
    geopend << pad;
    return true;
  });
  struct TOpenerTerug {
    ~TOpenerTerug() { zv::seam::ZetBestandOpener(nullptr); }
  } const terug;
  LogInBijDialoog("klantgebruiker", "");
  EersteActivatie();
  ASSERT_TRUE(form_->FIngelogd);
  EXPECT_EQ(form_->FKop.TitelLabel->text(), "Debiteuren");
  const auto status = [this] { return form_->FStatusLabel->text(); };

  TDossierTabs& deb = *form_->FDossier;
  QWidget* debiteuren = deb.FDebiteurLijst->parentWidget();
  Typ(deb.FZoekVeld, "  domstad ");
  KlikOp(Knop(debiteuren, "Zoeken"));
  EXPECT_EQ(status(), "1 debiteur(en) geladen.");
  ASSERT_EQ(deb.FDebiteurLijst->AantalRijen(), 1);
  KlikRij(deb.FDebiteurLijst, 0);
  EXPECT_EQ(status(), "Facturen van Hotel Domstad B.V. getoond (tabblad Facturen).");
  EXPECT_GT(deb.FFactuurLijst->AantalRijen(), 0);
  for (int i = 0; i < deb.FFactuurLijst->AantalRijen(); ++i)
    EXPECT_EQ(deb.FFactuurLijst->Tekst(i, 1), "Hotel Domstad B.V.");

  const int notities = deb.FNotitieLijst->AantalRijen();
  Typ(deb.FNotitieMemo, "Belt vrijdag terug.");
  KlikOp(Knop(debiteuren, "Notitie toevoegen"));
  EXPECT_EQ(status(), "Interne notitie toegevoegd.");
  ASSERT_EQ(deb.FNotitieLijst->AantalRijen(), notities + 1);
  EXPECT_EQ(deb.FNotitieLijst->Rij(0).mid(2), QStringList({"klantgebruiker", "Belt vrijdag terug."}));
  KlikRij(deb.FNotitieLijst, 0);
  zv::test::BijModaal([](QWidget* vraag) {
    if (auto* ja = Control<QPushButton>(vraag, "&Ja"))
      ja->click();
    else
      vraag->close();
  });
  KlikOp(Knop(debiteuren, "Notitie verwijderen"));
  EXPECT_EQ(status(), "Interne notitie verwijderd.");
  EXPECT_EQ(deb.FNotitieLijst->AantalRijen(), notities);

  for (QAction* item : form_->FTabMenus[0]->actions())
    if (item->statusTip() == "Dossiers") item->trigger();
  EXPECT_EQ(form_->FKop.TitelLabel->text(), "Dossiers");
  TInzageTabs& inzage = *form_->FInzage;
  ASSERT_GT(inzage.FDossierLijst->AantalRijen(), 0);
  KlikRij(inzage.FDossierLijst, 0);
  const std::string dossier = inzage.FDossierId;
  ASSERT_GT(inzage.FActieLijst->AantalRijen(), 0);
  EXPECT_EQ(status().toStdString(),
            std::to_string(inzage.FActieLijst->AantalRijen()) + " actie(s) in dossier " + dossier + ".");
  KlikRij(inzage.FActieLijst, 0);
  KlikOp(Knop(inzage.FActieLijst->parentWidget(), "Herinnering-PDF openen"));
  ASSERT_EQ(geopend.size(), 1);
  const std::filesystem::path pdf = geopend[0].toStdString();
  EXPECT_EQ(pdf.parent_path(), tmp.Pad() / ("zalvento-pdf-" + std::to_string(geteuid())));
  EXPECT_EQ(pdf.extension(), ".pdf");
  EXPECT_EQ(TWerkMappen::Lees(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(status().toStdString(), "Herinnering-PDF geopend: " + pdf.filename().string());
}

}  // namespace
