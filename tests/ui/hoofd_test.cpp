// The main window on the offscreen platform against the real test service: start state,
// menus, login per role, logout, the view contract, tab items, themes, first activation, exit.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>
#include <set>

#include "hoofd_opzet.h"
#include "modaal_hulp.h"
#include "uAiTab.h"
#include "uApplicatie.h"
#include "uBeheer.h"
#include "uDashboard.h"
#include "uDossier.h"
#include "uInzage.h"
#include "uLijst.h"
#include "uInstellingen.h"
#include "uRapportage.h"
#include "uTekstenTab.h"
#include "uRapport.h"
#include "uThema.h"
#include "uVersie.h"
#include "uWerkKit.h"

namespace {

// Captions of all seventeen tab items, in menu order: seven under DebiteurenBeheer, three under
// Administratie, two under Rapportage and five under Beheer. IngeschakeldeTabItems calls isEnabled
// on each lookup result without checking it, so every name here must exist as an item in one of
// the form's tab menus.
const std::vector<std::string> kTabItems = {"Debiteuren",  "Facturen",    "Werkvoorraad", "Dossiers",
                                            "Klantreacties", "Openstaand", "AI-assistent", "Import",
                                            "Bank",        "Klantenbestand", "Rapportage", "Dashboard",
                                            "Organisatie", "Gebruikers",  "Werkplekken",  "Teksten",
                                            "Instellingen"};
// The tabs of the debtor, inspection, AI, report and reporting views and the dashboard,
// which every role sees.
const std::set<std::string> kAltijd = {"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers",      "Klantreacties",
                                       "AI-assistent", "Openstaand", "Import", "Bank", "Klantenbestand",
                                       "Rapportage", "Dashboard"};

// Finds a menu-bar heading by its caption, compared literally with its '&' mnemonic (so "&Beheer",
// not "Beheer"). The first match wins. Returns null when no heading matches, or when the matching
// action carries no submenu.
QMenu* Kop(THoofdForm& form, const QString& caption) {
  for (QAction* a : form.FMenu->actions()) {
    if (a->text() == caption) return a->menu();
  }
  return nullptr;
}

// Two-step lookup: first the heading, then an item inside it, both compared with their ampersands,
// e.g. "&Account" then "A&fsluiten". Returns null if either step misses.
QAction* Item(THoofdForm& form, const QString& kop, const QString& caption) {
  QMenu* menu = Kop(form, kop);
  if (!menu) return nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

// Searches each menu in FTabMenus in order and returns the first action whose text equals the
// name. Only items inside the menus are compared, never the menu titles. So "Rapportage" finds the
// item even though a heading has the same caption.
QAction* TabItem(THoofdForm& form, const std::string& naam) {
  for (QMenu* kop : form.FTabMenus) {
    for (QAction* a : kop->actions()) {
      if (a->text().toStdString() == naam) return a;
    }
  }
  return nullptr;
}

// Collects the names from kTabItems whose menu item is enabled. Before login the result is empty.
// After login it holds exactly the items the role may open.
std::set<std::string> IngeschakeldeTabItems(THoofdForm& form) {
  std::set<std::string> uit;
  for (const auto& naam : kTabItems) {
    if (TabItem(form, naam)->isEnabled()) uit.insert(naam);
  }
  return uit;
}

// isTabVisible tells apart tabs that sit on the page control but are hidden for the role. count()
// includes them, so a hidden admin tab is still counted but left out of this set.
std::set<std::string> ZichtbareTabs(const QTabWidget& tabs) {
  std::set<std::string> uit;
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.isTabVisible(i)) uit.insert(tabs.tabText(i).toStdString());
  }
  return uit;
}

// A stand-in work view: it keeps its own status text and reports through the callback.
class TProefView : public TStatusBron {
 public:
  explicit TProefView(TStatusCallback cb) : FOnStatus(std::move(cb)) {}
  // The text is stored before the callback runs, so a receiver that reads StatusTekst() inside the
  // callback already sees the new text. With an empty callback the text is only stored.
  void Meld(const std::string& tekst) {
    FStatus = tekst;
    if (FOnStatus) FOnStatus(*this);
  }
  // Returns a reference to the stored member, which stays valid only while this view lives.
  const std::string& StatusTekst() const override { return FStatus; }

 private:
  TStatusCallback FOnStatus;
  std::string FStatus;
};

// Registers itself as the https handler of QDesktopServices, so opening a web link records the URL
// instead of launching a browser. The destructor removes the handler so later tests open links
// normally. The method name is passed as a string, which is why Open is Q_INVOKABLE and the file
// ends by including its moc output.
class TLinkVanger : public QObject {
  Q_OBJECT
 public:
  TLinkVanger() { QDesktopServices::setUrlHandler("https", this, "Open"); }
  ~TLinkVanger() override { QDesktopServices::unsetUrlHandler("https"); }
  Q_INVOKABLE void Open(const QUrl& url) { geopend.push_back(url.toString()); }
  QStringList geopend;
};

}  // namespace

using Hoofd = THoofdOpzet;

// The window right after construction, before any login: small fixed size, log visible, tab host
// hidden, no admin panel. The workstation-wipe item is the one Beheer action enabled while logged
// out.
TEST_F(Hoofd, StartToestand) {
  THoofdForm& form = Maak();
  EXPECT_EQ(form.windowTitle(), "Zalvento - desktopclient 2.4");
  EXPECT_EQ(form.size(), QSize(720, 520));
  EXPECT_EQ(form.minimumSize(), QSize(720, 520));
  EXPECT_EQ(form.FStatusLabel->text(), "Klaar - log in om te beginnen.");
  EXPECT_EQ(form.FKop.TitelLabel->text(), "Inloggen");
  EXPECT_EQ(form.FKop.GebruikerLabel->text(), "");
  EXPECT_TRUE(form.FInloggenItem->isVisible());
  EXPECT_FALSE(form.FUitloggenItem->isVisible());
  EXPECT_TRUE(IngeschakeldeTabItems(form).empty());
  EXPECT_TRUE(Item(form, "&Beheer", "&Werkplekregistratie wissen...")->isEnabled());
  EXPECT_FALSE(form.FLog->isHidden());
  EXPECT_TRUE(form.FTabPaneel->isHidden());
  EXPECT_EQ(form.FBeheer, nullptr);
  // Both widgets are 680 wide: the 720-pixel window minus a 16-pixel margin on each side.
  EXPECT_EQ(form.FStatusLabel->geometry(), QRect(16, 56, 680, 18));
  EXPECT_EQ(form.FLog->geometry(), QRect(16, 80, 680, 412));
  EXPECT_TRUE(form.FLog->isReadOnly());
  EXPECT_EQ(form.FLog->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Building the window sends nothing to the service; the first request comes only with a login.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

// A status longer than the status line (a service error, say) stays readable: the line shows
// its beginning with "…" and the whole text as tooltip; a short one shows whole, no tooltip.
TEST_F(Hoofd, LangeStatusWordtIngekortMetDeHeleTekstAlsTooltip) {
  THoofdForm& form = Maak();
  const std::string lang =
      "Kolomuitleg laden mislukt: Het antwoord van de server heeft een onverwachte vorm: \"kop\" is een "
      "object, geen tekst. Probeer het later opnieuw of neem contact op met de beheerder van uw omgeving.";
  // text() and the tooltip keep the whole string, while Getoond(), the text actually drawn, is cut
  // to fit and ends in the ellipsis U+2026.
  form.Status(lang);
  EXPECT_EQ(form.FStatusLabel->text().toStdString(), lang);
  EXPECT_EQ(form.FStatusLabel->toolTip().toStdString(), lang);
  EXPECT_TRUE(form.FStatusLabel->Getoond().endsWith(QChar(0x2026)));
  // The drawn text must fit the label's content width. The fixed geometry on the next line shows
  // that a long status never widens or heightens the label.
  EXPECT_LE(form.FStatusLabel->fontMetrics().horizontalAdvance(form.FStatusLabel->Getoond()),
            form.FStatusLabel->contentsRect().width());
  EXPECT_EQ(form.FStatusLabel->geometry(), QRect(16, 56, 680, 18));

  // A short status after a long one clears the tooltip, so the old long text does not linger on
  // hover.
  form.Status("Uitgelogd.");
  EXPECT_EQ(form.FStatusLabel->Getoond(), "Uitgelogd.");
  EXPECT_TRUE(form.FStatusLabel->toolTip().isEmpty());
}

// The full menu bar in order: seven headings, separators written as "-". The later loops also
// check the order of FTabMenus and the initial theme check state.
TEST_F(Hoofd, MenusMetHunCaptionsInVolgorde) {
  THoofdForm& form = Maak();
  const std::vector<std::pair<QString, QStringList>> verwacht = {
      {"&Account", {"&Inloggen...", "&Uitloggen", "-", "A&fsluiten"}},
      {"&DebiteurenBeheer",
       {"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers", "Klantreacties", "Openstaand", "AI-assistent"}},
      {"&Administratie", {"Import", "Bank", "Klantenbestand"}},
      {"&Rapportage", {"Rapportage", "Dashboard"}},
      {"&Beheer",
       {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen", "-", "&Werkplekregistratie wissen..."}},
      {"&Weergave",
       {"Standaard (licht groen)", "Contrast licht", "Blauw", "Donker", "Contrast donker", "-", "&Compacte weergave"}},
      {"&Help", {"Zalvento &online", "&Over Zalvento..."}},
  };
  const QList<QAction*> koppen = form.FMenu->actions();
  ASSERT_EQ(koppen.size(), static_cast<qsizetype>(verwacht.size()));
  for (std::size_t k = 0; k < verwacht.size(); ++k) {
    EXPECT_EQ(koppen[k]->text(), verwacht[k].first);
    QStringList items;
    // Separators have empty text, so they are mapped to "-" to make their position part of the
    // comparison.
    for (QAction* a : koppen[k]->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, verwacht[k].second) << verwacht[k].first.toStdString();
  }
  // The first four tab menus follow the menu bar from DebiteurenBeheer through Beheer, skipping
  // Account. So FTabMenus[i] is heading i + 1.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form.FTabMenus[i]->title(), verwacht[i + 1].first);
  // Each theme item carries its own position as data (0 to 4). With nothing saved only the first,
  // the standard theme, is checked.
  for (std::size_t i = 0; i < form.FThemaItems.size(); ++i) {
    EXPECT_EQ(form.FThemaItems[i]->data().toInt(), static_cast<int>(i));
    EXPECT_EQ(form.FThemaItems[i]->isChecked(), i == 0);
  }
}

// One window per role case. A plain "beheerder" gets all five admin items, "manager" gets three,
// and a "klant" gets items only through klant_rol "beheerder". The case-sensitive "Beheerder" gets
// none, even with klant_rol "beheerder". A company name made only of spaces adds no suffix, while
// " Bakker BV" keeps its leading space, giving two spaces after "klant:".
TEST_F(Hoofd, InloggenPerRol) {
  const std::set<std::string> beheer = {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"};
  struct {
    std::string rol, klantRol, klantNaam;
    std::set<std::string> beheerItems;
    std::string logRegel;
  } const gevallen[] = {
      {"beheerder", "", "", beheer, "Ingelogd als jan (rol: beheerder)"},
      {"manager", "", "  ", {"Organisatie", "Gebruikers", "Teksten"}, "Ingelogd als jan (rol: manager)"},
      {"klant", "beheerder", " Bakker BV", {"Gebruikers", "Werkplekken", "Teksten"},
       "Ingelogd als jan (rol: klant), klant:  Bakker BV"},
      {"klant", "gebruiker", "Bakker BV", {}, "Ingelogd als jan (rol: klant), klant: Bakker BV"},
      {"Beheerder", "beheerder", "", {}, "Ingelogd als jan (rol: Beheerder)"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.rol + "/" + g.klantRol);
    // The reply is scripted before the window exists. The recorded requests are cleared so the
    // request counts below cover only this case's login. Maak replaces form_, which destroys the
    // previous case's window.
    LoginAls(g.rol, g.klantRol, g.klantNaam);
    dienst_.WisVerzoeken();
    THoofdForm& form = Maak();
    form.Inloggen();
    ASSERT_TRUE(form.FIngelogd);
    const bool teksten = g.beheerItems.count("Teksten") > 0;
    // A successful login grows the window from 720x520 to 960x760 and raises its minimum to match.
    EXPECT_EQ(form.size(), QSize(960, 760));
    EXPECT_EQ(form.minimumSize(), QSize(960, 760));
    EXPECT_TRUE(form.FLog->isHidden());
    EXPECT_FALSE(form.FTabPaneel->isHidden());
    ASSERT_NE(form.FBeheer, nullptr);
    // The login's own status line is overwritten by the first loads of the views; the reporting
    // view and then the dashboard load last. The texts tab loads only where the role may see it.
    ASSERT_NE(form.FAi, nullptr);
    ASSERT_NE(form.FTeksten, nullptr);
    ASSERT_NE(form.FRapport, nullptr);
    ASSERT_NE(form.FRapportage, nullptr);
    ASSERT_NE(form.FDashboard, nullptr);
    // The dashboard loads last, so its status is what stays on the status line.
    EXPECT_EQ(form.FStatusLabel->text().toStdString(), form.FDashboard->FStatus);
    EXPECT_EQ(form.FDashboard->FStatus, "Dashboard geladen (0 ingelogde gebruikers in 30 dagen).");
    // The reporting view loads just before the dashboard, so its status is the second-to-last log
    // line.
    EXPECT_EQ(LogTeksten().value(LogTeksten().size() - 2).toStdString(), form.FRapportage->FStatus);
    EXPECT_EQ(form.FAi->FStatus, "AI-status ververst.");
    EXPECT_EQ(VerzoekenVoor("ai_status").size(), 1u);
    // Two catalogue requests when the role sees the texts tab (the login's and the tab's own
    // load), one otherwise.
    EXPECT_EQ(VerzoekenVoor("teksten_catalogus").size(), teksten ? 2u : 1u);  // the login's catalogue first
    EXPECT_TRUE(LogTeksten().contains(QString::fromStdString(g.logRegel)));
    // The user label shows the role exactly as the service sent it, capital letter included, in
    // the form "[name, role]".
    EXPECT_EQ(form.FKop.GebruikerLabel->text().toStdString(), "[jan, " + g.rol + "]");
    EXPECT_FALSE(form.FInloggenItem->isVisible());
    EXPECT_TRUE(form.FUitloggenItem->isVisible());

    // Expected enabled items: every non-admin item, plus the admin items allowed for this case.
    std::set<std::string> verwacht = g.beheerItems;
    for (const auto& naam : kTabItems) {
      if (!beheer.count(naam)) verwacht.insert(naam);
    }
    EXPECT_EQ(IngeschakeldeTabItems(form), verwacht);

    const QTabWidget& tabs = *form.FBeheer->FTabbladen;
    // Visible tabs follow the same rule as the enabled items: the always-visible set plus the
    // allowed admin tabs.
    std::set<std::string> zichtbaar = kAltijd;
    for (const char* t : {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"}) {
      if (g.beheerItems.count(t)) zichtbaar.insert(t);
    }
    EXPECT_EQ(ZichtbareTabs(tabs), zichtbaar);
    // Debtors are the first page that every role sees.
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_FALSE(tabs.isHidden());
    EXPECT_EQ(form.FKop.TitelLabel->text(), "Debiteuren");
  }
}

// Empty or whitespace-only names (spaces and a tab here) give no suffix. Any other name is
// appended after ", klant: " untrimmed, so " Bakker BV " keeps both its spaces.
TEST_F(Hoofd, KlantSuffix) {
  EXPECT_EQ(KlantSuffix(""), "");
  EXPECT_EQ(KlantSuffix("   \t"), "");
  EXPECT_EQ(KlantSuffix("Bakker BV"), ", klant: Bakker BV");
  EXPECT_EQ(KlantSuffix(" Bakker BV "), ", klant:  Bakker BV ");
}

// The dialog hook swallows the service's EApiError and reports failure. The window stays in its
// logged-out state, no panel is built, and nothing is written to the log.
TEST_F(Hoofd, MislukteInlogLaatHetVensterUitgelogd) {
  dienst_.Actie("login", TScriptAntwoord::Json(R"({"ok":false,"error":"Onjuist wachtwoord."})"));
  THoofdForm& form = Maak();
  form.FInloggenDialoog = [this](TZvApi& api) {
    api.SetServerUrl(dienst_.ApiUrl());
    try {
      api.Login("jan", "fout", "");
    } catch (const EApiError&) {
    }
    return false;
  };
  form.Inloggen();
  EXPECT_FALSE(form.FIngelogd);
  EXPECT_EQ(form.FStatusLabel->text(), "Niet ingelogd.");
  EXPECT_EQ(form.FBeheer, nullptr);
  EXPECT_EQ(form.size(), QSize(720, 520));
  EXPECT_TRUE(IngeschakeldeTabItems(form).empty());
  EXPECT_TRUE(LogRegels().isEmpty());
}

// Logging out reopens the login dialog: dialogen_ becomes 2, one for the login and one for the
// logout. With inloggen_ false that dialog fails, so the window stays logged out.
TEST_F(Hoofd, UitloggenEnAnnuleren) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_TRUE(form.FIngelogd);
  dienst_.WisVerzoeken();
  inloggen_ = false;
  form.UitloggenKlik();
  EXPECT_EQ(dialogen_, 2);
  EXPECT_FALSE(form.FIngelogd);
  EXPECT_FALSE(form.FApi->IsIngelogd());
  EXPECT_EQ(form.FKop.TitelLabel->text(), "Uitgelogd");
  EXPECT_EQ(form.FStatusLabel->text(), "Niet ingelogd.");
  EXPECT_EQ(LogTeksten().last(), "Uitgelogd - alle gegevens zijn uit de applicatie gewist.");
  EXPECT_EQ(form.size(), QSize(720, 520));
  EXPECT_EQ(form.minimumSize(), QSize(720, 520));
  EXPECT_EQ(form.FBeheer, nullptr);
  EXPECT_FALSE(form.FLog->isHidden());
  EXPECT_TRUE(form.FTabPaneel->isHidden());
  EXPECT_TRUE(form.FInloggenItem->isVisible());
  EXPECT_FALSE(form.FUitloggenItem->isVisible());
  EXPECT_TRUE(IngeschakeldeTabItems(form).empty());
  EXPECT_EQ(form.FKop.GebruikerLabel->text(), "");
  EXPECT_TRUE(dienst_.Verzoeken().empty()) << "uitloggen stuurt niets naar de dienst";

  // Logging in again from the menu builds a fresh panel, whose own first load sets its status.
  inloggen_ = true;
  form.InloggenKlik();
  EXPECT_TRUE(form.FIngelogd);
  ASSERT_NE(form.FBeheer, nullptr);
  EXPECT_EQ(form.FBeheer->FStatus, "0 instelling(en) geladen.");  // the new panel's first load
  EXPECT_EQ(form.size(), QSize(960, 760));
}

// Logs in as a plain customer, then scripts a beheerder reply before logging out. inloggen_ is
// still true, so the dialog that logout opens logs straight back in as beheerder.
TEST_F(Hoofd, InloggenNaUitloggenBouwtDeTabsOpnieuwOp) {
  LoginAls("klant", "gebruiker");
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_NE(form.FBeheer, nullptr);
  EXPECT_EQ(ZichtbareTabs(*form.FBeheer->FTabbladen), kAltijd);
  // Marks the old views with a known status, so the checks below prove the views were replaced by
  // new ones.
  form.FBeheer->Meld("oude status");
  form.FAi->Meld("oude status");
  form.FDashboard->Meld("oude status");
  LoginAls("beheerder");
  form.UitloggenKlik();
  ASSERT_TRUE(form.FIngelogd);
  ASSERT_NE(form.FBeheer, nullptr);
  EXPECT_EQ(form.FBeheer->FStatus, "0 instelling(en) geladen.");  // not the old panel's status
  EXPECT_EQ(form.FAi->FStatus, "AI-status ververst.");
  EXPECT_EQ(form.FTeksten->FStatus, "0 tekst(en) geladen.");
  EXPECT_EQ(form.FDashboard->FStatus, "Dashboard geladen (0 ingelogde gebruikers in 30 dagen).");
  std::set<std::string> zichtbaar = kAltijd;
  zichtbaar.insert({"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"});
  EXPECT_EQ(ZichtbareTabs(*form.FBeheer->FTabbladen), zichtbaar);
  // A beheerder login enables all seventeen tab items.
  EXPECT_EQ(IngeschakeldeTabItems(form).size(), kTabItems.size());
}

// The dashboard is built on the panel's page control, loads after the panel and goes at logout.
TEST_F(Hoofd, DashboardWordtGebouwdGeladenEnVrijgegeven) {
  LoginAls("manager");
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_NE(form.FDashboard, nullptr);
  std::vector<std::string> acties;
  for (const auto& v : dienst_.Verzoeken()) acties.push_back(v.Param("action"));
  ASSERT_FALSE(acties.empty());
  // The dashboard request comes last and only once. The single instellingen_get, the panel's
  // settings load, comes before it.
  EXPECT_EQ(acties.back(), "dashboard");
  EXPECT_EQ(std::count(acties.begin(), acties.end(), "dashboard"), 1);
  EXPECT_EQ(std::count(acties.begin(), acties.end(), "instellingen_get"), 1);
  EXPECT_LT(std::find(acties.begin(), acties.end(), "instellingen_get") - acties.begin(),
            std::find(acties.begin(), acties.end(), "dashboard") - acties.begin());
  const QTabWidget& tabs = *form.FBeheer->FTabbladen;
  int bladen = 0;
  // Counts sheets titled "Dashboard" to show that building the views adds the dashboard sheet
  // exactly once.
  for (int i = 0; i < tabs.count(); ++i) bladen += tabs.tabText(i) == "Dashboard";
  EXPECT_EQ(bladen, 1);
  EXPECT_EQ(LogTeksten().last(), "Dashboard geladen (0 ingelogde gebruikers in 30 dagen).");
  // With the re-login refused, logout frees both the dashboard and the panel.
  inloggen_ = false;
  form.UitloggenKlik();
  EXPECT_EQ(form.FDashboard, nullptr);
  EXPECT_EQ(form.FBeheer, nullptr);
}

// Two views share one callback into TabStatus. The status line shows whichever reported last, and
// each report adds one log line.
TEST_F(Hoofd, ViewContractTweeViewsMelden) {
  THoofdForm& form = Maak();
  const TStatusCallback cb = [&form](const TStatusBron& sender) { form.TabStatus(sender); };
  TProefView eerste(cb);
  TProefView tweede(cb);
  eerste.Meld("12 debiteur(en) geladen.");
  tweede.Meld("Dashboard laden mislukt: Sessie verlopen.");
  EXPECT_EQ(form.FStatusLabel->text(), "Dashboard laden mislukt: Sessie verlopen.");
  const QStringList regels = LogRegels();
  ASSERT_EQ(regels.size(), 2);
  // Each log line starts with "hh:mm:ss" plus two spaces: 8 + 2 = 10 characters, which is why
  // mid(10) strips the stamp.
  const QRegularExpression stempel("^\\d\\d:\\d\\d:\\d\\d  ");
  EXPECT_TRUE(stempel.match(regels[0]).hasMatch()) << regels[0].toStdString();
  EXPECT_EQ(regels[0].mid(10), "12 debiteur(en) geladen.");
  EXPECT_EQ(regels[1].mid(10), "Dashboard laden mislukt: Sessie verlopen.");
}

// The debtor and inspection views stand on the panel's page control, debtors first for every
// role; their first loads follow the panel's in creation order, and logout frees them.
TEST_F(Hoofd, DebiteurenEnInzageTabsNaHetBeheerpaneel) {
  // Runs once with full rights and once as a customer with klant_rol "gebruiker". The requests are
  // cleared after Maak and before the login, so they cover only that login.
  for (const char* rol : {"beheerder", "klant"}) {
    SCOPED_TRACE(rol);
    LoginAls(rol, "gebruiker");
    THoofdForm& form = Maak();
    dienst_.WisVerzoeken();
    form.Inloggen();
    ASSERT_NE(form.FDossier, nullptr);
    ASSERT_NE(form.FInzage, nullptr);
    const QTabWidget& tabs = *form.FBeheer->FTabbladen;
    const QStringList eerste = {"Debiteuren", "Facturen", "Werkvoorraad", "Dossiers", "Klantreacties"};
    for (int i = 0; i < eerste.size(); ++i) EXPECT_EQ(tabs.tabText(i), eerste[i]);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(form.FKop.TitelLabel->text(), "Debiteuren");
    // The debtor list sits on sheet 0, the Debiteuren page that every role opens on.
    EXPECT_EQ(form.FDossier->FDebiteurLijst->parentWidget(), tabs.widget(0));

    std::vector<std::string> acties;
    for (const auto& v : dienst_.Verzoeken()) {
      const std::string actie = v.Param("action");
      // Drops the login's own traffic: requests without an action, the login, the text catalogue
      // and every action starting with "werkplek". The rfind(…, 0) == 0 form is a starts-with
      // test. What remains are the views' first loads.
      const bool login = actie.empty() || actie == "login" || actie == "teksten_catalogus" ||
                         actie.rfind("werkplek", 0) == 0;
      if (!login) acties.push_back(actie);
    }
    // Then the AI tab, the texts tab where the role may see it, the report tabs and the reporting view.
    const bool teksten = std::string(rol) == "beheerder";
    // The first three requests come from the admin panel, then five debtor and inspection loads,
    // then ai_status and a debtor list. For beheerder a klanten_list follows, as the texts tab's
    // catalogue request was filtered out above. Then the report tabs and the reporting view.
    std::vector<std::string> verwacht = {"klanten_list",  "gebruikers_list",     "instellingen_get",
                                         "debiteuren_list", "facturen_list",     "acties_werkvoorraad",
                                         "dossiers_list",   "correspondentie_list", "ai_status",
                                         "debiteuren_list"};
    if (teksten) verwacht.push_back("klanten_list");
    for (const char* actie : {"import_batches_list", "bank_bestanden", "bank_transacties", "rapport_openstaand",
                              "klantenbestand_kolommen", "rapportage", "rapport_openstaand"})
      verwacht.push_back(actie);
    verwacht.push_back("dashboard");  // last of all
    EXPECT_EQ(acties, verwacht);
    const QStringList log = LogTeksten();
    const QStringList rapport = {"0 importbatch(es) geladen.", "0 bankbestand(en), 0 transactie(s).",
                                 "0 debiteur(en) met openstaand saldo; totaal € 0,00.", "0 kolom(men) toegelicht.",
                                 "Rapportage geladen (0 herinneringen)."};
    // The five report lines sit directly before the last log line, which is the dashboard's.
    EXPECT_EQ(log.mid(log.size() - 6, 5), rapport);
    EXPECT_EQ(tabs.tabText(tabs.indexOf(form.FRapportage->FBlad)), "Rapportage");
    // QPointer becomes null when its widget is destroyed, so it can watch the reporting sheet past
    // logout.
    const QPointer<QWidget> rapportageBlad = form.FRapportage->FBlad;
    // Lines logged after the five debtor and inspection lines: one dashboard line, five report
    // lines, and the AI line plus a texts line where the role sees that tab. For beheerder daarna
    // = 8, so the five lines start at size − 13; for the customer daarna = 7.
    const int daarna = 1 + 5 + (teksten ? 2 : 1);
    EXPECT_EQ(log.mid(log.size() - 5 - daarna, 5), (QStringList{"0 debiteur(en) geladen.", "0 factuur(en) getoond.",
                                                    "0 dossier(s) in de werkvoorraad.", "0 dossier(s) geladen.",
                                                    "0 bericht(en) geladen."}));
    EXPECT_EQ(log.last(), "Dashboard geladen (0 ingelogde gebruikers in 30 dagen).");

    // Logout without re-login frees every view pointer. inloggen_ is set back so the next role's
    // loop can log in.
    inloggen_ = false;
    form.UitloggenKlik();
    EXPECT_EQ(form.FDossier, nullptr);
    EXPECT_EQ(form.FInzage, nullptr);
    EXPECT_EQ(form.FRapportage, nullptr);
    EXPECT_EQ(form.FDashboard, nullptr);
    EXPECT_EQ(form.FBeheer, nullptr);
    EXPECT_TRUE(rapportageBlad.isNull()) << "the sheet goes with the page control";
    inloggen_ = true;
  }
}

// A status passes through unchanged, leading and trailing spaces included, to both the status line
// and the log.
TEST_F(Hoofd, BeheerPaneelMeldtViaDeHoofdvenster) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_NE(form.FBeheer, nullptr);
  form.FBeheer->Meld(" 3 klant(en) geladen. ");
  EXPECT_EQ(form.FStatusLabel->text(), " 3 klant(en) geladen. ");
  EXPECT_EQ(LogRegels().last().mid(10), " 3 klant(en) geladen. ");
  // The panel fills the host panel and owns the one page control with its own four sheets and
  // those of the debtor, inspection, AI, texts, report and reporting views and the dashboard.
  EXPECT_EQ(form.FBeheer->parentWidget(), form.FTabPaneel);
  EXPECT_EQ(form.FBeheer->FTabbladen->parentWidget(), form.FBeheer);
  // Seventeen sheets, the same number as kTabItems. count() includes any hidden ones.
  EXPECT_EQ(form.FBeheer->FTabbladen->count(), 17);
}

// Logged out, the Dashboard item is disabled. Calling the handler directly still runs and leaves a
// hint naming the tab.
TEST_F(Hoofd, TabItemsKiezenHunTabblad) {
  THoofdForm& form = Maak();
  TabItem(form, "Dashboard")->trigger();
  EXPECT_FALSE(TabItem(form, "Dashboard")->isEnabled());
  form.MenuTabKlik(TabItem(form, "Dashboard"));
  EXPECT_EQ(form.FStatusLabel->text(), "Log eerst in (Account, Inloggen) om Dashboard te openen.");

  LoginAls("beheerder");
  form.Inloggen();
  const QTabWidget& tabs = *form.FBeheer->FTabbladen;
  TabItem(form, "Werkplekken")->trigger();
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Werkplekken");
  EXPECT_EQ(form.FKop.TitelLabel->text(), "Werkplekken");
  TabItem(form, "Dashboard")->trigger();
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Dashboard");
  EXPECT_EQ(form.FKop.TitelLabel->text(), "Dashboard");
  // An item whose tab is not on the page control changes nothing.
  QAction onbekend("Onbekend");
  onbekend.setStatusTip("Onbekend");
  form.MenuTabKlik(&onbekend);
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Dashboard");
  // Changing the page directly also updates the title, so the title follows the current tab, not
  // only menu clicks.
  form.FBeheer->FTabbladen->setCurrentIndex(0);
  EXPECT_EQ(form.FKop.TitelLabel->text(), tabs.tabText(0));
}

// Logged out, a theme choice only acts locally: it is applied, checked, saved as "blauw" and
// announced, with no request. Logged in, each choice also sends thema_save with the login token.
// The standard theme is sent as an empty name.
TEST_F(Hoofd, ThemaKiezenUitgelogdEnIngelogd) {
  THoofdForm& form = Maak();
  form.FThemaItems[2]->trigger();
  EXPECT_EQ(form.FThema, 2);
  EXPECT_EQ(HuidigThema(), 2);
  EXPECT_TRUE(form.FThemaItems[2]->isChecked());
  EXPECT_FALSE(form.FThemaItems[0]->isChecked());
  EXPECT_EQ(LeesInstelling("weergave", "thema", "?"), "blauw");
  EXPECT_EQ(form.FStatusLabel->text(), "Weergave: Blauw.");
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  LoginAls("beheerder");
  form.Inloggen();
  // The service refuses the save, yet the choice is still applied and stored locally, as the last
  // two checks show.
  dienst_.Actie("thema_save", TScriptAntwoord::Json(R"({"ok":false,"error":"Mag niet."})"));
  form.FThemaItems[0]->trigger();
  form.FThemaItems[4]->trigger();
  const auto verzoeken = VerzoekenVoor("thema_save");
  ASSERT_EQ(verzoeken.size(), 2u);
  EXPECT_EQ(verzoeken[0].Body, R"({"thema":""})");
  EXPECT_EQ(verzoeken[1].Body, R"({"thema":"contrast-donker"})");
  EXPECT_EQ(verzoeken[1].Kop("X-Auth-Token"), "tok-1");
  EXPECT_EQ(form.FStatusLabel->text(), "Weergave: Contrast donker.");
  EXPECT_EQ(LeesInstelling("weergave", "thema", "?"), "contrast-donker");
}

// Compact view toggles on and off. Its setting is saved as "1" and then "0", and nothing goes to
// the service.
TEST_F(Hoofd, CompacteWeergaveTweeKeerWisselen) {
  THoofdForm& form = Maak();
  EXPECT_FALSE(form.FCompactItem->isChecked());
  form.FCompactItem->trigger();
  EXPECT_TRUE(form.FCompact);
  EXPECT_TRUE(IsCompact());
  EXPECT_TRUE(form.FCompactItem->isChecked());
  EXPECT_EQ(LeesInstelling("weergave", "compact", "?"), "1");
  form.FCompactItem->trigger();
  EXPECT_FALSE(form.FCompact);
  EXPECT_FALSE(IsCompact());
  EXPECT_FALSE(form.FCompactItem->isChecked());
  EXPECT_EQ(LeesInstelling("weergave", "compact", "?"), "0");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

// Settings saved before start are applied on construction: "donker" selects theme 3 and compact
// "1" is on.
TEST_F(Hoofd, OpgeslagenWeergaveBijDeStart) {
  SchrijfInstelling("weergave", "thema", "donker");
  SchrijfInstelling("weergave", "compact", "1");
  THoofdForm& form = Maak();
  EXPECT_EQ(form.FThema, 3);
  EXPECT_TRUE(form.FCompact);
  EXPECT_TRUE(form.FThemaItems[3]->isChecked());
  EXPECT_TRUE(form.FCompactItem->isChecked());
  EXPECT_EQ(HuidigThema(), 3);
  // The first window is destroyed before the settings are rewritten, so the second window reads
  // them fresh. "Donker" with a capital letter and "ja" are not recognised and fall back to the
  // standard theme and normal view.
  form_.reset();
  SchrijfInstelling("weergave", "thema", "Donker");
  SchrijfInstelling("weergave", "compact", "ja");
  THoofdForm& tweede = Maak();
  EXPECT_EQ(tweede.FThema, 0);
  EXPECT_FALSE(tweede.FCompact);
}

// The first activation opens the login dialog. Cancelling it emits Gesloten once and hides the
// window.
TEST_F(Hoofd, EersteActivatieAnnulerenSluitHetVenster) {
  inloggen_ = false;
  THoofdForm& form = Maak();
  int gesloten = 0;
  QObject::connect(&form, &THoofdForm::Gesloten, [&gesloten] { ++gesloten; });
  form.show();
  form.activateWindow();
  // The dialog opens from the event loop, not inside activateWindow. So events are pumped, up to
  // 200 rounds of 10 ms, until it has been called.
  for (int i = 0; i < 200 && dialogen_ == 0; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(dialogen_, 1);
  EXPECT_EQ(gesloten, 1);
  EXPECT_FALSE(form.isVisible());
  // Unhooked: a later activation opens no second dialog.
  form.show();
  form.activateWindow();
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(dialogen_, 1);
}

// Called directly with a login that succeeds, the first activation keeps the window open and emits
// no Gesloten.
TEST_F(Hoofd, EersteActivatieMetInloggenHoudtHetVensterOpen) {
  LoginAls("manager");
  THoofdForm& form = Maak();
  int gesloten = 0;
  QObject::connect(&form, &THoofdForm::Gesloten, [&gesloten] { ++gesloten; });
  form.show();
  form.EersteActivatie();
  EXPECT_TRUE(form.FIngelogd);
  EXPECT_EQ(gesloten, 0);
  EXPECT_TRUE(form.isVisible());
}

// Closing through Account/Afsluiten emits Gesloten, and neither that nor destroying the window
// sends anything to the service.
TEST_F(Hoofd, AfsluitenTerwijlIngelogdStuurtNiets) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.show();
  form.Inloggen();
  ASSERT_TRUE(form.FIngelogd);
  int gesloten = 0;
  QObject::connect(&form, &THoofdForm::Gesloten, [&gesloten] { ++gesloten; });
  dienst_.WisVerzoeken();
  Item(form, "&Account", "A&fsluiten")->trigger();
  EXPECT_EQ(gesloten, 1);
  form_.reset();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

// The tab host keeps a 16-pixel margin on the left, right and bottom below its top of 80: width −
// 32 and height − 96. The panel fills the host and the header spans the client width, also after a
// resize to 1100x800.
TEST_F(Hoofd, DeelvenstersVolgenDeVenstermaat) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.show();
  form.Inloggen();
  QApplication::processEvents();
  const QSize client = form.centralWidget()->size();
  EXPECT_EQ(form.FTabPaneel->geometry(), QRect(16, 80, client.width() - 32, client.height() - 96));
  EXPECT_EQ(form.FBeheer->geometry(), QRect(QPoint(0, 0), form.FTabPaneel->size()));
  EXPECT_EQ(form.FKop.Paneel->width(), client.width());
  form.resize(1100, 800);
  QApplication::processEvents();
  const QSize groter = form.centralWidget()->size();
  EXPECT_EQ(form.FTabPaneel->geometry(), QRect(16, 80, groter.width() - 32, groter.height() - 96));

  // Logging out shrinks the window back to 720x520 and puts the log at its start geometry.
  inloggen_ = false;
  form.UitloggenKlik();
  QApplication::processEvents();
  EXPECT_EQ(form.size(), QSize(720, 520));
  EXPECT_EQ(form.FLog->geometry(), QRect(16, 80, 680, 412));
}

// Where the grown window goes: where it is when it stays inside the screen's available area,
// else centred on that area, at the area's edge along an axis where the area is too small.
TEST(VensterPlek, BinnenHetBeschikbareSchermvlak) {
  struct {
    const char* geval;
    QRect raam, vlak;
    QPoint plek;
  } const gevallen[] = {
      {"fits where it is", {100, 50, 964, 790}, {0, 0, 1280, 900}, {100, 50}},
      {"exactly the area", {0, 0, 1280, 900}, {0, 0, 1280, 900}, {0, 0}},
      {"below the bottom", {280, 190, 964, 790}, {0, 0, 1280, 900}, {158, 55}},
      {"beyond the right edge", {400, 50, 964, 790}, {0, 0, 1280, 900}, {158, 55}},
      {"beyond the left edge", {-10, 50, 964, 790}, {0, 0, 1280, 900}, {158, 55}},
      {"above the top", {100, -1, 964, 790}, {0, 0, 1280, 900}, {158, 55}},
      {"area with a panel on top", {280, 190, 964, 790}, {0, 28, 1280, 872}, {158, 69}},
      {"second screen, fits", {1500, 200, 964, 790}, {1280, 0, 1920, 1080}, {1500, 200}},
      {"second screen, left of it", {1000, 200, 964, 790}, {1280, 0, 1920, 1080}, {1758, 145}},
      {"area lower than the window", {280, 190, 964, 790}, {0, 0, 1280, 700}, {158, 0}},
      {"area narrower than the window", {1300, 100, 964, 790}, {1280, 0, 800, 1000}, {1280, 105}},
      {"area smaller than the window", {40, 40, 964, 790}, {10, 20, 800, 600}, {10, 20}},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(zv::detail::PlekBinnenScherm(g.raam, g.vlak), g.plek) << g.geval;
  }
}

// The real window on the offscreen screen: after growing at login its frame lies inside the
// available area along every axis where it fits, and starts at the area's edge where it does not.
TEST_F(Hoofd, VensterBlijftBijHetGroeienOpHetScherm) {
  // The start point leaves room for a 760x560 frame in the area's bottom-right corner. The grown
  // 960x760 window cannot fit there, which the ASSERT confirms so the case really tests
  // repositioning.
  LoginAls("manager");
  THoofdForm& form = Maak();
  const QRect vlak = form.screen()->availableGeometry();
  // Low and right on the area, with room for a frame: growing to the right and the bottom
  // would leave the area.
  const QPoint start(vlak.right() + 1 - 760, vlak.bottom() + 1 - 560);
  ASSERT_FALSE(vlak.contains(QRect(start, QSize(960, 760))));
  form.move(start);
  // Showing triggers the first activation, whose dialog logs in. Events are pumped until the login
  // has happened.
  form.show();  // the first activation logs in
  for (int i = 0; i < 200 && !form.FIngelogd; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(form.FIngelogd);
  QApplication::processEvents();
  ASSERT_EQ(form.size(), QSize(960, 760));
  const QRect raam = form.frameGeometry();
  // Per axis: if the frame fits, it must lie wholly inside the area; if not, it must start exactly
  // at the area's edge.
  const auto controleer = [](int raamBegin, int raamMaat, int vlakBegin, int vlakMaat, const char* as) {
    if (raamMaat <= vlakMaat) {
      EXPECT_GE(raamBegin, vlakBegin) << as;
      EXPECT_LE(raamBegin + raamMaat, vlakBegin + vlakMaat) << as;
    } else {
      EXPECT_EQ(raamBegin, vlakBegin) << as;
    }
  };
  controleer(raam.left(), raam.width(), vlak.left(), vlak.width(), "x");
  controleer(raam.top(), raam.height(), vlak.top(), vlak.height(), "y");
  // The frame's top-left corner is never above or left of the area.
  EXPECT_TRUE(vlak.contains(raam.topLeft())) << raam.x() << "," << raam.y();
}

// Records the host panel and the window at the moment the first view is put on the host.
class TBouwMoment : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* gebeurtenis) override {
    if (gebeurtenis->type() == QEvent::ChildAdded && !gezien &&
        static_cast<QChildEvent*>(gebeurtenis)->child()->isWidgetType()) {
      auto* gastheer = static_cast<QWidget*>(object);
      gezien = true;
      venster = gastheer->window()->size();
      plek = gastheer->geometry();
      zichtbaar = gastheer->isVisible();
    }
    return false;
  }
  bool gezien = false;
  QSize venster;
  QRect plek;
  bool zichtbaar = false;
};

// The page area of a page control: where its sheets go.
QRect PaginaVlak(const QTabWidget& tabs) { return tabs.currentWidget()->parentWidget()->geometry(); }

// When the first view is placed on the host, the window is already grown, visible and laid out. So
// views build their sheets at their final size.
TEST_F(Hoofd, ViewsWordenOpHunEchteMaatGebouwd) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  TBouwMoment moment;
  form.FTabPaneel->installEventFilter(&moment);
  form.show();
  form.Inloggen();
  ASSERT_NE(form.FBeheer, nullptr);
  // Right after the panel: what the next views build their sheets against.
  const QTabWidget& tabs = *form.FBeheer->FTabbladen;
  const QRect paginaNaBouw = PaginaVlak(tabs);
  const QRect bladNaBouw = tabs.currentWidget()->geometry();
  // A sheet added after the panel is at once the size of the page area.
  const QSize nieuwBlad = NieuwTabblad(form.FBeheer->FTabbladen, "Proef")->size();
  // Pumping events afterwards changes nothing: the page area and the first sheet were already at
  // their final place.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  ASSERT_TRUE(moment.gezien);
  EXPECT_EQ(moment.venster, QSize(960, 760));
  EXPECT_TRUE(moment.zichtbaar);
  const QSize client = form.centralWidget()->size();
  EXPECT_EQ(moment.plek, QRect(16, 80, client.width() - 32, client.height() - 96));
  EXPECT_EQ(moment.plek, form.FTabPaneel->geometry());
  EXPECT_EQ(form.FBeheer->size(), form.FTabPaneel->size());
  EXPECT_EQ(paginaNaBouw, PaginaVlak(tabs));
  EXPECT_EQ(bladNaBouw, QRect(QPoint(0, 0), PaginaVlak(tabs).size()));
  EXPECT_EQ(nieuwBlad, PaginaVlak(tabs).size());
  EXPECT_GT(PaginaVlak(tabs).width(), 880);
  EXPECT_GT(PaginaVlak(tabs).height(), 500);
}

// The filter swallows every activation event, as on an X server without a window manager. Showing
// alone must still open the login dialog, once.
TEST_F(Hoofd, EersteTonenOpentDeInlogOokZonderActivatie) {
  // A bare X server: no window manager, so no window is ever activated.
  struct TGeenActivatie : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      return e->type() == QEvent::WindowActivate || e->type() == QEvent::ActivationChange;
    }
  } geenActivatie;
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.installEventFilter(&geenActivatie);
  form.show();
  for (int i = 0; i < 200 && dialogen_ == 0; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(dialogen_, 1);
  EXPECT_TRUE(form.FIngelogd);
  // Once only: a later show or activation opens nothing.
  form.hide();
  form.show();
  form.removeEventFilter(&geenActivatie);
  form.activateWindow();
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(dialogen_, 1);
}

// Enough panel reports to need scrolling. After logout the log is scrolled to its end, and the
// bottom visible block is the logout line.
TEST_F(Hoofd, NaUitloggenToontHetLogZijnNieuwsteRegel) {
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.show();
  form.Inloggen();
  QApplication::processEvents();
  for (int i = 0; i < 120; ++i) form.FBeheer->Meld("regel " + std::to_string(i));
  inloggen_ = false;
  form.UitloggenKlik();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QScrollBar* balk = form.FLog->verticalScrollBar();
  EXPECT_GT(balk->maximum(), 0);
  EXPECT_EQ(balk->value(), balk->maximum());
  // A point 4 pixels above the viewport's bottom edge lands in the last visible block.
  const QPoint onderin(4, form.FLog->viewport()->height() - 4);
  EXPECT_TRUE(form.FLog->cursorForPosition(onderin).block().text().endsWith(
      "Uitgelogd - alle gegevens zijn uit de applicatie gewist."));
}

// A user name with markup from the service is shown literally. Every label involved uses
// Qt::PlainText, so tags are never rendered.
TEST_F(Hoofd, DienstTekstenEnGebruikersnamenStaanLetterlijkInBeeld) {
  dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("<b>jan</b>", "beheerder")));
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_TRUE(form.FIngelogd);
  const TStatusCallback cb = [&form](const TStatusBron& sender) { form.TabStatus(sender); };
  TProefView view(cb);
  view.Meld("Geen <i>toegang</i>");
  const std::pair<QLabel*, QString> labels[] = {
      {form.FStatusLabel, "Geen <i>toegang</i>"},
      {form.FKop.GebruikerLabel, "[<b>jan</b>, beheerder]"},
  };
  for (const auto& [label, tekst] : labels) {
    EXPECT_EQ(label->text(), tekst);
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << tekst.toStdString();
  }
  form.ZetTitel("<u>Debiteuren</u>");
  EXPECT_EQ(form.FKop.TitelLabel->textFormat(), Qt::PlainText);
  EXPECT_TRUE(LogTeksten().contains("Ingelogd als <b>jan</b> (rol: beheerder)"));
}

// The error-reporting hook records messages instead of showing a box. Blocking the executable's
// folder and making ".config" a file leave no place to write settings.
TEST_F(Hoofd, MenuHandlersGaanDoorDeStandaardFoutafhandeling) {
  QStringList meldingen;
  zv::seam::ZetFoutMelder([&meldingen](const QString& m) { meldingen << m; });
  LoginAls("beheerder");
  THoofdForm& form = Maak();
  form.show();
  // From here the settings file cannot be written: the write test fails beside the
  // executable, and the home folder's ".config" is a file.
  mappen_.BlokkeerBin();
  TWerkMappen::Schrijf(mappen_.Home() / ".config", "geen map");
  const auto weigerLogin = [](TZvApi&) -> bool { throw std::runtime_error("Verbinding verbroken."); };

  struct TGeval {
    const char* naam;
    std::function<QAction*()> voorbereiding;
    QString melding;
  };
  // Each case prepares the window and returns the item to trigger. The handler must not let the
  // error escape, and it must report exactly one message.
  const TGeval gevallen[] = {
      {"thema", [&] { return form.FThemaItems[3]; }, "Instellingenbestand kan niet worden opgeslagen"},
      {"compact", [&] { return form.FCompactItem; }, "Instellingenbestand kan niet worden opgeslagen"},
      {"inloggen",
       [&] {
         form.FInloggenDialoog = weigerLogin;
         return form.FInloggenItem;
       },
       "Verbinding verbroken."},
      {"uitloggen",
       [&] {
         // Logs in with a dialog that succeeds, then swaps in the throwing one. The logout itself
         // completes, and only the re-login dialog it opens fails.
         form.FInloggenDialoog = [&](TZvApi& api) {
           api.SetServerUrl(dienst_.ApiUrl());
           api.Login("jan", "geheim", "");
           return true;
         };
         form.Inloggen();
         form.FInloggenDialoog = weigerLogin;
         return form.FUitloggenItem;
       },
       "Verbinding verbroken."},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    meldingen.clear();
    QAction* item = g.voorbereiding();
    EXPECT_NO_THROW(item->trigger());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(g.melding)) << meldingen[0].toStdString();
  }
  // After the failed re-login the window is logged out with status "Uitgelogd.".
  EXPECT_FALSE(form.FIngelogd);
  EXPECT_EQ(form.FStatusLabel->text(), "Uitgelogd.");

  // Chosen the way a user does, in the open menu: the box, and the program goes on.
  meldingen.clear();
  // Chosen through the opened Weergave menu with Return, as a user would. The error is reported
  // once, and the theme is still applied even though it could not be saved.
  QMenu* weergave = Kop(form, "&Weergave");
  weergave->popup(form.mapToGlobal(QPoint(40, 40)));
  weergave->setActiveAction(form.FThemaItems[4]);
  zv::test::DrukToets(weergave, Qt::Key_Return);
  ASSERT_EQ(meldingen.size(), 1);
  EXPECT_TRUE(meldingen[0].startsWith("Instellingenbestand kan niet worden opgeslagen"));
  EXPECT_EQ(HuidigThema(), 4);

  // Once the folder is writable again, a theme choice is saved and announced normally.
  mappen_.DeblokkeerBin();
  form.FThemaItems[2]->trigger();
  EXPECT_EQ(form.FStatusLabel->text(), "Weergave: Blauw.");
  EXPECT_EQ(LeesInstelling("weergave", "thema", "?"), "blauw");
  zv::seam::ZetFoutMelder(nullptr);
}

// The online item opens WebAppAdres through the https handler. The About item opens a modal
// dialog; the BijModaal callback checks its title and closes it with Escape, so trigger returns.
TEST_F(Hoofd, HelpMenu) {
  THoofdForm& form = Maak();
  TLinkVanger vanger;
  Item(form, "&Help", "Zalvento &online")->trigger();
  EXPECT_EQ(vanger.geopend, QStringList{QString::fromLatin1(WebAppAdres)});
  bool getoond = false;
  zv::test::BijModaal([&](QWidget* w) {
    getoond = w->windowTitle() == "Over Zalvento";
    zv::test::DrukToets(w, Qt::Key_Escape);
  });
  Item(form, "&Help", "&Over Zalvento...")->trigger();
  EXPECT_TRUE(getoond);
}

// A view whose first load cannot read its reply shows the standard error box; the views after
// it still load and the login goes on to its end.
TEST_F(Hoofd, EenOnleesbareEersteLadingStoortDeAndereNietOm) {
  QStringList meldingen;
  zv::seam::ZetFoutMelder([&meldingen](const QString& m) { meldingen << m; });
  dienst_.Actie("rapportage", TScriptAntwoord::Json(R"({"ok":true,"rapport":{"ter_incasso":{"aantal":{"x":1}}}})"));
  LoginAls("manager");
  THoofdForm& form = Maak();
  form.Inloggen();
  zv::seam::ZetFoutMelder(nullptr);
  ASSERT_EQ(meldingen.size(), 1);
  EXPECT_EQ(meldingen[0].toStdString(),
            "Het antwoord van de server heeft een onverwachte vorm: \"aantal\" is een object, geen tekst.");
  ASSERT_NE(form.FDashboard, nullptr);
  EXPECT_EQ(form.FStatusLabel->text().toStdString(), form.FDashboard->FStatus);
  EXPECT_EQ(dienst_.Acties().back(), "dashboard");
  EXPECT_TRUE(form.FUitloggenItem->isVisible());
}

#include "hoofd_test.moc"
