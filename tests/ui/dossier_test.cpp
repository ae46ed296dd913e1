// The debtor tabs with real widgets against the scripted test service: screens, every load
// with its exact body, the debtor filter, the notes with their question and message boxes,
// ids that are no whole number, bad and large replies, and pictures of the three tabs.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "uDossier.h"
#include "view_opzet.h"

namespace {

// Three debtors with amounts in cents: 125050 is shown as "1.250,50", with a dot for thousands and
// a comma for cents. The second name holds an ampersand and escaped quotes, and is expected back
// verbatim. The third has no invoices and is used for a filter that matches nothing.
const std::string kDebiteuren = R"({"ok":true,"debiteuren":[
  {"id":1,"debiteurnummer":"D-1001","naam":"Jansen Installatie","plaats":"Utrecht","open_facturen":2,
   "openstaand_cent":125050},
  {"id":7,"debiteurnummer":"D-1007","naam":"Bakker & Zn \"De Molen\"","plaats":"Zwolle","open_facturen":1,
   "openstaand_cent":9900},
  {"id":12,"debiteurnummer":"D-1012","naam":"Zonder Facturen","plaats":"Gouda","open_facturen":0,
   "openstaand_cent":0}]})";
// Each invoice's debiteur_id has a different JSON type: the number 1, the string "7" and the
// string "07". The client filter compares texts, so debtor "1" keeps two rows, "7" keeps one, and
// "07" matches no debtor. ISO dates come back as dd-mm-yyyy, and 50000 cents shows as "500,00".
const std::string kFacturen = R"({"ok":true,"facturen":[
  {"factuurnummer":"F-2024-001","debiteur_naam":"Jansen Installatie","factuurdatum":"2024-02-01",
   "vervaldatum":"2024-03-02","bedrag_cent":100000,"openstaand_cent":100000,"status":"open","debiteur_id":1},
  {"factuurnummer":"F-2024-002","debiteur_naam":"Bakker & Zn","factuurdatum":"2024-02-10",
   "vervaldatum":"2024-03-11","bedrag_cent":9900,"openstaand_cent":9900,"status":"open","debiteur_id":"7"},
  {"factuurnummer":"F-2024-003","debiteur_naam":"Jansen Installatie","factuurdatum":"2024-02-15",
   "vervaldatum":"2024-03-16","bedrag_cent":50000,"openstaand_cent":25050,"status":"deels betaald","debiteur_id":1},
  {"factuurnummer":"F-2024-004","debiteur_naam":"Voorloopnul","factuurdatum":"2024-02-20",
   "vervaldatum":"2024-03-21","bedrag_cent":1,"openstaand_cent":1,"status":"open","debiteur_id":"07"}]})";
// The first row has voorbij_laatste 0, so its step shows as "stap 2 van 4". The second has true,
// so it shows the "traject voorbij - incasso" text instead. The second row's empty next-action
// date is kept to show that a blank date passes through.
const std::string kWerkvoorraad = R"({"ok":true,"werkvoorraad":[
  {"debiteur_naam":"Jansen Installatie","aantal_facturen":2,"openstaand_cent":125050,
   "oudste_vervaldatum":"2024-03-02","volgende_actie_op":"2024-04-01","volgende_stap":2,"aantal_stappen":4,
   "voorbij_laatste":0},
  {"debiteur_naam":"Bakker & Zn","aantal_facturen":1,"openstaand_cent":9900,"oudste_vervaldatum":"2024-03-11",
   "volgende_actie_op":"","volgende_stap":4,"aantal_stappen":4,"voorbij_laatste":true}]})";
// The first note mixes CRLF, LF and a lone CR, and its timestamp has seconds. The tests expect
// CRLF and LF to become spaces, the lone CR before the final dot to stay, and the time to be cut
// to minutes. The second note has a bare date, which is shown unchanged.
const std::string kNotities = R"({"ok":true,"notities":[
  {"id":5,"created_at":"2024-03-05 14:07:33","door":"anna","tekst":"Belde terug.\r\nBetaalt vrijdag.\nBevestigd\r."},
  {"id":6,"created_at":"2024-03-06","door":"bas","tekst":"Kort"}]})";
// A refusal with the service's error text; every failure status is a fixed prefix followed by this
// text.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";

// The header before any notes load. The text below it appears after a notes reload with no debtor
// chosen, for example once "Alle debiteuren" has cleared the debtor.
const std::string kKopStandaard = "INTERN GEBRUIK - notities voor uw team, nooit naar de debiteur verzonden";
const std::string kKopZonderDebiteur =
    "INTERN GEBRUIK - kies een debiteur om interne notities te zien of toe te voegen (nooit naar de debiteur "
    "verzonden)";
// The last status of a successful debtor click, posted after the invoice count.
const std::string kJansenGetoond = "Facturen van Jansen Installatie getoond (tabblad Facturen).";

class DossierTest : public TViewOpzet<TDossierTabs> {
 protected:
  // The base set-up runs first, then the four read actions get their fixed replies. Tests replace
  // a reply by scripting the same action again, and the later script is the one answered.
  void SetUp() override {
    TViewOpzet::SetUp();
    dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(kDebiteuren));
    dienst_.Actie("facturen_list", TScriptAntwoord::Json(kFacturen));
    dienst_.Actie("acties_werkvoorraad", TScriptAntwoord::Json(kWerkvoorraad));
    dienst_.Actie("notitie_lijst", TScriptAntwoord::Json(kNotities));
  }

  // Loads everything, clicks debtor rij and forgets what that sent and said.
  TDossierTabs& MetDebiteur(int rij = 0) {
    // Clearing the requests and statuses after the click leaves each test with only its own
    // traffic. Row 0 is the debtor with id 1, and row 1 is the debtor with id 7.
    TDossierTabs& d = Maak();
    d.LaadAlles();
    Klik(d.FDebiteurLijst, rij);
    dienst_.WisVerzoeken();
    statussen_.clear();
    return d;
  }

  // Blad returns the page of a tab by index, and Knop finds a button on that page by its caption.
  QWidget* Blad(int index) const { return tabs_->widget(index); }
  QPushButton* Knop(int tab, const QString& tekst) const { return Control<QPushButton>(Blad(tab), tekst); }
  std::string Kop() const { return S(view_->FNotitieKop->text()); }
};

// --- screens -----------------------------------------------------------------------------

TEST_F(DossierTest, ThreeCaptionedTabsNothingSent) {
  // Merely building the tabs sends no request, posts no status and chooses no debtor.
  TDossierTabs& d = Maak();
  ASSERT_EQ(tabs_->count(), 3);
  EXPECT_EQ(tabs_->tabText(0), "Debiteuren");
  EXPECT_EQ(tabs_->tabText(1), "Facturen");
  EXPECT_EQ(tabs_->tabText(2), "Werkvoorraad");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(d.FStatus.empty());
  EXPECT_TRUE(d.FDebiteurId.empty());
  EXPECT_EQ(Kop(), kKopStandaard);
  EXPECT_EQ(d.FFilterLabel->text(), "Alle facturen.");
}

// Built on a page control smaller than the design sizes, so every tab is laid out at its minimum.
TEST_F(DossierTest, TabsAreLaidOutAtTheirDesignSize) {
  // The catalogue text is filled before construction, and the header is later expected to carry
  // it. The header therefore takes its text from the catalogue when it is built.
  zv::detail::VulTeksten({{"notitie_intern_kop", "", "INTERN - uit de catalogus"}});
  // The parent is smaller than the 816x470 design size, so each expected rectangle is the minimum
  // layout rather than a stretched one.
  QWidget klein;
  klein.resize(300, 200);
  auto* pagina = new TPaginaControl(&klein);
  pagina->resize(300, 200);
  TZvApi api;
  // Built outside the fixture's Maak, with its own TZvApi and a null third argument, so the
  // fixture's service plays no part here.
  TDossierTabs d(pagina, api, nullptr);
  // Positions are written against the design size: the debtor list is 800 by H-234 = 236, and the
  // header sits at H-186 = 284. The notes list runs from 306 for 104 pixels, the memo is W-208 =
  // 608 wide at 414, and both note buttons start at W-192 = 624.
  const int W = 816, H = 470;
  QWidget* deb = pagina->widget(0);
  VerwachtPlekken({{Control<QLabel>(deb, "Zoeken:"), {8, 13, 60, 18}},
                   {d.FZoekVeld, {64, 9, 220, 22}},
                   {Control<QPushButton>(deb, "Zoeken"), {292, 8, 90, 25}},
                   {Control<QLabel>(deb, "Klik een debiteur om zijn facturen en interne notities te zien."),
                    {392, 13, 400, 18}},
                   {d.FDebiteurLijst, {8, 40, W - 16, H - 234}},
                   {d.FNotitieKop, {8, H - 186, W - 16, 18}},
                   {d.FNotitieLijst, {8, H - 164, W - 16, 104}},
                   {d.FNotitieMemo, {8, H - 56, W - 208, 48}},
                   {Control<QPushButton>(deb, "Notitie toevoegen"), {W - 192, H - 56, 184, 25}},
                   {Control<QPushButton>(deb, "Notitie verwijderen"), {W - 192, H - 28, 184, 25}}});
  EXPECT_EQ(d.FNotitieKop->text(), "INTERN - uit de catalogus");
  // Besides its catalogue text, the header must be bold and pure red.
  EXPECT_TRUE(d.FNotitieKop->font().bold());
  EXPECT_EQ(d.FNotitieKop->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // The memo always shows its vertical scroll bar and stays editable.
  EXPECT_EQ(d.FNotitieMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(d.FNotitieMemo->isReadOnly());
  // Both the column captions and the column widths of each list are part of the expected design.
  EXPECT_EQ(d.FDebiteurLijst->Koppen(), QStringList({"id", "nummer", "naam", "plaats", "facturen", "openstaand"}));
  EXPECT_EQ(Breedtes(d.FDebiteurLijst), std::vector<int>({45, 90, 240, 150, 150, 150}));
  EXPECT_EQ(d.FNotitieLijst->Koppen(), QStringList({"#", "wanneer", "door", "notitie"}));
  EXPECT_EQ(Breedtes(d.FNotitieLijst), std::vector<int>({40, 120, 140, 480}));

  // On the invoice page the filter label sits to the right of the two buttons, and the list fills
  // the design area below a 40-pixel top strip.
  QWidget* fac = pagina->widget(1);
  VerwachtPlekken({{Control<QPushButton>(fac, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QPushButton>(fac, "Alle debiteuren"), {112, 8, 130, 25}},
                   {d.FFilterLabel, {252, 13, 460, 18}},
                   {d.FFactuurLijst, {8, 40, 800, 430}}});
  EXPECT_EQ(d.FFactuurLijst->Koppen(), QStringList({"factuurnummer", "debiteur", "factuurdatum", "vervaldatum",
                                                    "bedrag", "openstaand", "status"}));
  EXPECT_EQ(Breedtes(d.FFactuurLijst), std::vector<int>({130, 200, 150, 150, 150, 150, 150}));

  // On the work-queue page a fixed hint text stands beside the single refresh button.
  QWidget* werk = pagina->widget(2);
  VerwachtPlekken({{Control<QPushButton>(werk, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QLabel>(werk,
                                    "Wat er volgens het proces aan de beurt is. Uitvoeren (versturen, pauzeren, "
                                    "incasso) doet u in de webapp."),
                    {116, 13, 640, 18}},
                   {d.FWerkLijst, {8, 40, 800, 430}}});
  EXPECT_EQ(d.FWerkLijst->Koppen(), QStringList({"debiteur", "facturen", "openstaand", "oudste vervaldatum",
                                                 "volgende actie", "stap"}));
  EXPECT_EQ(Breedtes(d.FWerkLijst), std::vector<int>({220, 150, 150, 150, 150, 150}));
}

TEST_F(DossierTest, AnchoredControlsFollowTheTabSheet) {
  TDossierTabs& d = Maak();
  // Enlarging the host grows each tab sheet past 1000x700, so anchoring can be checked against
  // real numbers. The lists keep their 8-pixel side margins and stretch. The notes block and its
  // buttons stay pinned to the bottom and right edges, and the search field keeps its design
  // rectangle.
  host_.resize(1100, 820);
  QWidget* deb = Blad(0);
  const int W = deb->width(), H = deb->height();
  ASSERT_GT(W, 1000);
  ASSERT_GT(H, 700);
  EXPECT_EQ(d.FDebiteurLijst->geometry(), QRect(8, 40, W - 16, H - 234));
  EXPECT_EQ(d.FNotitieKop->geometry().topLeft(), QPoint(8, H - 186));
  EXPECT_EQ(d.FNotitieLijst->geometry(), QRect(8, H - 164, W - 16, 104));
  EXPECT_EQ(d.FNotitieMemo->geometry(), QRect(8, H - 56, W - 208, 48));
  EXPECT_EQ(Knop(0, "Notitie verwijderen")->geometry(), QRect(W - 192, H - 28, 184, 25));
  EXPECT_EQ(d.FZoekVeld->geometry(), QRect(64, 9, 220, 22));
  // The invoice and work lists stretch with their sheet, keeping 40 pixels above them and 8 pixels
  // on every other side.
  tabs_->setCurrentIndex(1);
  EXPECT_EQ(d.FFactuurLijst->geometry(), QRect(8, 40, Blad(1)->width() - 16, Blad(1)->height() - 48));
  tabs_->setCurrentIndex(2);
  EXPECT_EQ(d.FWerkLijst->geometry(), QRect(8, 40, Blad(2)->width() - 16, Blad(2)->height() - 48));
}

// --- loads -------------------------------------------------------------------------------

TEST_F(DossierTest, FirstLoadFillsThreeListsNotesWait) {
  TDossierTabs& d = Maak();
  // A full load asks for the three lists in this order, each with the empty body "{}". Notes are
  // not asked for, because no debtor is chosen yet.
  d.LaadAlles();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"debiteuren_list", "facturen_list", "acties_werkvoorraad"}));
  for (const auto& v : dienst_.Verzoeken()) EXPECT_EQ(v.Body, "{}");
  // Each list posts one status with its own row count, in load order.
  EXPECT_EQ(statussen_, std::vector<std::string>({"3 debiteur(en) geladen.", "4 factuur(en) getoond.",
                                                  "2 dossier(s) in de werkvoorraad."}));
  EXPECT_EQ(d.FDebiteurLijst->Rij(0),
            QStringList({"1", "D-1001", "Jansen Installatie", "Utrecht", "2", "1.250,50"}));
  EXPECT_EQ(d.FDebiteurLijst->Rij(1).at(2), "Bakker & Zn \"De Molen\"");
  EXPECT_EQ(d.FFactuurLijst->Rij(2), QStringList({"F-2024-003", "Jansen Installatie", "15-02-2024", "16-03-2024",
                                                  "500,00", "250,50", "deels betaald"}));
  EXPECT_EQ(d.FWerkLijst->Rij(0),
            QStringList({"Jansen Installatie", "2", "1.250,50", "02-03-2024", "01-04-2024", "stap 2 van 4"}));
  // The second queue row has voorbij_laatste true, so the step column shows the closing-route text
  // instead of a step count.
  EXPECT_EQ(d.FWerkLijst->Rij(1).at(5), "traject voorbij - incasso");
  // With no debtor chosen the notes list stays empty, the header keeps its initial text, and the
  // filter label reports the full list.
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 0);
  EXPECT_EQ(Kop(), kKopStandaard);
  EXPECT_EQ(d.FFilterLabel->text(), "Alle facturen.");
}

TEST_F(DossierTest, RefreshButtonsReloadTheirList) {
  Maak();
  // Each case pairs a tab and button caption with the single action that button must send and the
  // status it must post. On the debtor tab the button is "Zoeken".
  const struct {
    int tab;
    const char* knop;
    const char* actie;
    const char* status;
  } gevallen[] = {{0, "Zoeken", "debiteuren_list", "3 debiteur(en) geladen."},
                  {1, "Vernieuwen", "facturen_list", "4 factuur(en) getoond."},
                  {2, "Vernieuwen", "acties_werkvoorraad", "2 dossier(s) in de werkvoorraad."}};
  for (const auto& g : gevallen) {
    // Requests are cleared for each case, so only the action of this one click is compared.
    dienst_.WisVerzoeken();
    Knop(g.tab, g.knop)->click();
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({g.actie}));
    EXPECT_EQ(LaatsteStatus(), g.status);
  }
}

// The search text is trimmed of blanks and control characters and sent escaped.
TEST_F(DossierTest, SearchBodyIsTrimmedAndEscaped) {
  TDossierTabs& d = Maak();
  const std::string lang(10000, 'x');
  const struct {
    std::string tekst;
    std::string body;
  } gevallen[] = {
      {"", "{}"},
      {"   \t ", "{}"},
      {"\x01 \x1f", "{}"},
      {"  Jansen ", R"({"q":"Jansen"})"},
      {"a\"b\\c", R"({"q":"a\"b\\c"})"},
      {"\tx\x01y\x7f\n", R"({"q":"x\u0001y)" + std::string("\x7f") + R"("})"},
      {"Café ", R"({"q":"Café"})"},
      {" " + lang + " ", R"({"q":")" + lang + R"("})"},
  };
  for (const auto& g : gevallen) {
    d.FZoekVeld->setText(Q(g.tekst));
    dienst_.WisVerzoeken();
    d.LaadDebiteuren();
    // Each load sends exactly one debtor request.
    ASSERT_EQ(dienst_.Bodies("debiteuren_list").size(), 1u);
    const std::string body = dienst_.Bodies("debiteuren_list")[0];
    // Only the first 80 characters are printed on failure, which keeps the long case readable.
    EXPECT_EQ(body, g.body) << body.substr(0, 80);
    // Both texts are parsed as well, which shows the body is valid JSON with the expected content
    // and not merely a matching string.
    EXPECT_EQ(nlohmann::json::parse(body).dump(), nlohmann::json::parse(g.body).dump());
  }
}

// Missing arrays give empty lists; non-objects give empty rows; nulls give empty cells.
TEST_F(DossierTest, OddRepliesGiveEmptyListsAndCells) {
  TDossierTabs& d = Maak();
  d.LaadAlles();
  // The string id "3" shows as "3" and a null name as an empty cell. The bare 7 still counts as a
  // row, with empty cells, so the status counts three. An object without an id gives an empty id
  // cell.
  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(R"({"ok":true,"debiteuren":[
      {"id":"3","naam":null,"openstaand_cent":null},7,{"naam":"zonder id"}]})"));
  d.LaadDebiteuren();
  EXPECT_EQ(LaatsteStatus(), "3 debiteur(en) geladen.");
  EXPECT_EQ(d.FDebiteurLijst->Rij(0).at(0), "3");
  EXPECT_EQ(d.FDebiteurLijst->Rij(0).at(2), "");
  EXPECT_EQ(d.FDebiteurLijst->Rij(1).at(0), "");

  // A successful reply that lacks the expected array counts as an empty list. The rows filled by
  // the earlier full load are then replaced by nothing, and each status reports 0.
  for (const char* actie : {"debiteuren_list", "facturen_list", "acties_werkvoorraad"})
    dienst_.Actie(actie, TScriptAntwoord::Json(R"({"ok":true,"iets_anders":[1]})"));
  statussen_.clear();
  d.LaadAlles();
  EXPECT_EQ(statussen_, std::vector<std::string>({"0 debiteur(en) geladen.", "0 factuur(en) getoond.",
                                                  "0 dossier(s) in de werkvoorraad."}));
  EXPECT_EQ(d.FDebiteurLijst->AantalRijen() + d.FFactuurLijst->AantalRijen() + d.FWerkLijst->AantalRijen(), 0);
}

// Refused by the service, or a reply that cannot be read: each list keeps what it showed.
TEST_F(DossierTest, FailedLoadsKeepTheListAndSayWhatFailed) {
  // For each list the load is first refused with status 403 and the service's error. The load then
  // gets a readable reply whose cell holds an object or array. Both failures must keep the rows
  // already shown, and afterwards the filter label and the chosen debtor are unchanged.
  TDossierTabs& d = MetDebiteur(0);
  const std::string filter = S(d.FFilterLabel->text());
  const struct {
    const char* actie;
    TLijst* lijst;
    void (*laad)(TDossierTabs&);
    const char* mislukt;
    const char* onleesbaar;
  } gevallen[] = {
      {"debiteuren_list", d.FDebiteurLijst, [](TDossierTabs& v) { v.LaadDebiteuren(); },
       "Debiteuren laden mislukt: ", R"({"ok":true,"debiteuren":[{"id":1,"naam":{"x":1}}]})"},
      {"facturen_list", d.FFactuurLijst, [](TDossierTabs& v) { v.LaadFacturen(); }, "Facturen laden mislukt: ",
       R"({"ok":true,"facturen":[{"debiteur_id":[1]}]})"},
      {"acties_werkvoorraad", d.FWerkLijst, [](TDossierTabs& v) { v.LaadWerkvoorraad(); },
       "Werkvoorraad laden mislukt: ", R"({"ok":true,"werkvoorraad":[{"debiteur_naam":{}}]})"},
  };
  for (const auto& g : gevallen) {
    const int voor = g.lijst->AantalRijen();
    ASSERT_GT(voor, 0) << g.actie;
    dienst_.Actie(g.actie, TScriptAntwoord::Json(kWeigering, 403));
    g.laad(d);
    EXPECT_EQ(LaatsteStatus(), std::string(g.mislukt) + "Geen toegang.") << g.actie;
    EXPECT_EQ(g.lijst->AantalRijen(), voor) << g.actie;

    dienst_.Actie(g.actie, TScriptAntwoord::Json(g.onleesbaar));
    g.laad(d);
    // rfind with position 0 checks that the status starts with the failure prefix. The next line
    // checks that some reason follows, without fixing its wording.
    EXPECT_EQ(LaatsteStatus().rfind(g.mislukt, 0), 0u) << LaatsteStatus();
    EXPECT_GT(LaatsteStatus().size(), std::string(g.mislukt).size()) << g.actie;
    EXPECT_EQ(g.lijst->AantalRijen(), voor) << g.actie;
  }
  EXPECT_EQ(S(d.FFilterLabel->text()), filter);
  EXPECT_EQ(d.FDebiteurId, "1");
}

TEST_F(DossierTest, WorkQueueStepText) {
  TDossierTabs& d = Maak();
  // The closing-route text appears for 1, "1", true and "tRUe", so the text match ignores case. It
  // does not appear for 0, false, " true", "01" or "". A missing step count leaves an empty number
  // in the text, as in "stap 3 van ".
  const struct {
    const char* leden;
    const char* stap;
  } gevallen[] = {
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":0)", "stap 2 van 4"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":1)", "traject voorbij - incasso"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":"1")", "traject voorbij - incasso"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":true)", "traject voorbij - incasso"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":"tRUe")", "traject voorbij - incasso"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":false)", "stap 2 van 4"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":" true")", "stap 2 van 4"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":"01")", "stap 2 van 4"},
      {R"("volgende_stap":2,"aantal_stappen":4,"voorbij_laatste":"")", "stap 2 van 4"},
      {R"("volgende_stap":"3")", "stap 3 van "},
      {R"("x":1)", "stap  van "},
  };
  for (const auto& g : gevallen) {
    dienst_.Actie("acties_werkvoorraad",
                  TScriptAntwoord::Json(std::string(R"({"ok":true,"werkvoorraad":[{)") + g.leden + "}]}"));
    d.LaadWerkvoorraad();
    // Each load replaces the list, so every case yields exactly one row.
    ASSERT_EQ(d.FWerkLijst->AantalRijen(), 1) << g.leden;
    EXPECT_EQ(d.FWerkLijst->Tekst(0, 5), g.stap) << g.leden;
  }
}

// --- choosing a debtor and the invoice filter --------------------------------------------

TEST_F(DossierTest, ChoosingADebtorFiltersInvoicesAndLoadsNotes) {
  TDossierTabs& d = Maak();
  d.LaadAlles();
  dienst_.WisVerzoeken();
  statussen_.clear();
  Klik(d.FDebiteurLijst, 0);
  // The click fetches the whole invoice list with "{}" and filters it on the client. It asks for
  // notes with the text id "1" sent as the number 1. Its statuses are the filtered count, then the
  // closing text.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"facturen_list", "notitie_lijst"}));
  EXPECT_EQ(dienst_.Bodies("facturen_list").at(0), "{}");
  EXPECT_EQ(dienst_.Bodies("notitie_lijst").at(0), R"({"debiteur_id":1})");
  EXPECT_EQ(d.FDebiteurId, "1");
  EXPECT_EQ(d.FDebiteurNaam, "Jansen Installatie");
  EXPECT_EQ(statussen_, std::vector<std::string>({"2 factuur(en) getoond.", kJansenGetoond}));
  ASSERT_EQ(d.FFactuurLijst->AantalRijen(), 2);
  EXPECT_EQ(d.FFactuurLijst->Tekst(0, 0), "F-2024-001");
  EXPECT_EQ(d.FFactuurLijst->Tekst(1, 0), "F-2024-003");
  EXPECT_EQ(d.FFilterLabel->text(), "Alleen Jansen Installatie - klik \"Alle debiteuren\" voor de volledige lijst.");
  // The header takes the note count and the debtor's name from the notes reply.
  EXPECT_EQ(Kop(), "INTERN GEBRUIK - 2 notitie(s) bij Jansen Installatie; nooit naar de debiteur verzonden");
  ASSERT_EQ(d.FNotitieLijst->AantalRijen(), 2);
  EXPECT_EQ(d.FNotitieLijst->Rij(0),
            QStringList({"5", "2024-03-05 14:07", "anna", "Belde terug. Betaalt vrijdag. Bevestigd\r."}));
  EXPECT_EQ(d.FNotitieLijst->Rij(1), QStringList({"6", "2024-03-06", "bas", "Kort"}));
  // The closing text points to the Facturen tab, yet the page itself does not switch.
  EXPECT_EQ(tabs_->currentIndex(), 0) << "the page stays on Debiteuren";

  // A debtor without invoices; the filter compares texts, so "07" is not debtor 7.
  statussen_.clear();
  // The debtor without invoices still posts both statuses, with a count of 0.
  Klik(d.FDebiteurLijst, 2);
  EXPECT_EQ(d.FFactuurLijst->AantalRijen(), 0);
  EXPECT_EQ(statussen_, std::vector<std::string>(
                            {"0 factuur(en) getoond.", "Facturen van Zonder Facturen getoond (tabblad Facturen)."}));
  // Row 1 has id "7", which matches the invoice whose debtor id is the string "7" but not the one
  // with "07".
  Klik(d.FDebiteurLijst, 1);
  ASSERT_EQ(d.FFactuurLijst->AantalRijen(), 1);
  EXPECT_EQ(d.FFactuurLijst->Tekst(0, 0), "F-2024-002");

  // A new search and a refresh keep the chosen debtor and the filter.
  d.FZoekVeld->setText("Bakker");
  // Reloading the debtors and the invoices keeps the chosen debtor, and its filter is applied
  // again to the fresh invoice list.
  d.LaadDebiteuren();
  d.LaadFacturen();
  EXPECT_EQ(d.FDebiteurId, "7");
  EXPECT_EQ(d.FFactuurLijst->AantalRijen(), 1);
}

TEST_F(DossierTest, AClickBesideTheRowsChangesNothing) {
  TDossierTabs& d = Maak();
  d.LaadDebiteuren();
  dienst_.WisVerzoeken();
  statussen_.clear();
  tabs_->setCurrentIndex(0);
  const QRect laatste = d.FDebiteurLijst->RijVlak(d.FDebiteurLijst->AantalRijen() - 1);
  // The list must leave at least 20 pixels below its last row, so the click lands on empty
  // viewport space.
  ASSERT_LT(laatste.bottom() + 20, d.FDebiteurLijst->viewport()->height());
  KlikOp(d.FDebiteurLijst->viewport(), QPointF(20, laatste.bottom() + 10));
  // The choice handler is also called directly. With no row under the click it must send nothing,
  // post nothing and choose nothing.
  d.DebiteurGekozen();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(d.FDebiteurId.empty());
}

// The closing text of a click stands only when both loads went well.
TEST_F(DossierTest, AFailedLoadOfADebtorClickIsTheLastWord) {
  TDossierTabs& d = Maak();
  d.LaadAlles();
  const struct {
    const char* actie;
    std::vector<std::string> statussen;
  } gevallen[] = {
      {"facturen_list", {"Facturen laden mislukt: Geen toegang."}},
      {"notitie_lijst", {"2 factuur(en) getoond.", "Notities laden mislukt: Geen toegang."}},
  };
  for (const auto& g : gevallen) {
    dienst_.Actie(g.actie, TScriptAntwoord::Json(kWeigering));
    statussen_.clear();
    Klik(d.FDebiteurLijst, 0);
    EXPECT_EQ(statussen_, g.statussen) << g.actie;
    // The normal reply is restored after each case, so the next case fails only on its own action.
    dienst_.Actie(g.actie, TScriptAntwoord::Json(g.actie == std::string("notitie_lijst") ? kNotities : kFacturen));
  }
  // A failed notes load empties the list and keeps the header.
  Klik(d.FDebiteurLijst, 0);
  ASSERT_EQ(d.FNotitieLijst->AantalRijen(), 2);
  const std::string kop = Kop();
  // A notes reply whose text is an array fails to load. The notes list is then emptied, while the
  // header keeps the text it showed for the previous debtor.
  dienst_.Actie("notitie_lijst", TScriptAntwoord::Json(R"({"ok":true,"notities":[{"tekst":["x"]}]})"));
  Klik(d.FDebiteurLijst, 1);
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 0);
  EXPECT_EQ(Kop(), kop);
  EXPECT_EQ(LaatsteStatus().rfind("Notities laden mislukt: ", 0), 0u) << LaatsteStatus();
}

TEST_F(DossierTest, AllDebtorsDropsTheFilterButKeepsTheNotes) {
  TDossierTabs& d = MetDebiteur(0);
  // "Alle debiteuren" reloads only the invoices and clears the debtor's id and name. The notes
  // list, the debtor row selection and the notes already shown all stay.
  Knop(1, "Alle debiteuren")->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"facturen_list"}));
  EXPECT_TRUE(d.FDebiteurId.empty());
  EXPECT_TRUE(d.FDebiteurNaam.empty());
  EXPECT_EQ(d.FFactuurLijst->AantalRijen(), 4);
  EXPECT_EQ(d.FFilterLabel->text(), "Alle facturen.");
  EXPECT_EQ(statussen_, std::vector<std::string>({"4 factuur(en) getoond."}));
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 2);
  EXPECT_EQ(d.FDebiteurLijst->GekozenRij(), 0);

  // Adding needs a debtor; deleting does not, and its reload then asks for one.
  d.FNotitieMemo->setPlainText("Nieuwe notitie");
  dienst_.WisVerzoeken();
  // Without a debtor the add button shows a message box, not a question, and sends nothing. The
  // typed text stays in the memo.
  Knop(0, "Notitie toevoegen")->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains("Kies eerst een debiteur op het tabblad Debiteuren."));
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_EQ(d.FNotitieMemo->toPlainText(), "Nieuwe notitie");

  // The question box is answered yes. Row 1 is the note with id 6, which is sent as a number.
  wachter_.ja = true;
  d.FNotitieLijst->KiesRij(1);
  statussen_.clear();
  Knop(0, "Notitie verwijderen")->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"notitie_verwijderen"}));
  EXPECT_EQ(dienst_.Bodies("notitie_verwijderen").at(0), R"({"id":6})");
  // The reload after deleting has no debtor. It sends no notes request, empties the list and
  // switches the header to the no-debtor text.
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 0);
  EXPECT_EQ(Kop(), kKopZonderDebiteur);
  EXPECT_EQ(statussen_, std::vector<std::string>({"Interne notitie verwijderd."}));
}

TEST_F(DossierTest, ThousandsOfInvoicesFilteredOnTheClient) {
  TDossierTabs& d = Maak();
  std::string veel = R"({"ok":true,"facturen":[)";
  // Each invoice's debtor id is i % 4, so 25000 of the 100000 belong to debtor 1. The amount
  // equals i in cents, so the last row shows 99999 as "999,99".
  for (int i = 0; i < 100000; ++i)
    veel += (i ? "," : "") + std::string(R"({"factuurnummer":"F)") + std::to_string(i) + R"(","debiteur_id":)" +
            std::to_string(i % 4) + R"(,"bedrag_cent":)" + std::to_string(i) + "}";
  dienst_.Actie("facturen_list", TScriptAntwoord::Json(veel + "]}"));
  d.LaadFacturen();
  EXPECT_EQ(LaatsteStatus(), "100000 factuur(en) getoond.");
  ASSERT_EQ(d.FFactuurLijst->AantalRijen(), 100000);
  EXPECT_EQ(d.FFactuurLijst->Tekst(99999, 4), "999,99");
  // Debtor row 0 has id 1, so the filter keeps i = 1, 5, …, 99997, giving 25000 rows. The count is
  // the second-to-last status because the closing text comes last.
  d.LaadDebiteuren();
  Klik(d.FDebiteurLijst, 0);
  EXPECT_EQ(statussen_.at(statussen_.size() - 2), "25000 factuur(en) getoond.");
  EXPECT_EQ(d.FFactuurLijst->Tekst(24999, 0), "F99997");
}

// --- notes -------------------------------------------------------------------------------

TEST_F(DossierTest, AddingANoteSendsTrimmedEscapedTextAndReloads) {
  TDossierTabs& d = MetDebiteur(1);
  // Blank lines and spaces at both ends are cut. The inner newline and tab are kept and sent
  // escaped, together with the quotes and the backslash, under the number 7.
  d.FNotitieMemo->setPlainText("  \n Klant zegt: \"betaal\" C:\\map\n\ttweede regel \n ");
  Knop(0, "Notitie toevoegen")->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"notitie_toevoegen", "notitie_lijst"}));
  EXPECT_EQ(dienst_.Bodies("notitie_toevoegen").at(0),
            R"({"debiteur_id":7,"tekst":"Klant zegt: \"betaal\" C:\\map\n\ttweede regel"})");
  EXPECT_EQ(dienst_.Bodies("notitie_lijst").at(0), R"({"debiteur_id":7})");
  // After a successful add the memo is cleared, the notes are reloaded for the same debtor, and
  // the header shows the name with its quotes.
  EXPECT_TRUE(d.FNotitieMemo->toPlainText().isEmpty());
  EXPECT_EQ(statussen_, std::vector<std::string>({"Interne notitie toegevoegd."}));
  EXPECT_EQ(Kop(), "INTERN GEBRUIK - 2 notitie(s) bij Bakker & Zn \"De Molen\"; nooit naar de debiteur verzonden");
}

TEST_F(DossierTest, ABlankNoteSendsNothingAndTakesTheFocus) {
  TDossierTabs& d = MetDebiteur(0);
  host_.activateWindow();
  // The search field takes the focus first, so the check below shows that the blank add moved the
  // focus to the memo.
  d.FZoekVeld->setFocus();
  // Text made only of spaces, tabs and line breaks trims to nothing: no request is sent, and
  // neither a status nor a box appears.
  d.FNotitieMemo->setPlainText(" \n\t\r\n  ");
  Knop(0, "Notitie toevoegen")->click();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(wachter_.gezien.empty());
  EXPECT_EQ(host_.focusWidget(), d.FNotitieMemo);
}

TEST_F(DossierTest, RefusedNoteKeepsTheMemo) {
  TDossierTabs& d = MetDebiteur(0);
  dienst_.Actie("notitie_toevoegen", TScriptAntwoord::Json(R"({"ok":false,"error":"Notitie te lang."})"));
  d.FNotitieMemo->setPlainText("Te lang");
  d.NotitieToevoegen();
  // A refused add does not reload the notes. It reports the service's error, keeps the memo text
  // and leaves the two rows in place.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"notitie_toevoegen"}));
  EXPECT_EQ(statussen_, std::vector<std::string>({"Notitie opslaan mislukt: Notitie te lang."}));
  EXPECT_EQ(d.FNotitieMemo->toPlainText(), "Te lang");
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 2);
}

TEST_F(DossierTest, DeletingANoteAsksWithCatalogueTextsFirst) {
  TDossierTabs& d = MetDebiteur(0);
  // With no note selected the delete button shows a message box and sends nothing.
  Knop(0, "Notitie verwijderen")->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains("Selecteer eerst een notitie in de lijst."));
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  d.FNotitieLijst->KiesRij(0);
  // Answering no to the question, whose title and text come from the catalogue, leaves the request
  // list empty.
  wachter_.ja = false;
  Knop(0, "Notitie verwijderen")->click();
  ASSERT_EQ(wachter_.gezien.size(), 2u);
  EXPECT_FALSE(wachter_.waarMelding[1]);
  EXPECT_TRUE(wachter_.gezien[1].contains("Notitie verwijderen"));
  EXPECT_TRUE(wachter_.gezien[1].contains("Deze interne notitie verwijderen?"));
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  // The texts are looked up at each click.
  zv::detail::VulTeksten({{"notitie_weg_titel", "", "Weg?"}, {"notitie_weg_vraag", "", "Echt weg met %s?"}});
  wachter_.ja = true;
  Knop(0, "Notitie verwijderen")->click();
  ASSERT_EQ(wachter_.gezien.size(), 3u);
  EXPECT_TRUE(wachter_.gezien[2].contains("Weg?"));
  EXPECT_TRUE(wachter_.gezien[2].contains("Echt weg met %s?"));
  // After a yes the note with id 5 is deleted, and the notes are reloaded for debtor 1.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"notitie_verwijderen", "notitie_lijst"}));
  EXPECT_EQ(dienst_.Bodies("notitie_verwijderen").at(0), R"({"id":5})");
  EXPECT_EQ(dienst_.Bodies("notitie_lijst").at(0), R"({"debiteur_id":1})");
  EXPECT_EQ(statussen_, std::vector<std::string>({"Interne notitie verwijderd."}));

  dienst_.Actie("notitie_verwijderen", TScriptAntwoord::Json(R"({"ok":false,"error":"Onbekende notitie."})"));
  d.FNotitieLijst->KiesRij(1);
  // A refused delete reports the service's error and keeps both rows.
  d.NotitieVerwijderen();
  EXPECT_EQ(LaatsteStatus(), "Notitie verwijderen mislukt: Onbekende notitie.");
  EXPECT_EQ(d.FNotitieLijst->AantalRijen(), 2);
}

// Ids from the rows that are no whole number never reach a body: nothing is sent or asked.
TEST_F(DossierTest, IdsThatAreNoWholeNumberAreNeverSent) {
  // These ids are text, signs, decimals, exponents, leading zeros, a leading blank, and text with
  // a comma, quote and key. Each one must be refused before any body is built.
  const char* ids[] = {"abc", "1,\"debiteur_id\":2", "1}", "007", "1.5", "-", " 3", "1e3"};
  TDossierTabs& d = Maak();
  for (const char* id : ids) {
    // dump turns each id into a quoted JSON string, so every row carries its id as text.
    const std::string idJson = nlohmann::json(id).dump();
    dienst_.Actie("debiteuren_list",
                  TScriptAntwoord::Json(R"({"ok":true,"debiteuren":[{"id":)" + idJson + R"(,"naam":"X"}]})"));
    dienst_.Actie("notitie_lijst",
                  TScriptAntwoord::Json(R"({"ok":true,"notities":[{"id":)" + idJson + R"(,"tekst":"n"}]})"));
    d.LaadDebiteuren();
    dienst_.WisVerzoeken();
    statussen_.clear();
    wachter_.gezien.clear();
    wachter_.ja = true;
    const std::string fout = std::string("Het id \"") + id + "\" is geen geheel getal.";

    // The click still takes the row's id verbatim and loads the invoices. The notes load fails
    // with a message that quotes the id.
    Klik(d.FDebiteurLijst, 0);
    EXPECT_EQ(d.FDebiteurId, id);
    EXPECT_EQ(LaatsteStatus(), "Notities laden mislukt: " + fout);
    d.FNotitieMemo->setPlainText("notitie");
    // An add under such a debtor fails with the same message, sends nothing and keeps the memo
    // text.
    d.NotitieToevoegen();
    EXPECT_EQ(LaatsteStatus(), "Notitie opslaan mislukt: " + fout);
    EXPECT_EQ(d.FNotitieMemo->toPlainText(), "notitie");
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"facturen_list"})) << id;

    // A note row with such an id, under a debtor whose id is fine.
    d.FDebiteurId = "1";
    d.LaadNotities();
    ASSERT_EQ(d.FNotitieLijst->AantalRijen(), 1);
    d.FNotitieLijst->KiesRij(0);
    dienst_.WisVerzoeken();
    // Deleting a note whose id is not a whole number fails before the question box and before any
    // request.
    d.NotitieVerwijderen();
    EXPECT_EQ(LaatsteStatus(), "Notitie verwijderen mislukt: " + fout);
    EXPECT_TRUE(dienst_.Verzoeken().empty()) << id;
    EXPECT_TRUE(wachter_.gezien.empty()) << id;
  }
}

// --- pictures ----------------------------------------------------------------------------

TEST_F(DossierTest, PicturesOfTheThreeTabsWithData) {
  // With debtor row 0 chosen and text in the memo, each tab is shown with filled lists, the
  // filtered invoices and a typed note.
  TDossierTabs& d = MetDebiteur(0);
  d.FNotitieMemo->setPlainText("Nieuwe notitie: belt morgen terug.");
  Afbeelding(0, "dossier-debiteuren");
  Afbeelding(1, "dossier-facturen");
  Afbeelding(2, "dossier-werkvoorraad");
}

}  // namespace
