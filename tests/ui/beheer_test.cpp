// The administration panel with real widgets: its screens, every load, save and action
// against the scripted test service (exact bodies), the questions and message boxes, bad
// replies, and a run against the demo service.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <nlohmann/json.hpp>

#include "qt/klik.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "demo_dienst.h"
#include "hoofd_opzet.h"
#include "uBeheer.h"
#include "uTeksten.h"

namespace {

// Two companies. The second is inactive and has an empty trade name, which the form must show as
// an empty field.
const std::string kKlanten = R"({"ok":true,"klanten":[
  {"id":1,"naam":"Bakkerij De Korenbloem","handelsnaam":"Korenbloem","kvk":"123","straat":"Dorpsstraat 1",
   "postcode":"1234 AB","plaats":"Utrecht","email":"a@korenbloem.example","actief":true},
  {"id":2,"naam":"Van Dijk","handelsnaam":"","kvk":"456","straat":"Weg 2","postcode":"5678 CD",
   "plaats":"Eindhoven","email":"c@vandijk.example","actief":false}]})";
const std::string kKlantenZonder2 = R"({"ok":true,"klanten":[
  {"id":1,"naam":"Bakkerij De Korenbloem","handelsnaam":"Korenbloem","kvk":"123","straat":"Dorpsstraat 1",
   "postcode":"1234 AB","plaats":"Utrecht","email":"a@korenbloem.example","actief":true}]})";
// The second user's name holds quotes and %s. It shows that names are put into texts only once and
// are escaped in JSON.
const std::string kGebruikers = R"({"ok":true,"gebruikers":[
  {"id":3,"username":"anna","email":"anna@x.example","klant_naam":"Korenbloem","klant_rol":"beheerder",
   "mfa_aan":false,"geblokkeerd":false},
  {"id":4,"username":"bas \"%s\"","email":"bas@x.example","klant_naam":"Korenbloem","klant_rol":"gebruiker",
   "mfa_aan":true,"geblokkeerd":false}]})";
// The second workstation has a company name of spaces only and a timestamp without seconds.
const std::string kWerkplekken = R"({"ok":true,"werkplekken":[
  {"id":1,"naam":"KANTOOR-01","klant_naam":"Korenbloem","gebruiker":"anna","status":"actief",
   "laatst_gebruikt":"2024-05-02 09:14:33","laatst_ip":"192.0.2.10","client_id":"zvw_1"},
  {"id":2,"naam":"LAPTOP","klant_naam":"  ","gebruiker":"bas","status":"wacht",
   "laatst_gebruikt":"2024-05-03 16:02","laatst_ip":"192.0.2.11","client_id":"zvw_2"}]})";
// Three settings of three JSON types: text, number and boolean.
const std::string kInstellingen =
    R"({"ok":true,"instellingen":{"platform_naam":"Zalvento demo","termijn_dagen":14,"onderhoud":false}})";
// A refusal as the service sends it. Its error text is what the panel shows after its own prefix.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";

const QString kRolVraagTitel = "Bedrijfsrol wijzigen";
const QString kIntrekTitel = "Werkplek intrekken";
const QString kIntrekVraag =
    "Deze werkplek intrekken? De desktopclient op die computer kan daarna niet meer inloggen tot hij opnieuw is "
    "geregistreerd en goedgekeurd.";

// Each test runs against a scripted service, and every action not scripted below answers
// {"ok":true}.
class BeheerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("klanten_list", TScriptAntwoord::Json(kKlanten));
    dienst_.Actie("gebruikers_list", TScriptAntwoord::Json(kGebruikers));
    dienst_.Actie("werkplekken_list", TScriptAntwoord::Json(kWerkplekken));
    dienst_.Actie("instellingen_get", TScriptAntwoord::Json(kInstellingen));
    // At this host size the tab sheets come out larger than their design sizes, which the layout
    // test below relies on.
    host_.resize(928, 660);
  }

  void TearDown() override { VrijTeksten(); }

  // Logs the session in with this role through the test service, then builds the panel.
  TBeheerPaneel& Maak(const std::string& rol = "beheerder", const std::string& klantRol = "") {
    // The login reply carries the session role and the company role, which the panel reads to
    // decide whether roles can be edited.
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", rol, klantRol, "Korenbloem")));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    // The login's requests are cleared, so each test sees only what the panel sends.
    dienst_.WisVerzoeken();
    // The callback checks that the sender is this panel and records each status text in order.
    paneel_ = new TBeheerPaneel(&host_, api_, [this](const TStatusBron& sender) {
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(paneel_));
      statussen_.push_back(sender.StatusTekst());
    });
    host_.show();
    return *paneel_;
  }

  // A mouse click on a row, as the user gives it (its tab comes to the front first).
  void Klik(TLijst* lijst, int rij) {
    paneel_->FTabbladen->setCurrentWidget(lijst->parentWidget());
    // A click past the last row fails the test instead of landing on empty space.
    ASSERT_LT(rij, lijst->AantalRijen());
    KlikRij(lijst, rij);
  }

  // Finds the button by its caption on the page of the given tab.
  QPushButton* Knop(int tab, const QString& tekst) {
    return Control<QPushButton>(paneel_->FTabbladen->widget(tab), tekst);
  }



  // Returns an empty string when no status has come yet, so comparisons need no extra check.
  std::string LaatsteStatus() const { return statussen_.empty() ? "" : statussen_.back(); }

  TTestDienst dienst_;
  TZvApi api_;
  QWidget host_;
  TBeheerPaneel* paneel_ = nullptr;  // owned by host_
  std::vector<std::string> statussen_;
  // Answers questions according to ja. For each modal box it records its texts in gezien and, in
  // waarMelding, whether it was a message rather than a question.
  TModaalWachter wachter_;
};

using TRechthoeken = std::vector<std::pair<QWidget*, QRect>>;

// A label stands where placed and is as wide as placed, or wider when its text needs it.
void VerwachtPlekken(const TRechthoeken& plekken) {
  for (const auto& [control, plek] : plekken) {
    // ASSERT_NE only leaves this function, so a missing control stops the remaining checks of this
    // call.
    ASSERT_NE(control, nullptr) << plek.x() << "," << plek.y();
    QRect verwacht = plek;
    // Labels size themselves to their text, so a label may be wider than it was placed.
    if (const auto* label = qobject_cast<const QLabel*>(control))
      verwacht.setWidth(std::max(plek.width(), label->fontMetrics().horizontalAdvance(label->text())));
    EXPECT_EQ(control->geometry(), verwacht) << control->metaObject()->className();
  }
}

}  // namespace

// --- screens -----------------------------------------------------------------------------

TEST_F(BeheerTest, FourCaptionedTabsFirstActiveNothingSent) {
  // Building the panel sends nothing; loading starts only on request.
  TBeheerPaneel& p = Maak();
  ASSERT_EQ(p.FTabbladen->count(), 4);
  const QStringList captions = {"Organisatie", "Gebruikers", "Werkplekken", "Instellingen"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.FTabbladen->tabText(i), captions[i]);
  EXPECT_EQ(p.FTabbladen->currentIndex(), 0);
  EXPECT_EQ(p.parentWidget(), &host_);
  EXPECT_EQ(p.geometry(), host_.rect());
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
}

// Built on tab sheets smaller than the design sizes, so every tab is laid out at its minimum.
TEST_F(BeheerTest, TabsAreLaidOutAtTheirDesignSize) {
  // The sheet is smaller than any tab's design size, so the anchored controls stay where they were
  // laid out.
  QWidget klein;
  klein.resize(300, 200);
  TBeheerPaneel p(&klein, api_, nullptr);
  QWidget* org = p.FTabbladen->widget(0);
  QWidget* geb = p.FTabbladen->widget(1);
  QWidget* wp = p.FTabbladen->widget(2);
  QWidget* ins = p.FTabbladen->widget(3);
  // The form block is anchored 220 above the bottom of a design height of 470, so its first field
  // stands at y = 250. Fields follow at steps of 26, which puts field 6 at 250 + 156 and the save
  // button 30 lower.
  const int Y = 470 - 220;
  VerwachtPlekken({{Control<QPushButton>(org, "Vernieuwen"), {8, 8, 100, 25}},
                   {p.FKlantLijst, {8, 40, 648, 202}},
                   {Control<QLabel>(org, "naam"), {8, Y + 4, 120, 18}},
                   {Control<QLabel>(org, "email"), {8, Y + 156 + 4, 120, 18}},
                   {p.FKlantVelden[0], {134, Y, 514, 22}},
                   {p.FKlantVelden[6], {134, Y + 156, 514, 22}},
                   {p.FKlantOpslaan, {134, Y + 186, 100, 25}}});
  // No company is chosen yet: all seven fields are empty and saving is off.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(p.FKlantVelden[i]->text().isEmpty());
  EXPECT_FALSE(p.FKlantOpslaan->isEnabled());
  EXPECT_EQ(p.FKlantLijst->Koppen(), QStringList({"id", "naam", "kvk", "plaats", "actief"}));
  EXPECT_EQ(Breedtes(p.FKlantLijst), std::vector<int>({45, 150, 150, 150, 150}));

  VerwachtPlekken({{Control<QPushButton>(geb, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QLabel>(geb,
                                    "De bedrijfsrol is hieronder aan te passen; overig accountbeheer loopt "
                                    "via de webapp."),
                    {120, 13, 560, 18}},
                   {p.FGebruikerLijst, {8, 40, 660, 336}},
                   {Control<QLabel>(geb, "Bedrijfsrol:"), {8, 388, 80, 18}},
                   {p.FRolKeuze, {92, 384, 160, 24}},
                   {p.FRolOpslaan, {260, 383, 110, 25}}});
  EXPECT_EQ(p.FGebruikerLijst->Koppen(),
            QStringList({"id", "username", "email", "klant_naam", "klant_rol", "mfa_aan", "geblokkeerd"}));
  EXPECT_EQ(Breedtes(p.FGebruikerLijst), std::vector<int>({45, 150, 150, 150, 150, 150, 150}));
  // Exactly two roles, in this order, so the tests below use index 0 for gebruiker and index 1 for
  // beheerder.
  ASSERT_EQ(p.FRolKeuze->count(), 2);
  EXPECT_EQ(p.FRolKeuze->itemText(0), "gebruiker");
  EXPECT_EQ(p.FRolKeuze->itemText(1), "beheerder");
  // No role is selected until a user row is clicked.
  EXPECT_EQ(p.FRolKeuze->currentIndex(), -1);
  EXPECT_FALSE(p.FRolKeuze->isEditable());
  EXPECT_EQ(p.FRolOpslaan->text(), "Rol opslaan");

  VerwachtPlekken({{Control<QPushButton>(wp, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QPushButton>(wp, "Goedkeuren"), {112, 8, 110, 25}},
                   {Control<QPushButton>(wp, "Intrekken"), {226, 8, 110, 25}},
                   {Control<QLabel>(wp,
                                    "Desktopregistraties: \"wacht\" goedkeuren of een werkplek intrekken. "
                                    "Bedrijfsbeheerder ziet het eigen bedrijf."),
                    {346, 13, 480, 18}},
                   {p.FWerkplekLijst, {8, 40, 660, 380}}});
  EXPECT_EQ(p.FWerkplekLijst->Koppen(),
            QStringList({"#", "naam", "bedrijf", "gebruiker", "status", "laatst gebruikt", "IP", "client_id"}));
  EXPECT_EQ(Breedtes(p.FWerkplekLijst), std::vector<int>({150, 220, 90, 150, 150, 150, 150, 150}));

  VerwachtPlekken(
      {{Control<QPushButton>(ins, "Vernieuwen"), {8, 8, 100, 25}},
       {Control<QLabel>(ins, "Kies een instelling, pas de waarde aan en klik Opslaan."), {120, 13, 420, 18}},
       {p.FInstellingLijst, {8, 40, 660, 330}},
       {Control<QLabel>(ins, "sleutel"), {8, 384, 60, 18}},
       {p.FSleutelVeld, {70, 380, 220, 22}},
       {Control<QLabel>(ins, "waarde"), {8, 412, 60, 18}},
       {p.FWaardeVeld, {70, 408, 490, 22}},
       {p.FInstellingOpslaan, {568, 408, 100, 25}}});
  EXPECT_EQ(p.FInstellingLijst->Koppen(), QStringList({"sleutel", "waarde"}));
  EXPECT_EQ(Breedtes(p.FInstellingLijst), std::vector<int>({220, 420}));
  // The key cannot be typed; it only comes from a chosen settings row.
  EXPECT_TRUE(p.FSleutelVeld->isReadOnly());
  EXPECT_FALSE(p.FInstellingOpslaan->isEnabled());
}

// At the fixture's host size the sheets exceed their design sizes, so each anchored control keeps
// its design margins. The company list ends 228 above the bottom (470 - 40 - 202), field 3 stays
// 220 - 78 above it, and the refresh button does not move.
TEST_F(BeheerTest, AnchoredControlsFollowTheTabSheet) {
  TBeheerPaneel& p = Maak();
  QWidget* org = p.FTabbladen->widget(0);
  const int W = org->width(), H = org->height();
  ASSERT_GT(W, 664);
  ASSERT_GT(H, 470);
  EXPECT_EQ(p.FKlantLijst->geometry(), QRect(8, 40, W - 16, H - 268));
  EXPECT_EQ(p.FKlantVelden[3]->geometry(), QRect(134, H - 220 + 78, W - 150, 22));
  EXPECT_EQ(p.FKlantOpslaan->geometry(), QRect(134, H - 220 + 186, 100, 25));
  EXPECT_EQ(Control<QPushButton>(org, "Vernieuwen")->geometry(), QRect(8, 8, 100, 25));

  p.FTabbladen->setCurrentIndex(3);
  QWidget* ins = p.FTabbladen->widget(3);
  const int Wi = ins->width(), Hi = ins->height();
  // The settings list and the save button keep a right margin of 8 (676 - 568 - 100), while the
  // key field keeps its fixed width of 220.
  EXPECT_EQ(p.FInstellingLijst->geometry(), QRect(8, 40, Wi - 16, Hi - 140));
  EXPECT_EQ(p.FWaardeVeld->geometry(), QRect(70, Hi - 62, Wi - 186, 22));
  EXPECT_EQ(p.FInstellingOpslaan->geometry(), QRect(Wi - 108, Hi - 62, 100, 25));
  EXPECT_EQ(p.FSleutelVeld->geometry(), QRect(70, Hi - 90, 220, 22));
}

// --- loads -------------------------------------------------------------------------------

TEST_F(BeheerTest, FirstLoadFillsThreeListsInOrderWorkstationsWait) {
  TBeheerPaneel& p = Maak();
  // LaadAlles loads companies, users and settings in that order, each with an empty object as
  // body. Workstations are loaded only by their own refresh button.
  p.LaadAlles();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"klanten_list", "gebruikers_list", "instellingen_get"}));
  for (const auto& v : dienst_.Verzoeken()) EXPECT_EQ(v.Body, "{}");
  EXPECT_EQ(statussen_,
            std::vector<std::string>({"2 klant(en) geladen.", "2 gebruiker(s) geladen.", "3 instelling(en) geladen."}));
  // Each load reports its row count, and FStatus keeps the last status.
  EXPECT_EQ(p.FStatus, "3 instelling(en) geladen.");
  // Booleans show as True or False, and numbers as their text.
  EXPECT_EQ(p.FKlantLijst->Rij(0),
            QStringList({"1", "Bakkerij De Korenbloem", "123", "Utrecht", "True"}));
  EXPECT_EQ(p.FGebruikerLijst->Rij(1),
            QStringList({"4", "bas \"%s\"", "bas@x.example", "Korenbloem", "gebruiker", "True", "False"}));
  EXPECT_EQ(p.FInstellingLijst->Rij(1), QStringList({"termijn_dagen", "14"}));
  EXPECT_EQ(p.FInstellingLijst->Rij(2), QStringList({"onderhoud", "False"}));
  // Workstations are not part of LaadAlles, so this list stays empty.
  EXPECT_EQ(p.FWerkplekLijst->AantalRijen(), 0);

  Knop(2, "Vernieuwen")->click();
  EXPECT_EQ(dienst_.Bodies("werkplekken_list"), std::vector<std::string>({"{}"}));
  EXPECT_EQ(LaatsteStatus(), "2 werkplek(ken) geladen.");
  EXPECT_EQ(p.FWerkplekLijst->AantalRijen(), 2);
}

// Each refresh button sends exactly its own list action and reports the new count.
TEST_F(BeheerTest, RefreshButtonsReloadTheirList) {
  TBeheerPaneel& p = Maak();
  const struct {
    int tab;
    const char* actie;
    const char* status;
  } gevallen[] = {{0, "klanten_list", "2 klant(en) geladen."},
                  {1, "gebruikers_list", "2 gebruiker(s) geladen."},
                  {2, "werkplekken_list", "2 werkplek(ken) geladen."},
                  {3, "instellingen_get", "3 instelling(en) geladen."}};
  for (const auto& g : gevallen) {
    dienst_.WisVerzoeken();
    Knop(g.tab, "Vernieuwen")->click();
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({g.actie}));
    EXPECT_EQ(LaatsteStatus(), g.status);
  }
  (void)p;
}

TEST_F(BeheerTest, WorkstationRowsCompanyPlaceholderAndCutTimestamp) {
  TBeheerPaneel& p = Maak();
  // ToonWerkplekken reads reply text directly, without a request.
  p.ToonWerkplekken(R"({"werkplekken":[
    {"id":7,"naam":"A","klant_naam":"  Korenbloem ","laatst_gebruikt":"2024-05-02 09:14:33","laatst_ip":"x","client_id":"c"},
    {"id":8,"naam":"B","klant_naam":""},
    {"id":9,"naam":"C","klant_naam":" \t "},
    {"id":10,"naam":"D","klant_naam":null,"laatst_gebruikt":"2024-05-02"},
    {"id":11,"naam":"E"}]})");
  ASSERT_EQ(p.FWerkplekLijst->AantalRijen(), 5);
  // A company name that is not blank is kept as sent, spaces included. A missing user or status
  // gives an empty cell, and the timestamp is cut after the minutes.
  EXPECT_EQ(p.FWerkplekLijst->Rij(0),
            QStringList({"7", "A", "  Korenbloem ", "", "", "2024-05-02 09:14", "x", "c"}));
  // Empty, whitespace-only, null and missing company names all show the placeholder.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(p.FWerkplekLijst->Tekst(i, 2), "(niet toegewezen)") << i;
  // A value without a time part is shorter than the cut and stays whole.
  EXPECT_EQ(p.FWerkplekLijst->Tekst(3, 5), "2024-05-02");
  EXPECT_EQ(LaatsteStatus(), "5 werkplek(ken) geladen.");
}

// Each load: refused by the service, or a reply that cannot be read, leaves the list as it was.
TEST_F(BeheerTest, FailedLoadsKeepTheListAndSayWhatFailed) {
  TBeheerPaneel& p = Maak();
  // Every list needs rows before the test, so the workstations are loaded too.
  p.LaadAlles();
  p.LaadWerkplekken();
  // Each case gives the action, its list, the load method as a member pointer, the status prefix
  // and a reply whose shape cannot be read.
  const struct {
    const char* actie;
    TLijst* lijst;
    void (TBeheerPaneel::*laad)();
    const char* mislukt;
    const char* onleesbaar;
  } gevallen[] = {
      {"klanten_list", p.FKlantLijst, &TBeheerPaneel::LaadKlanten,
       "Klanten laden mislukt: ", R"({"ok":true,"klanten":[{"id":1,"naam":{"x":1}}]})"},
      {"gebruikers_list", p.FGebruikerLijst, &TBeheerPaneel::LaadGebruikers,
       "Gebruikers laden mislukt: ", R"({"ok":true,"gebruikers":[{"id":[1]}]})"},
      {"werkplekken_list", p.FWerkplekLijst, &TBeheerPaneel::LaadWerkplekken,
       "Werkplekken laden mislukt: ", R"({"ok":true,"werkplekken":[{"id":1,"naam":{}}]})"},
      {"instellingen_get", p.FInstellingLijst, &TBeheerPaneel::LaadInstellingen,
       "Instellingen laden mislukt: ", R"({"ok":true,"instellingen":{"a":"b","c":null}})"},
  };
  for (const auto& g : gevallen) {
    const int voor = g.lijst->AantalRijen();
    ASSERT_GT(voor, 0) << g.actie;
    // On a 403 refusal the status carries the service's error after the prefix.
    dienst_.Actie(g.actie, TScriptAntwoord::Json(kWeigering, 403));
    (p.*g.laad)();
    EXPECT_EQ(LaatsteStatus(), std::string(g.mislukt) + "Geen toegang.") << g.actie;
    EXPECT_EQ(g.lijst->AantalRijen(), voor) << g.actie;

    // An ok reply with a field of the wrong type. The status must start with the prefix and add a
    // reason, and the list keeps its rows, so rows are replaced only once the whole reply has been
    // read.
    dienst_.Actie(g.actie, TScriptAntwoord::Json(g.onleesbaar));
    (p.*g.laad)();
    // rfind from position 0 tests that the status starts with the prefix.
    EXPECT_EQ(LaatsteStatus().rfind(g.mislukt, 0), 0u) << LaatsteStatus();
    EXPECT_GT(LaatsteStatus().size(), std::string(g.mislukt).size()) << g.actie;
    EXPECT_EQ(g.lijst->AantalRijen(), voor) << g.actie;
  }
}

TEST_F(BeheerTest, LoadsTakeOddRowsAndThousandsOfThem) {
  TBeheerPaneel& p = Maak();
  // A string id, a number as name, null, a missing id, an entry that is no object, and escapes:
  // none of these fail the load.
  dienst_.Actie("klanten_list", TScriptAntwoord::Json(R"({"ok":true,"klanten":[
      {"id":"5","naam":42,"plaats":null},{"naam":"zonder id"},7,{"id":6,"naam":"A \"B\" \\ C\nD","actief":1.5}]})"));
  p.LaadKlanten();
  EXPECT_EQ(LaatsteStatus(), "4 klant(en) geladen.");
  EXPECT_EQ(p.FKlantLijst->Rij(0), QStringList({"5", "42", "", "", ""}));
  EXPECT_EQ(p.FKlantLijst->Rij(1), QStringList({"", "zonder id", "", "", ""}));
  // The entry 7 still makes a row, with all cells empty.
  EXPECT_EQ(p.FKlantLijst->Rij(2), QStringList({"", "", "", "", ""}));
  // A number that is not whole is shown in this exponent form.
  EXPECT_EQ(p.FKlantLijst->Rij(3),
            QStringList({"6", "A \"B\" \\ C\nD", "", "", "1.5000000000000000E+000"}));

  // An ok reply without the array clears the list.
  dienst_.Actie("klanten_list", TScriptAntwoord::Json(R"({"ok":true})"));
  p.LaadKlanten();
  EXPECT_EQ(LaatsteStatus(), "0 klant(en) geladen.");
  EXPECT_EQ(p.FKlantLijst->AantalRijen(), 0);

  // 5000 generated users, to check that a large reply is loaded in full.
  std::string veel = R"({"ok":true,"gebruikers":[)";
  for (int i = 0; i < 5000; ++i)
    veel +=
        (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"username":"u)" + std::to_string(i) + "\"}";
  dienst_.Actie("gebruikers_list", TScriptAntwoord::Json(veel + "]}"));
  p.LaadGebruikers();
  EXPECT_EQ(LaatsteStatus(), "5000 gebruiker(s) geladen.");
  ASSERT_EQ(p.FGebruikerLijst->AantalRijen(), 5000);
  // The last row holds the last generated user, so no row was dropped or reordered.
  EXPECT_EQ(p.FGebruikerLijst->Tekst(4999, 1), "u4999");
}

// --- Organisatie -------------------------------------------------------------------------

TEST_F(BeheerTest, ChoosingACompanyFetchesAndFillsTheForm) {
  TBeheerPaneel& p = Maak();
  p.LaadKlanten();
  dienst_.WisVerzoeken();
  // Choosing a row fetches the company list again and fills the form from the record with that
  // row's id.
  Klik(p.FKlantLijst, 1);
  EXPECT_EQ(dienst_.Bodies("klanten_list"), std::vector<std::string>({"{}"}));
  const QStringList verwacht = {"Van Dijk", "", "456", "Weg 2", "5678 CD", "Eindhoven", "c@vandijk.example"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p.FKlantVelden[i]->text(), verwacht[i]) << i;
  // The chosen id is kept as text.
  EXPECT_EQ(p.FKlantId, "2");
  EXPECT_TRUE(p.FKlantOpslaan->isEnabled());
  EXPECT_EQ(LaatsteStatus(), "Klant #2 geladen - pas aan en klik Opslaan.");
}

TEST_F(BeheerTest, SavingACompanySendsQuotedIdAndEscapedFieldsThenReloads) {
  TBeheerPaneel& p = Maak();
  p.LaadKlanten();
  Klik(p.FKlantLijst, 0);
  p.FKlantVelden[0]->setText("A \"B\" \\ C\nD");
  p.FKlantVelden[1]->setText("  met spaties  ");
  dienst_.WisVerzoeken();
  statussen_.clear();
  p.FKlantOpslaan->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"klant_save", "klanten_list"}));
  // The id goes out quoted and the fields follow in form order. Quotes, backslash and newline are
  // JSON-escaped, and leading and trailing spaces are kept.
  EXPECT_EQ(dienst_.Bodies("klant_save").at(0),
            R"({"id":"1","naam":"A \"B\" \\ C\nD","handelsnaam":"  met spaties  ","kvk":"123",)"
            R"("straat":"Dorpsstraat 1","postcode":"1234 AB","plaats":"Utrecht","email":"a@korenbloem.example"})");
  // The save status comes first, then the reload's count.
  EXPECT_EQ(statussen_, std::vector<std::string>({"Klant #1 opgeslagen.", "2 klant(en) geladen."}));
}

TEST_F(BeheerTest, RefusedCompanySaveKeepsFormListAndButton) {
  TBeheerPaneel& p = Maak();
  p.LaadKlanten();
  Klik(p.FKlantLijst, 0);
  p.FKlantVelden[2]->setText("999");
  // After a refused save there is no reload: only klant_save is sent, and the edited field, the
  // button and the list all stay.
  dienst_.Actie("klant_save", TScriptAntwoord::Json(R"({"ok":false,"error":"KvK-nummer ongeldig."})"));
  dienst_.WisVerzoeken();
  p.KlantOpslaan();
  EXPECT_EQ(LaatsteStatus(), "Opslaan mislukt: KvK-nummer ongeldig.");
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"klant_save"}));
  EXPECT_EQ(p.FKlantVelden[2]->text(), "999");
  EXPECT_TRUE(p.FKlantOpslaan->isEnabled());
  EXPECT_EQ(p.FKlantLijst->AantalRijen(), 2);
}

TEST_F(BeheerTest, WithoutAChosenCompanySavingSendsNothing) {
  TBeheerPaneel& p = Maak();
  p.LaadKlanten();
  // With the fetch refused, no company gets into the form.
  dienst_.Actie("klanten_list", TScriptAntwoord::Json(kWeigering));
  Klik(p.FKlantLijst, 1);
  EXPECT_EQ(LaatsteStatus(), "Klant ophalen mislukt: Geen toegang.");
  EXPECT_FALSE(p.FKlantOpslaan->isEnabled());
  EXPECT_TRUE(p.FKlantId.empty());
  dienst_.WisVerzoeken();
  // Called directly, past the disabled button: the empty id alone stops the request.
  p.KlantOpslaan();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

// After company 1 is in the form, a click on company 2 whose fetch fails or does not list
// it leaves company 1 in the form under its own id: a save writes company 1's values to 1.
TEST_F(BeheerTest, FormNeverSavesOneCompanysValuesOverAnother) {
  TBeheerPaneel& p = Maak();
  p.LaadKlanten();
  Klik(p.FKlantLijst, 0);
  p.FKlantVelden[0]->setText("Korenbloem nieuw");
  // The body that a save of company 1 with its edited name must send in every case.
  const std::string body1 =
      R"({"id":"1","naam":"Korenbloem nieuw","handelsnaam":"Korenbloem","kvk":"123","straat":"Dorpsstraat 1",)"
      R"("postcode":"1234 AB","plaats":"Utrecht","email":"a@korenbloem.example"})";
  const struct {
    const char* naam;
    TScriptAntwoord antwoord;
    std::string status;
  } gevallen[] = {
      {"geweigerd", TScriptAntwoord::Json(kWeigering), "Klant ophalen mislukt: Geen toegang."},
      {"onleesbaar", TScriptAntwoord::Json(R"({"ok":true,"klanten":[{"id":2,"naam":[1]}]})"),
       "Klant ophalen mislukt: "},
      {"zonder id 2", TScriptAntwoord::Json(kKlantenZonder2),
       "Klant ophalen mislukt: Klant #2 staat niet in het antwoord van de dienst."},
  };
  // The cases run one after another, with company 1 still in the form from the click before the
  // loop.
  for (const auto& g : gevallen) {
    dienst_.Actie("klanten_list", g.antwoord);
    Klik(p.FKlantLijst, 1);
    // Only the prefix is compared, because an unreadable reply adds a parser message.
    EXPECT_EQ(LaatsteStatus().rfind(g.status, 0), 0u) << g.naam << ": " << LaatsteStatus();
    EXPECT_EQ(p.FKlantId, "1") << g.naam;
    EXPECT_EQ(p.FKlantVelden[0]->text(), "Korenbloem nieuw") << g.naam;
    EXPECT_EQ(p.FKlantVelden[4]->text(), "1234 AB") << g.naam;
    dienst_.WisVerzoeken();
    p.KlantOpslaan();
    EXPECT_EQ(dienst_.Bodies("klant_save"), std::vector<std::string>({body1})) << g.naam;
  }
}

// --- Gebruikers --------------------------------------------------------------------------

TEST_F(BeheerTest, RoleEditingFollowsTheSessionRoleAtEveryLoad) {
  // Traced case by case, roles can be edited when the session role is beheerder or manager,
  // whatever the company role, or when the session role is klant and the company role is exactly
  // beheerder. Other spellings and empty roles turn editing off.
  const struct {
    const char* rol;
    const char* klantRol;
    bool aan;
  } gevallen[] = {{"beheerder", "", true},           {"manager", "", true},         {"klant", "beheerder", true},
                  {"klant", "gebruiker", false},     {"klant", "Beheerder", false}, {"klant", "", false},
                  {"Beheerder", "", false},          {"", "beheerder", false},      {"manager", "gebruiker", true},
                  {"medewerker", "beheerder", false}};
  for (const auto& g : gevallen) {
    statussen_.clear();
    TBeheerPaneel& p = Maak(g.rol, g.klantRol);
    // Both controls are on before any load. The decision is taken at each load, even when the load
    // itself is refused.
    EXPECT_TRUE(p.FRolKeuze->isEnabled()) << "before the first load";
    dienst_.Actie("gebruikers_list", TScriptAntwoord::Json(kWeigering));
    p.LaadGebruikers();
    EXPECT_EQ(p.FRolKeuze->isEnabled(), g.aan) << g.rol << "/" << g.klantRol;
    EXPECT_EQ(p.FRolOpslaan->isEnabled(), g.aan) << g.rol << "/" << g.klantRol;
    EXPECT_EQ(LaatsteStatus(), "Gebruikers laden mislukt: Geen toegang.");
    dienst_.Actie("gebruikers_list", TScriptAntwoord::Json(kGebruikers));
    // Deleting the panel removes it from host_, so the next Maak builds a fresh one. The pointer
    // is cleared after the loop so that it does not dangle.
    delete paneel_;
  }
  paneel_ = nullptr;
}

TEST_F(BeheerTest, ClickingAUserPreselectsTheRoleIgnoringAsciiCase) {
  TBeheerPaneel& p = Maak();
  dienst_.Actie("gebruikers_list", TScriptAntwoord::Json(R"({"ok":true,"gebruikers":[
      {"id":1,"klant_rol":"BeheerDER"},{"id":2,"klant_rol":"gebruiker"},{"id":3,"klant_rol":""},
      {"id":4,"klant_rol":"admin"},{"id":5,"klant_rol":" beheerder"},{"id":6}]})"));
  p.LaadGebruikers();
  // BeheerDER matches beheerder with ASCII case ignored. An empty, unknown or space-prefixed role,
  // or no role at all, selects nothing.
  const int verwacht[] = {1, 0, -1, -1, -1, -1};
  for (int rij = 0; rij < 6; ++rij) {
    // Each row starts from the opposite selection, so a selection left over from before would show
    // as a wrong index.
    p.FRolKeuze->setCurrentIndex(1 - (rij % 2));
    Klik(p.FGebruikerLijst, rij);
    EXPECT_EQ(p.FRolKeuze->currentIndex(), verwacht[rij]) << rij;
  }
  dienst_.WisVerzoeken();
  p.FRolOpslaan->click();  // no role selected: nothing asked, nothing sent
  EXPECT_TRUE(wachter_.gezien.empty());
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(BeheerTest, RoleChangeWithoutAUserRowShowsAMessage) {
  TBeheerPaneel& p = Maak();
  p.LaadGebruikers();
  // A role is chosen but no user row is, which gives a message, not a question, and no request.
  p.FRolKeuze->setCurrentIndex(1);
  dienst_.WisVerzoeken();
  p.FRolOpslaan->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains("Selecteer eerst een gebruiker in de lijst."));
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(BeheerTest, RoleChangeAsksThenSendsUnquotedIdAndReloads) {
  TBeheerPaneel& p = Maak();
  p.LaadGebruikers();
  // Row 1 is the user with id 4 and the quoted name; index 1 of the role box is beheerder.
  Klik(p.FGebruikerLijst, 1);
  p.FRolKeuze->setCurrentIndex(1);
  dienst_.WisVerzoeken();

  // The first answer is no: the question is shown once and nothing is sent.
  wachter_.ja = false;
  p.FRolOpslaan->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.gezien[0].contains(kRolVraagTitel));
  // The user name holds "%s": it is filled in once and never substituted again.
  EXPECT_TRUE(wachter_.gezien[0].contains("De bedrijfsrol van bas \"%s\" wijzigen naar \"beheerder\"?"))
      << wachter_.gezien[0].join("|").toStdString();
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  wachter_.ja = true;
  statussen_.clear();
  p.FRolOpslaan->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"gebruiker_rol_save", "gebruikers_list"}));
  // For this action the id goes out as a bare number, unlike the quoted company id.
  EXPECT_EQ(dienst_.Bodies("gebruiker_rol_save").at(0), R"({"id":4,"klant_rol":"beheerder"})");
  EXPECT_EQ(statussen_, std::vector<std::string>(
                            {"Bedrijfsrol van bas \"%s\" gewijzigd naar beheerder.", "2 gebruiker(s) geladen."}));
}

TEST_F(BeheerTest, RefusedRoleChangeKeepsTheList) {
  TBeheerPaneel& p = Maak();
  p.LaadGebruikers();
  Klik(p.FGebruikerLijst, 0);
  dienst_.Actie("gebruiker_rol_save",
                TScriptAntwoord::Json(R"({"ok":false,"error":"U kunt uw eigen bedrijfsrol niet wijzigen."})"));
  dienst_.WisVerzoeken();
  wachter_.ja = true;
  // A refused role change does not reload.
  p.FRolOpslaan->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"gebruiker_rol_save"}));
  EXPECT_EQ(LaatsteStatus(), "Rol wijzigen mislukt: U kunt uw eigen bedrijfsrol niet wijzigen.");
  EXPECT_EQ(p.FGebruikerLijst->AantalRijen(), 2);
}

// A catalogue text is used only when it holds exactly two %s and no other % sign. Every other case
// falls back to the built-in question, while the title always comes from the catalogue.
TEST_F(BeheerTest, RoleQuestionTakesACatalogueTextOnlyWhenItFits) {
  const struct {
    const char* tekst;
    QString vraag;
  } gevallen[] = {
      {"Rol van %s naar %s zetten?", "Rol van anna naar gebruiker zetten?"},
      {"Rol van %s zetten?", "De bedrijfsrol van anna wijzigen naar \"gebruiker\"?"},
      {"Rol van %s naar %d zetten?", "De bedrijfsrol van anna wijzigen naar \"gebruiker\"?"},
      {"%s %s %s", "De bedrijfsrol van anna wijzigen naar \"gebruiker\"?"},
      {"100% %s naar %s", "De bedrijfsrol van anna wijzigen naar \"gebruiker\"?"},
  };
  TBeheerPaneel& p = Maak();
  p.LaadGebruikers();
  for (const auto& g : gevallen) {
    // The catalogue entries are replaced on each pass, and TearDown frees them after the test.
    zv::detail::VulTeksten({{"rol_wijzigen_vraag", "", g.tekst}, {"ROL_WIJZIGEN_TITEL", "Rol?", ""}});
    Klik(p.FGebruikerLijst, 0);
    p.FRolKeuze->setCurrentIndex(0);
    wachter_.gezien.clear();
    wachter_.ja = false;
    p.RolOpslaan();
    ASSERT_EQ(wachter_.gezien.size(), 1u) << g.tekst;
    EXPECT_TRUE(wachter_.gezien[0].contains(g.vraag)) << g.tekst << ": " << wachter_.gezien[0].join("|").toStdString();
    EXPECT_TRUE(wachter_.gezien[0].contains("Rol?"));
  }
}

// --- ids that are no whole number --------------------------------------------------------

TEST_F(BeheerTest, IdsThatAreNoWholeNumberAreNeverSent) {
  // Plain text, an injected JSON fragment, a closing brace, empty, a leading zero, a fraction, a
  // lone minus, a leading space and an exponent are all refused.
  const char* ids[] = {"abc", "1,\"klant_rol\":\"beheerder\"", "1}", "", "007", "1.5", "-", " 3", "1e3"};
  TBeheerPaneel& p = Maak();
  for (const char* id : ids) {
    // dump writes the id as a quoted JSON string, so every case reaches the list as text.
    const std::string idJson = nlohmann::json(id).dump();
    dienst_.Actie("gebruikers_list",
                  TScriptAntwoord::Json(R"({"ok":true,"gebruikers":[{"id":)" + idJson + R"(,"username":"x"}]})"));
    dienst_.Actie("werkplekken_list",
                  TScriptAntwoord::Json(R"({"ok":true,"werkplekken":[{"id":)" + idJson + R"(,"naam":"x"}]})"));
    p.LaadGebruikers();
    p.LaadWerkplekken();
    Klik(p.FGebruikerLijst, 0);
    Klik(p.FWerkplekLijst, 0);
    p.FRolKeuze->setCurrentIndex(0);
    dienst_.WisVerzoeken();
    // Questions would be answered yes, so an empty gezien below shows that the id check comes
    // before any question.
    wachter_.ja = true;
    wachter_.gezien.clear();

    const std::string fout = std::string("Het id \"") + id + "\" is geen geheel getal.";
    p.RolOpslaan();
    EXPECT_EQ(LaatsteStatus(), "Rol wijzigen mislukt: " + fout);
    p.WerkplekGoedkeuren();
    EXPECT_EQ(LaatsteStatus(), "Goedkeuren mislukt: " + fout);
    p.WerkplekIntrekken();
    EXPECT_EQ(LaatsteStatus(), "Intrekken mislukt: " + fout);
    EXPECT_TRUE(dienst_.Verzoeken().empty()) << id;
    EXPECT_TRUE(wachter_.gezien.empty()) << id;
  }
}

TEST_F(BeheerTest, WholeNumberIdsGoUnquotedWhateverTheirJsonType) {
  TBeheerPaneel& p = Maak();
  // A number and a numeric string are both sent as a bare number, and zero and a leading minus are
  // accepted.
  const char* ids[] = {"12", "\"12\"", "0", "-3"};
  const char* verwacht[] = {"12", "12", "0", "-3"};
  for (int i = 0; i < 4; ++i) {
    dienst_.Actie("werkplekken_list",
                  TScriptAntwoord::Json(std::string(R"({"ok":true,"werkplekken":[{"id":)") + ids[i] + "}]}"));
    p.LaadWerkplekken();
    Klik(p.FWerkplekLijst, 0);
    dienst_.WisVerzoeken();
    p.WerkplekGoedkeuren();
    EXPECT_EQ(dienst_.Bodies("werkplek_keur"), std::vector<std::string>({std::string(R"({"id":)") + verwacht[i] + "}"}));
  }
}

// --- Werkplekken -------------------------------------------------------------------------

TEST_F(BeheerTest, WorkstationActionsWithoutARowShowAMessage) {
  TBeheerPaneel& p = Maak();
  p.LaadWerkplekken();
  dienst_.WisVerzoeken();
  // Each button pressed without a row shows its own message and sends nothing.
  Knop(2, "Goedkeuren")->click();
  Knop(2, "Intrekken")->click();
  ASSERT_EQ(wachter_.gezien.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(wachter_.waarMelding[i]);
    EXPECT_TRUE(wachter_.gezien[i].contains("Selecteer eerst een werkplek in de lijst."));
  }
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(BeheerTest, ApprovalShowsTheUpdatedList) {
  TBeheerPaneel& p = Maak();
  p.LaadWerkplekken();
  Klik(p.FWerkplekLijst, 1);
  // The approval reply carries the updated list, which replaces the rows without a question.
  dienst_.Actie("werkplek_keur",
                TScriptAntwoord::Json(R"({"ok":true,"werkplekken":[{"id":2,"naam":"LAPTOP","status":"actief"}]})"));
  dienst_.WisVerzoeken();
  statussen_.clear();
  Knop(2, "Goedkeuren")->click();
  EXPECT_TRUE(wachter_.gezien.empty());
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"werkplek_keur"}));
  EXPECT_EQ(dienst_.Bodies("werkplek_keur").at(0), R"({"id":2})");
  // The list status comes before the action's own status.
  EXPECT_EQ(statussen_, std::vector<std::string>({"1 werkplek(ken) geladen.", "Werkplek goedgekeurd."}));
  // The one-row reply has replaced both rows.
  ASSERT_EQ(p.FWerkplekLijst->AantalRijen(), 1);
  EXPECT_EQ(p.FWerkplekLijst->Tekst(0, 4), "actief");

  // A reply without the array empties the list.
  Klik(p.FWerkplekLijst, 0);
  dienst_.Actie("werkplek_keur", TScriptAntwoord::Json(R"({"ok":true})"));
  statussen_.clear();
  p.WerkplekGoedkeuren();
  EXPECT_EQ(statussen_, std::vector<std::string>({"0 werkplek(ken) geladen.", "Werkplek goedgekeurd."}));
  EXPECT_EQ(p.FWerkplekLijst->AantalRijen(), 0);
}

TEST_F(BeheerTest, FailedWorkstationActionsKeepTheList) {
  TBeheerPaneel& p = Maak();
  p.LaadWerkplekken();
  wachter_.ja = true;
  const struct {
    const char* actie;
    void (TBeheerPaneel::*doe)();
    const char* mislukt;
  } gevallen[] = {{"werkplek_keur", &TBeheerPaneel::WerkplekGoedkeuren, "Goedkeuren mislukt: "},
                  {"werkplek_intrek", &TBeheerPaneel::WerkplekIntrekken, "Intrekken mislukt: "}};
  for (const auto& g : gevallen) {
    // Each case clicks row 0 first, so the action has a valid id.
    Klik(p.FWerkplekLijst, 0);
    dienst_.Actie(g.actie, TScriptAntwoord::Json(R"({"ok":false,"error":"Onbekende werkplek."})"));
    (p.*g.doe)();
    EXPECT_EQ(LaatsteStatus(), std::string(g.mislukt) + "Onbekende werkplek.");
    EXPECT_EQ(p.FWerkplekLijst->AantalRijen(), 2);
    // An ok reply whose list cannot be read leaves the two rows in place.
    dienst_.Actie(g.actie, TScriptAntwoord::Json(R"({"ok":true,"werkplekken":[{"id":{}}]})"));
    (p.*g.doe)();
    EXPECT_EQ(LaatsteStatus().rfind(g.mislukt, 0), 0u) << LaatsteStatus();
    EXPECT_EQ(p.FWerkplekLijst->AantalRijen(), 2);
  }
}

TEST_F(BeheerTest, WithdrawalAsksFirstAndSendsOnlyOnYes) {
  TBeheerPaneel& p = Maak();
  p.LaadWerkplekken();
  Klik(p.FWerkplekLijst, 0);
  dienst_.WisVerzoeken();
  wachter_.ja = false;
  // Withdrawal asks first, as a question and not a message. No sends nothing, while yes sends the
  // id and shows the returned list.
  Knop(2, "Intrekken")->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_FALSE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains(kIntrekTitel));
  EXPECT_TRUE(wachter_.gezien[0].contains(kIntrekVraag));
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  wachter_.ja = true;
  dienst_.Actie("werkplek_intrek",
                TScriptAntwoord::Json(R"({"ok":true,"werkplekken":[{"id":1,"status":"ingetrokken"}]})"));
  statussen_.clear();
  Knop(2, "Intrekken")->click();
  EXPECT_EQ(dienst_.Bodies("werkplek_intrek"), std::vector<std::string>({R"({"id":1})"}));
  EXPECT_EQ(statussen_, std::vector<std::string>({"1 werkplek(ken) geladen.", "Werkplek ingetrokken."}));
  EXPECT_EQ(p.FWerkplekLijst->Tekst(0, 4), "ingetrokken");
}

// --- Instellingen ------------------------------------------------------------------------

TEST_F(BeheerTest, ChoosingASettingFillsTheEditsAndEnablesSaving) {
  TBeheerPaneel& p = Maak();
  p.LaadInstellingen();
  // Row 1 is termijn_dagen with the value 14.
  Klik(p.FInstellingLijst, 1);
  EXPECT_EQ(p.FSleutelVeld->text(), "termijn_dagen");
  EXPECT_EQ(p.FWaardeVeld->text(), "14");
  EXPECT_TRUE(p.FInstellingOpslaan->isEnabled());
  // Focus moves to the value field, so the user can type at once.
  EXPECT_EQ(host_.focusWidget(), p.FWaardeVeld);
}

// The value is always sent as text, so 30 goes out quoted. The key is escaped as a JSON key, and
// the whitespace and quotes in the value are kept.
TEST_F(BeheerTest, SavingASettingSendsTextValueEscapedKeyAndReloads) {
  TBeheerPaneel& p = Maak();
  dienst_.Actie("instellingen_get",
                TScriptAntwoord::Json(R"({"ok":true,"instellingen":{"termijn":14,"a\"b\\c\nd":"x"}})"));
  p.LaadInstellingen();
  const struct {
    int rij;
    QString waarde;
    std::string body;
    std::string status;
  } gevallen[] = {
      {0, "30", R"({"termijn":"30"})", "Instelling \"termijn\" opgeslagen."},
      {1, " \"y\"\t", R"({"a\"b\\c\nd":" \"y\"\t"})", "Instelling \"a\"b\\c\nd\" opgeslagen."},
  };
  for (const auto& g : gevallen) {
    Klik(p.FInstellingLijst, g.rij);
    p.FWaardeVeld->setText(g.waarde);
    dienst_.WisVerzoeken();
    statussen_.clear();
    p.FInstellingOpslaan->click();
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"instellingen_save", "instellingen_get"}));
    EXPECT_EQ(dienst_.Bodies("instellingen_save").at(0), g.body);
    EXPECT_EQ(statussen_, std::vector<std::string>({g.status, "2 instelling(en) geladen."}));
  }
}

// A key of a space and a tab counts as blank, so nothing is sent. A refused save keeps both
// fields, the button and the list, and does not reload.
TEST_F(BeheerTest, SettingSaveWithBlankKeySendsNothingRefusalKeepsEdits) {
  TBeheerPaneel& p = Maak();
  dienst_.Actie("instellingen_get", TScriptAntwoord::Json(R"({"ok":true,"instellingen":{" \t":"leeg","k":"v"}})"));
  p.LaadInstellingen();
  Klik(p.FInstellingLijst, 0);
  dienst_.WisVerzoeken();
  p.InstellingOpslaan();
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  Klik(p.FInstellingLijst, 1);
  p.FWaardeVeld->setText("nieuw");
  dienst_.Actie("instellingen_save", TScriptAntwoord::Json(R"({"ok":false,"error":"Onbekende instelling: k"})"));
  p.InstellingOpslaan();
  EXPECT_EQ(LaatsteStatus(), "Opslaan mislukt: Onbekende instelling: k");
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"instellingen_save"}));
  EXPECT_EQ(p.FSleutelVeld->text(), "k");
  EXPECT_EQ(p.FWaardeVeld->text(), "nieuw");
  EXPECT_TRUE(p.FInstellingOpslaan->isEnabled());
  EXPECT_EQ(p.FInstellingLijst->AantalRijen(), 2);
}

// --- against the demo service ------------------------------------------------------------

class BeheerDemoTest : public ::testing::Test {
 protected:
  // Port 0 lets the demo service pick a free port, which Start returns.
  void SetUp() override { poort_ = demo_.Start(0); }
  void TearDown() override { demo_.Stop(); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php"; }

  TBeheerPaneel& Maak(const std::string& gebruiker, const std::string& wachtwoord) {
    api_.SetServerUrl(Url());
    // The login must finish in one step, and the panel is built after it so that it reads the
    // session role.
    EXPECT_EQ(api_.Login(gebruiker, wachtwoord, "").Stap, "klaar");
    paneel_ = std::make_unique<TBeheerPaneel>(&host_, api_,
                                              [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
    host_.resize(928, 660);
    host_.show();
    return *paneel_;
  }

  // Returns -1 when no row has the text.
  static int Zoek(const TLijst* lijst, int kolom, const QString& tekst) {
    for (int i = 0; i < lijst->AantalRijen(); ++i)
      if (lijst->Tekst(i, kolom) == tekst) return i;
    return -1;
  }

  void Kies(TLijst* lijst, int rij) {
    // The assert turns a -1 from Zoek into a failure instead of a selection at -1. The tests
    // follow each Kies with the matching Gekozen call.
    ASSERT_GE(rij, 0);
    lijst->KiesRij(rij);
  }

  zv::demo::TDemoDienst demo_;
  int poort_ = 0;
  TZvApi api_;
  QWidget host_;
  // Declared after host_, so it is destroyed first and the panel is gone before its parent.
  std::unique_ptr<TBeheerPaneel> paneel_;
  std::vector<std::string> statussen_;
  TModaalWachter wachter_;
};

TEST_F(BeheerDemoTest, PlatformAdministratorManagesCompaniesWorkstationsAndSettings) {
  TBeheerPaneel& p = Maak("beheerder", "demo-beheerder");
  p.LaadAlles();
  // The demo data gives three companies, seven users and six settings.
  EXPECT_EQ(statussen_,
            std::vector<std::string>({"3 klant(en) geladen.", "7 gebruiker(s) geladen.", "6 instelling(en) geladen."}));

  // Company 2 is found through its id column.
  Kies(p.FKlantLijst, Zoek(p.FKlantLijst, 0, "2"));
  p.KlantGekozen();
  EXPECT_EQ(p.FKlantVelden[3]->text(), "Industrieweg 4");
  p.FKlantVelden[0]->setText("Van Dijk \"Installatie\" \\ B.V.");
  p.KlantOpslaan();
  // The save is followed by a reload, whose count is the last status.
  EXPECT_EQ(statussen_.back(), "3 klant(en) geladen.");
  EXPECT_EQ(statussen_[statussen_.size() - 2], "Klant #2 opgeslagen.");
  EXPECT_GE(Zoek(p.FKlantLijst, 1, "Van Dijk \"Installatie\" \\ B.V."), 0);

  p.LaadWerkplekken();
  EXPECT_EQ(statussen_.back(), "3 werkplek(ken) geladen.");
  // Rows are looked up by name rather than by position.
  const int laptop = Zoek(p.FWerkplekLijst, 1, "LAPTOP-BAS");
  EXPECT_EQ(p.FWerkplekLijst->Tekst(laptop, 4), "wacht");
  Kies(p.FWerkplekLijst, laptop);
  p.WerkplekGoedkeuren();
  EXPECT_EQ(statussen_.back(), "Werkplek goedgekeurd.");
  EXPECT_EQ(p.FWerkplekLijst->Tekst(Zoek(p.FWerkplekLijst, 1, "LAPTOP-BAS"), 4), "actief");

  // The approved workstation binds the next login that it signs.
  TZvApi werkplek;
  // A second API object signs its requests as the approved workstation, and its login must report
  // that workstation as active and bound.
  werkplek.SetServerUrl(Url());
  werkplek.ZetWerkplek("zvw_demo_laptop02", "demo-secret-laptop02-niet-voor-productie");
  const TLoginResultaat login = werkplek.Login("klantgebruiker", "demo-klantgebruiker", "");
  EXPECT_EQ(login.WerkplekStatus, "actief");
  EXPECT_TRUE(login.WerkplekGebonden);

  // The withdrawal question is answered yes.
  wachter_.ja = true;
  Kies(p.FWerkplekLijst, Zoek(p.FWerkplekLijst, 1, "LAPTOP-BAS"));
  p.WerkplekIntrekken();
  EXPECT_EQ(statussen_.back(), "Werkplek ingetrokken.");
  EXPECT_EQ(p.FWerkplekLijst->Tekst(Zoek(p.FWerkplekLijst, 1, "LAPTOP-BAS"), 4), "ingetrokken");

  const int termijn = Zoek(p.FInstellingLijst, 0, "herinnering_termijn_dagen");
  Kies(p.FInstellingLijst, termijn);
  p.InstellingGekozen();
  EXPECT_EQ(p.FWaardeVeld->text(), "14");
  p.FWaardeVeld->setText("21");
  p.InstellingOpslaan();
  // Saving reloads the settings, so the list shows the new value.
  EXPECT_EQ(statussen_.back(), "6 instelling(en) geladen.");
  EXPECT_EQ(p.FInstellingLijst->Tekst(Zoek(p.FInstellingLijst, 0, "herinnering_termijn_dagen"), 1), "21");
}

TEST_F(BeheerDemoTest, CompanyAdministratorChangesARoleWithinTheCompany) {
  TBeheerPaneel& p = Maak("klantbeheerder", "demo-klantbeheerder");
  p.LaadAlles();
  EXPECT_TRUE(p.FRolOpslaan->isEnabled());
  // A company administrator is refused the platform settings, and the service's text follows the
  // prefix.
  EXPECT_EQ(statussen_.at(2), "Instellingen laden mislukt: Geen toegang tot de platforminstellingen.");
  const int bas = Zoek(p.FGebruikerLijst, 1, "klantgebruiker");
  Kies(p.FGebruikerLijst, bas);
  p.GebruikerGekozen();
  // Choosing the user preselects their current role.
  EXPECT_EQ(p.FRolKeuze->currentText(), "gebruiker");
  p.FRolKeuze->setCurrentIndex(1);
  wachter_.ja = true;
  p.RolOpslaan();
  EXPECT_EQ(statussen_.at(statussen_.size() - 2), "Bedrijfsrol van klantgebruiker gewijzigd naar beheerder.");
  EXPECT_EQ(p.FGebruikerLijst->Tekst(Zoek(p.FGebruikerLijst, 1, "klantgebruiker"), 4), "beheerder");

  // A refusal of the service is shown as it comes.
  Kies(p.FGebruikerLijst, Zoek(p.FGebruikerLijst, 1, "klantbeheerder"));
  // The service refuses a change of the administrator's own role.
  p.FRolKeuze->setCurrentIndex(0);
  p.RolOpslaan();
  EXPECT_EQ(statussen_.back(), "Rol wijzigen mislukt: U kunt uw eigen bedrijfsrol niet wijzigen.");
}

TEST_F(BeheerDemoTest, CompanyUserCannotEditRoles) {
  TBeheerPaneel& p = Maak("klantgebruiker", "demo-klantgebruiker");
  p.LaadAlles();
  // For a company user the role controls are off, and the user list holds a single row.
  EXPECT_FALSE(p.FRolKeuze->isEnabled());
  EXPECT_FALSE(p.FRolOpslaan->isEnabled());
  EXPECT_EQ(statussen_.at(1), "1 gebruiker(s) geladen.");
}
