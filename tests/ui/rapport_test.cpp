// The report tabs with real widgets against the scripted test service: their screens, the
// loads with their display rules and totals, the three downloads and where they are saved,
// the CSV import with its exact body, its report and bad files and replies, the view in the
// main window, and pictures of the four tabs.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "hoofd_opzet.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "tijdelijke_omgeving.h"
#include "uApplicatie.h"
#include "uBeheer.h"
#include "uBestandDialoog.h"
#include "uInstellingen.h"
#include "uRapport.h"
#include "uThema.h"
#include "uWerkKit.h"
#include "view_opzet.h"

namespace {

namespace fs = std::filesystem;

// Counts arrive as numbers, as text ("45"), as an empty text and as null; the list shows 45, and
// empty cells for "" and null.
const std::string kBatches = R"({"ok":true,"batches":[
  {"publieke_ref":"IMP-2024-001","type":"debiteuren","status":"verwerkt","verwerkt":120,"bevestigd":118,
   "geweigerd":2,"duplicaten":0},
  {"publieke_ref":"IMP-2024-002","type":"facturen","status":"controle","verwerkt":"45","bevestigd":"","geweigerd":null,
   "duplicaten":3}]})";
// A full timestamp and a bare date are both shown as dd-mm-yyyy; a count given as text ("7") is
// shown as is.
const std::string kBestanden = R"({"ok":true,"bestanden":[
  {"bestandsnaam":"mt940-mei.sta","created_at":"2024-05-02 09:14:33","aantal_transacties":42,"status":"verwerkt"},
  {"bestandsnaam":"camt-juni.xml","created_at":"2024-06-01","aantal_transacties":"7","status":"nieuw"}]})";
// Cent amounts become euros: 125050 gives 1.250,50 and "-2500" gives -25,00; "1,5" is no whole
// cent count and is shown unchanged. A date with a time keeps only the date; "onbekend" is shown
// as given.
const std::string kTransacties = R"({"ok":true,"transacties":[
  {"datum":"2024-05-03","tegenrekening":"NL91ABNA0417164300","omschrijving":"Factuur 2024-17","bedrag_cent":125050,
   "status":"gekoppeld"},
  {"datum":"2024-05-04T10:00:00","tegenrekening":"","omschrijving":"Retour","bedrag_cent":"-2500","status":"open"},
  {"datum":"onbekend","tegenrekening":"BE68539007547034","omschrijving":"Rente","bedrag_cent":"1,5",
   "status":"open"}]})";
// Alfa's 5000000000 cents give 50.000.000,00, its missing d61_90 an empty cell, 0 gives 0,00. In
// Beta, "12.50" and "veel" are no cent counts and show as given, " 250 " is trimmed to 2,50 and
// "+100" gives 1,00.
const std::string kOpenstaand = R"({"ok":true,"rapport":[
  {"naam":"Alfa B.V.","totaal_cent":5000000000,"d0_30":"3000000000","d31_60":2000000000,"d90_plus":0},
  {"naam":"Beta","totaal_cent":"-1500","d0_30":"12.50","d31_60":"veel","d61_90":" 250 ","d90_plus":"+100"}]})";
const std::string kKolommen = R"({"ok":true,"kolommen":[
  {"kop":"debiteurnummer","conventie":"tekst, uniek","betekenis":"Uw eigen nummer","voorbeeld":"D-1001"},
  {"kop":"naam","conventie":"verplicht","betekenis":"Naam van de debiteur","voorbeeld":"Bakkerij Jansen"},
  {"kop":"tier","conventie":"A, B of C","betekenis":"Klantklasse","voorbeeld":"B"}]})";
// bijgewerkt arrives as text; the second skipped row gives its row as text and has no cells, so
// its name, e-mail and number stay empty.
const std::string kImportAntwoord = R"({"ok":true,"rapport":{"nieuw":2,"bijgewerkt":"1","overgeslagen":2,"totaal":5,
  "overgeslagen_rijen":[
    {"rij":3,"reden":"E-mailadres ontbreekt","cellen":{"naam":"Bakker","email":"","debiteurnummer":"D-3"}},
    {"rij":"5","reden":"Naam ontbreekt"}]}})";

// Only readable cents are summed: 5000000000 - 1500 = 4999998500 gives 49.999.985,00; "12.50" and
// "veel" add nothing to their bands, " 250 " gives 2,50 and 0 + 100 gives 1,00.
const std::string kTotaalRegel =
    "Totaal € 49.999.985,00   |   0-30: € 30.000.000,00   31-60: € 20.000.000,00   61-90: € 2,50   90+: € 1,00";
const QString kGeenImport = "Overgeslagen rijen: (nog geen import in deze sessie)";
// The message box after an import, built from the counts in kImportAntwoord.
const QString kImportMelding =
    "Import verwerkt:\n  nieuw        : 2\n  bijgewerkt   : 1\n  overgeslagen : 2\n  totaal regels: 5\n\n"
    "Overgeslagen rijen staan met hun reden in de lijst onderaan het tabblad. Vul de ontbrekende velden in de CSV "
    "aan en importeer opnieuw.";

// Bestanden lists the names of the regular files directly in map; subfolders are left out and the
// set keeps them sorted.
std::set<std::string> Bestanden(const fs::path& map) {
  std::set<std::string> uit;
  for (const auto& e : fs::directory_iterator(map))
    if (e.is_regular_file()) uit.insert(e.path().filename().string());
  return uit;
}

class RapportTest : public ::testing::Test {
 protected:
  // Any action without its own script gets {"ok":true}. The login runs before WisVerzoeken, so
  // each test sees only its own requests.
  void SetUp() override {
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "klant", "beheerder", "Korenbloem")));
    dienst_.Actie("import_batches_list", TScriptAntwoord::Json(kBatches));
    dienst_.Actie("bank_bestanden", TScriptAntwoord::Json(kBestanden));
    dienst_.Actie("bank_transacties", TScriptAntwoord::Json(kTransacties));
    dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(kOpenstaand));
    dienst_.Actie("klantenbestand_kolommen", TScriptAntwoord::Json(kKolommen));
    dienst_.Actie("klantenbestand_import", TScriptAntwoord::Json(kImportAntwoord));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    dienst_.WisVerzoeken();
    host_.resize(980, 640);
    pagina_ = new TPaginaControl(&host_);
    pagina_->setGeometry(host_.rect());
    // The file dialog seam records every question and answers with keuze_; until Kies sets it,
    // that is the default TBestandKeuze, which the cancel test treats as cancelled. Every dialog
    // here must be an open dialog, since downloads never ask where to save.
    zv::seam::ZetBestandDialoog([this](const TBestandVraag& vraag, bool opslaan) {
      vragen_.push_back(vraag);
      EXPECT_FALSE(opslaan);
      return keuze_;
    });
    // Texts for the standard error box are collected instead of shown.
    zv::seam::ZetFoutMelder([this](const QString& melding) { fouten_ << melding; });
  }

  void TearDown() override {
    // The view goes first, while the seams it may call are still set, and then both seams are
    // cleared.
    view_.reset();
    zv::seam::ZetBestandDialoog(nullptr);
    zv::seam::ZetFoutMelder(nullptr);
  }

  TRapportTabs& Maak(QTabWidget* pagina = nullptr) {
    // The status callback checks that the sender is the view itself, then records every status
    // text in order.
    view_ = std::make_unique<TRapportTabs>(pagina ? pagina : pagina_, api_, [this](const TStatusBron& sender) {
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      statussen_.push_back(sender.StatusTekst());
    });
    host_.show();
    return *view_;
  }

  // Looks a tab up by its caption on pagina_; nullptr when no tab has that caption.
  QWidget* Blad(const QString& caption) const {
    for (int i = 0; i < pagina_->count(); ++i)
      if (pagina_->tabText(i) == caption) return pagina_->widget(i);
    return nullptr;
  }

  // A user's click on a button of a tab (its tab comes to the front first).
  void Klik(const QString& tab, const QString& knop) {
    QWidget* blad = Blad(tab);
    ASSERT_NE(blad, nullptr) << tab.toStdString();
    // The tab is brought to the front before the click, as a user would have to.
    pagina_->setCurrentWidget(blad);
    QPushButton* k = Control<QPushButton>(blad, knop);
    ASSERT_NE(k, nullptr) << knop.toStdString();
    KlikOp(k);
  }

  // Chooses pad in the next open dialog.
  void Kies(const fs::path& pad) {
    keuze_.gekozen = true;
    keuze_.pad = QString::fromStdString(pad.string());
  }

  // The exact body the import must send: the file's raw bytes as standard base64 under csv_base64,
  // with no other keys.
  static std::string ImportBody(const std::string& inhoud) {
    return "{\"csv_base64\":\"" + QByteArray::fromStdString(inhoud).toBase64().toStdString() + "\"}";
  }

  // The last status text, or empty before any.
  std::string Status() const { return statussen_.empty() ? "" : statussen_.back(); }
  // The last message box the wachter saw, as its list of texts, or empty when none was seen.
  QStringList LaatsteMelding() const { return wachter_.gezien.empty() ? QStringList() : wachter_.gezien.back(); }

  TWerkMappen mappen_;
  TTestDienst dienst_;
  TZvApi api_;
  QWidget host_;
  TPaginaControl* pagina_ = nullptr;  // owned by host_
  std::unique_ptr<TRapportTabs> view_;
  std::vector<std::string> statussen_;
  std::vector<TBestandVraag> vragen_;
  TBestandKeuze keuze_;
  QStringList fouten_;
  TModaalWachter wachter_;
};

}  // namespace

// --- screens -----------------------------------------------------------------------------

TEST_F(RapportTest, FourTabsAfterTheExistingOnesNothingSent) {
  // An existing tab is added first so the test can check that the four report tabs are appended
  // after it.
  pagina_->addTab(new QWidget, "Bestaand");
  Maak();
  ASSERT_EQ(pagina_->count(), 5);
  EXPECT_EQ(pagina_->tabText(0), "Bestaand");
  const QStringList captions = {"Import", "Bank", "Openstaand", "Klantenbestand"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pagina_->tabText(i + 1), captions[i]);
  // Building the view sends no request and reports no status; loading waits for an explicit call.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(view_->FStatus.empty());
}

// Built on tab sheets smaller than the design sizes, so every tab is laid out at its minimum.
TEST_F(RapportTest, TabsAreLaidOutAtTheirDesignSize) {
  // A 300 by 200 host is smaller than every tab's design size, so each tab keeps its design
  // layout.
  QWidget klein;
  klein.resize(300, 200);
  auto* pagina = new TPaginaControl(&klein);
  pagina->setGeometry(klein.rect());
  TRapportTabs& v = Maak(pagina);
  QWidget* imp = pagina->widget(0);
  QWidget* bank = pagina->widget(1);
  QWidget* open = pagina->widget(2);
  QWidget* klant = pagina->widget(3);

  VerwachtPlekken({{Control<QPushButton>(imp, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QLabel>(imp,
                                    "Importbatches. Nieuwe bestanden inlezen doet u in de webapp (daar zit de "
                                    "wizard met controlestap)."),
                    {116, 13, 660, 18}},
                   {v.FImportLijst, {8, 40, 800, 430}}});
  VerwachtPlekken({{Control<QPushButton>(bank, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QLabel>(bank, "Ingelezen bankbestanden"), {116, 13, 200, 18}},
                   {v.FBestandenLijst, {8, 36, 800, 150}},
                   {Control<QLabel>(bank, "Transacties"), {8, 194, 200, 18}},
                   {v.FTransactiesLijst, {8, 214, 800, 256}}});
  VerwachtPlekken({{Control<QPushButton>(open, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QPushButton>(open, "Excel-export..."), {112, 8, 120, 25}},
                   {Control<QLabel>(open, "Openstaand per debiteur, ingedeeld naar ouderdom van de vordering."),
                    {242, 13, 520, 18}},
                   {v.FOpenstaandLijst, {8, 40, 800, 400}},
                   {v.FTotaalLabel, {8, 448, 800, 20}}});
  // The total line stays empty until the first load of the outstanding list.
  EXPECT_EQ(v.FTotaalLabel->text(), "");
  VerwachtPlekken({{Control<QPushButton>(klant, "Exporteren..."), {8, 8, 110, 25}},
                   {Control<QPushButton>(klant, "Importeren..."), {124, 8, 110, 25}},
                   {Control<QPushButton>(klant, "Lege template..."), {240, 8, 120, 25}},
                   {Control<QPushButton>(klant, "Vernieuwen"), {366, 8, 100, 25}},
                   {Control<QLabel>(klant,
                                    "Uw volledige debiteurenbestand als CSV (met tier en verzuim). De export is "
                                    "1-op-1 te herimporteren."),
                    {8, 42, 780, 18}},
                   {Control<QLabel>(klant, "Kolommen en hun conventies:"), {8, 66, 300, 18}},
                   {v.FKolommenLijst, {8, 88, 820, 232}},
                   {v.FOvergeslagenLabel, {8, 328, 820, 18}},
                   {v.FOvergeslagenLijst, {8, 348, 820, 150}}});
  // Before any import the skipped-rows label says that none has run in this session.
  EXPECT_EQ(v.FOvergeslagenLabel->text(), kGeenImport);

  // Each list with its captions and column widths; widths other than the standard 150 are set per
  // list (for example the 130-wide "batch" and the 50-wide "rij").
  const std::vector<std::tuple<TLijst*, QStringList, std::vector<int>>> lijsten = {
      {v.FImportLijst,
       {"batch", "type", "status", "verwerkt", "bevestigd", "geweigerd", "duplicaten"},
       {130, 150, 150, 150, 150, 150, 150}},
      {v.FBestandenLijst, {"bestand", "ingelezen op", "transacties", "status"}, {280, 150, 150, 150}},
      {v.FTransactiesLijst, {"datum", "tegenrekening", "omschrijving", "bedrag", "status"}, {150, 150, 260, 150, 150}},
      {v.FOpenstaandLijst,
       {"debiteur", "totaal", "0-30 dgn", "31-60 dgn", "61-90 dgn", "90+ dgn"},
       {240, 150, 150, 150, 150, 150}},
      {v.FKolommenLijst, {"kolom", "conventie", "betekenis", "voorbeeld"}, {150, 220, 300, 130}},
      {v.FOvergeslagenLijst, {"rij", "reden", "naam", "e-mail", "debiteurnr."}, {50, 300, 200, 180, 90}},
  };
  // Every list starts with no rows.
  for (const auto& [lijst, koppen, breedtes] : lijsten) {
    EXPECT_EQ(lijst->Koppen(), koppen);
    EXPECT_EQ(Breedtes(lijst), breedtes) << koppen.join(",").toStdString();
    EXPECT_EQ(lijst->AantalRijen(), 0);
  }
}

TEST_F(RapportTest, AnchoredControlsFollowTheTabSheet) {
  TRapportTabs& v = Maak();
  host_.resize(1100, 760);
  pagina_->setGeometry(host_.rect());
  // Each tab is brought to the front once, so every tab sheet has its size at 1100 by 760 before
  // it is measured.
  for (const char* tab : {"Import", "Bank", "Openstaand", "Klantenbestand"}) pagina_->setCurrentWidget(Blad(tab));
  QWidget* open = Blad("Openstaand");
  const int W = open->width(), H = open->height();
  // W above 836 (820 + 16) and H above 506 (348 + 150 + 8) make the sheet larger than the design,
  // so the anchored controls must have moved.
  ASSERT_GT(W, 836);
  ASSERT_GT(H, 506);
  // Lists anchored on all sides keep 8-pixel margins: width W - 16, and the import list's height H
  // - 48 ends 8 above the bottom.
  EXPECT_EQ(v.FImportLijst->geometry(), QRect(8, 40, W - 16, H - 48));
  EXPECT_EQ(v.FBestandenLijst->geometry(), QRect(8, 36, W - 16, 150));
  EXPECT_EQ(v.FTransactiesLijst->geometry(), QRect(8, 214, W - 16, H - 222));
  // The outstanding list leaves room below it: height H - 78, with the total label fixed at H -
  // 30.
  EXPECT_EQ(v.FOpenstaandLijst->geometry(), QRect(8, 40, W - 16, H - 78));
  EXPECT_EQ(v.FTotaalLabel->pos(), QPoint(8, H - 30));
  // The column list ends at 88 + H - 274 = H - 186, 8 above the skipped-rows label at H - 178;
  // that 150-high list at H - 158 ends 8 above the bottom.
  EXPECT_EQ(v.FKolommenLijst->geometry(), QRect(8, 88, W - 16, H - 274));
  EXPECT_EQ(v.FOvergeslagenLabel->pos(), QPoint(8, H - 178));
  EXPECT_EQ(v.FOvergeslagenLijst->geometry(), QRect(8, H - 158, W - 16, 150));
  // The Excel button is anchored top-left and keeps its design place.
  EXPECT_EQ(Control<QPushButton>(open, "Excel-export...")->geometry(), QRect(112, 8, 120, 25));
}

// --- loads -------------------------------------------------------------------------------

TEST_F(RapportTest, FirstLoadFillsEveryListInOrderWithItsDisplayRules) {
  TRapportTabs& v = Maak();
  // LaadAlles sends the five loads in this order, each with the body {}, and reports four
  // statuses, because the bank tab reports once for its two requests.
  v.LaadAlles();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"import_batches_list", "bank_bestanden", "bank_transacties",
                                                "rapport_openstaand", "klantenbestand_kolommen"}));
  for (const auto& verzoek : dienst_.Verzoeken()) EXPECT_EQ(verzoek.Body, "{}");
  EXPECT_EQ(statussen_, std::vector<std::string>({"2 importbatch(es) geladen.", "2 bankbestand(en), 3 transactie(s).",
                                                  "2 debiteur(en) met openstaand saldo; totaal € 49.999.985,00.",
                                                  "3 kolom(men) toegelicht."}));
  // FStatus holds the last status reported.
  EXPECT_EQ(v.FStatus, "3 kolom(men) toegelicht.");

  EXPECT_EQ(v.FImportLijst->Rij(0), QStringList({"IMP-2024-001", "debiteuren", "verwerkt", "120", "118", "2", "0"}));
  EXPECT_EQ(v.FImportLijst->Rij(1), QStringList({"IMP-2024-002", "facturen", "controle", "45", "", "", "3"}));
  EXPECT_EQ(v.FBestandenLijst->Rij(0), QStringList({"mt940-mei.sta", "02-05-2024", "42", "verwerkt"}));
  EXPECT_EQ(v.FBestandenLijst->Rij(1), QStringList({"camt-juni.xml", "01-06-2024", "7", "nieuw"}));
  EXPECT_EQ(v.FTransactiesLijst->Rij(0),
            QStringList({"03-05-2024", "NL91ABNA0417164300", "Factuur 2024-17", "1.250,50", "gekoppeld"}));
  EXPECT_EQ(v.FTransactiesLijst->Rij(1), QStringList({"04-05-2024", "", "Retour", "-25,00", "open"}));
  EXPECT_EQ(v.FTransactiesLijst->Rij(2), QStringList({"onbekend", "BE68539007547034", "Rente", "1,5", "open"}));
  EXPECT_EQ(v.FOpenstaandLijst->Rij(0),
            QStringList({"Alfa B.V.", "50.000.000,00", "30.000.000,00", "20.000.000,00", "", "0,00"}));
  EXPECT_EQ(v.FOpenstaandLijst->Rij(1), QStringList({"Beta", "-15,00", "12.50", "veel", "2,50", "1,00"}));
  EXPECT_EQ(v.FTotaalLabel->text().toStdString(), kTotaalRegel);
  EXPECT_EQ(v.FKolommenLijst->Rij(2), QStringList({"tier", "A, B of C", "Klantklasse", "B"}));
}

// Each Vernieuwen button sends only its own tab's requests and reports that tab's status.
TEST_F(RapportTest, RefreshButtonsSendTheirOwnRequests) {
  Maak();
  const std::vector<std::tuple<QString, std::vector<std::string>, std::string>> gevallen = {
      {"Import", {"import_batches_list"}, "2 importbatch(es) geladen."},
      {"Bank", {"bank_bestanden", "bank_transacties"}, "2 bankbestand(en), 3 transactie(s)."},
      {"Openstaand", {"rapport_openstaand"}, "2 debiteur(en) met openstaand saldo; totaal € 49.999.985,00."},
      {"Klantenbestand", {"klantenbestand_kolommen"}, "3 kolom(men) toegelicht."},
  };
  for (const auto& [tab, acties, status] : gevallen) {
    dienst_.WisVerzoeken();
    Klik(tab, "Vernieuwen");
    EXPECT_EQ(dienst_.Acties(), acties) << tab.toStdString();
    EXPECT_EQ(Status(), status);
  }
  EXPECT_TRUE(fouten_.isEmpty());
}

TEST_F(RapportTest, FailedLoadsKeepWhatTheListsShowedAndSayWhatFailed) {
  TRapportTabs& v = Maak();
  v.LaadAlles();
  // An object or an array where a text is wanted cannot be read: the reading fails like the request.
  const std::string onleesbaar = R"({"ok":true,"rapport":[{"naam":"X","totaal_cent":{}}],"batches":[{"type":{}}],
    "bestanden":[{"status":[]}],"transacties":[{"datum":{}}],"kolommen":[{"kop":[1]}]})";
  struct TGeval {
    const char* actie;
    std::string goed;
    void (TRapportTabs::*laad)();
    const char* mislukt;
    std::vector<std::string> gestuurd;
  };
  const std::vector<TGeval> gevallen = {
      {"import_batches_list",
       kBatches,
       &TRapportTabs::LaadImport,
       "Importbatches laden mislukt: ",
       {"import_batches_list"}},
      {"bank_bestanden", kBestanden, &TRapportTabs::LaadBank, "Bankgegevens laden mislukt: ", {"bank_bestanden"}},
      {"bank_transacties",
       kTransacties,
       &TRapportTabs::LaadBank,
       "Bankgegevens laden mislukt: ",
       {"bank_bestanden", "bank_transacties"}},
      {"rapport_openstaand",
       kOpenstaand,
       &TRapportTabs::LaadOpenstaand,
       "Openstaand-rapport laden mislukt: ",
       {"rapport_openstaand"}},
      {"klantenbestand_kolommen",
       kKolommen,
       &TRapportTabs::LaadKolommen,
       "Kolomuitleg laden mislukt: ",
       {"klantenbestand_kolommen"}},
  };
  // inhoud snapshots every row of the five lists, so a failed load can be shown to change nothing.
  auto inhoud = [&v] {
    std::vector<std::string> uit;
    for (TLijst* l : {v.FImportLijst, v.FBestandenLijst, v.FTransactiesLijst, v.FOpenstaandLijst, v.FKolommenLijst})
      for (int i = 0; i < l->AantalRijen(); ++i) uit.push_back(l->Rij(i).join('|').toStdString());
    return uit;
  };
  const auto voor = inhoud();
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.actie);
    // An ok:false reply reports the server's own error text; an unreadable 502 page reports the
    // general message.
    const std::vector<std::pair<TScriptAntwoord, std::string>> antwoorden = {
        {TScriptAntwoord::Json(R"({"ok":false,"error":"Geen toegang."})"), "Geen toegang."},
        {TScriptAntwoord::Json("<html>kapot</html>", 502), "Onbekende fout van de server."}};
    // For a failing bank_transacties, bank_bestanden is still sent first, so both appear in the
    // expected requests.
    for (const auto& [antwoord, melding] : antwoorden) {
      dienst_.Actie(g.actie, antwoord);
      dienst_.WisVerzoeken();
      (v.*g.laad)();
      EXPECT_EQ(dienst_.Acties(), g.gestuurd);
      EXPECT_EQ(Status(), g.mislukt + melding);
    }
    dienst_.Actie(g.actie, TScriptAntwoord::Json(onleesbaar));
    (v.*g.laad)();
    // An unreadable reply fails with the same status prefix as a failed request, and the lists and
    // the total line keep what they showed.
    EXPECT_EQ(Status().rfind(g.mislukt, 0), 0u) << Status();
    EXPECT_EQ(inhoud(), voor);
    EXPECT_EQ(v.FTotaalLabel->text().toStdString(), kTotaalRegel);
    // The good reply is restored, so the next case fails only at its own action.
    dienst_.Actie(g.actie, TScriptAntwoord::Json(g.goed));
  }
  EXPECT_TRUE(fouten_.isEmpty());
}

// Here the import reply holds batches as a non-array text and the other replies lack their array;
// either way every list is emptied and counts zero.
TEST_F(RapportTest, RepliesWithoutTheirArrayEmptyTheListsAndCountZero) {
  TRapportTabs& v = Maak();
  v.LaadAlles();
  for (const char* actie :
       {"import_batches_list", "bank_bestanden", "bank_transacties", "rapport_openstaand", "klantenbestand_kolommen"})
    dienst_.Actie(actie, TScriptAntwoord::Json(R"({"ok":true,"batches":"geen lijst"})"));
  statussen_.clear();
  v.LaadAlles();
  EXPECT_EQ(statussen_, std::vector<std::string>({"0 importbatch(es) geladen.", "0 bankbestand(en), 0 transactie(s).",
                                                  "0 debiteur(en) met openstaand saldo; totaal € 0,00.",
                                                  "0 kolom(men) toegelicht."}));
  for (TLijst* l : {v.FImportLijst, v.FBestandenLijst, v.FTransactiesLijst, v.FOpenstaandLijst, v.FKolommenLijst})
    EXPECT_EQ(l->AantalRijen(), 0);
  // With no rows the total line shows every band as 0,00.
  EXPECT_EQ(v.FTotaalLabel->text(), "Totaal € 0,00   |   0-30: € 0,00   31-60: € 0,00   61-90: € 0,00   90+: € 0,00");
}

// Amounts that fill 64 bits are summed exactly: the sum is wider than any one amount.
TEST_F(RapportTest, TotalsBeyondSixtyFourBitsStayExact) {
  // Amounts at the 64-bit limits: INT64_MAX and INT64_MIN both as numbers and as texts, and
  // "9223372036854775808", one above INT64_MAX.
  dienst_.Actie("rapport_openstaand", TScriptAntwoord::Json(R"({"ok":true,"rapport":[
    {"naam":"A","totaal_cent":9223372036854775807,"d0_30":-9223372036854775808,"d31_60":"9223372036854775808"},
    {"naam":"B","totaal_cent":"9223372036854775807","d0_30":"-9223372036854775808","d31_60":1}]})"));
  TRapportTabs& v = Maak();
  v.LaadOpenstaand();
  // A single in-range amount is formatted with separators; the out-of-range text is shown as
  // given, and the absent bands are empty.
  EXPECT_EQ(v.FOpenstaandLijst->Rij(0), QStringList({"A", "92.233.720.368.547.758,07", "-92.233.720.368.547.758,08",
                                                     "9223372036854775808", "", ""}));
  // FormatBedrag writes only what fits 64 bits; a wider sum shows its cents as they are.
  EXPECT_EQ(v.FTotaalLabel->text(),
            "Totaal € 18446744073709551614   |   0-30: € -18446744073709551616   31-60: € 0,01   61-90: € 0,00   "
            "90+: € 0,00");
  EXPECT_EQ(Status(), "2 debiteur(en) met openstaand saldo; totaal € 18446744073709551614.");
}

// --- downloads ---------------------------------------------------------------------------

const char kBinair[] = "PK\x03\x04 eerste\0inhoud";

// A download button: its tab and caption, the action it sends, the status prefix on success, the
// message box's first line and the status prefix on failure.
struct TDownloadGeval {
  const char* tab;
  const char* knop;
  const char* actie;
  const char* gelukt;
  const char* melding;
  const char* mislukt;
};
// The three download buttons on two tabs.
const std::vector<TDownloadGeval> kDownloads = {
    {"Openstaand", "Excel-export...", "dashboard_excel",
     "Excel-export opgeslagen: ", "Het dashboard is opgeslagen als:", "Excel-export mislukt: "},
    {"Klantenbestand", "Exporteren...", "klantenbestand_export",
     "Klantenbestand geexporteerd: ", "Uw debiteurenbestand is opgeslagen als:", "Export mislukt: "},
    {"Klantenbestand", "Lege template...", "klantenbestand_template",
     "Lege template opgeslagen: ", "De lege template is opgeslagen als:", "Template downloaden mislukt: "},
};

// Each download runs twice with the same file name, first binary content and then a text, so the
// second must replace the first. The file is saved beside the executable under the name from
// Content-Disposition, with a status and one message box naming its path.
TEST_F(RapportTest, DownloadsSaveBesideTheExecutableReplaceAndReport) {
  Maak();
  const fs::path bin = mappen_.Bin();
  for (const TDownloadGeval& g : kDownloads) {
    SCOPED_TRACE(g.actie);
    const std::string pad = bin.string() + "/export " + g.actie + ".dat";
    // sizeof - 1 keeps the embedded NUL and drops only the terminating one.
    for (const std::string& inhoud : {std::string(kBinair, sizeof kBinair - 1), std::string("tweede")}) {
      dienst_.WisVerzoeken();
      const std::size_t meldingen = wachter_.gezien.size();
      dienst_.Actie(g.actie,
                    TScriptAntwoord::Bestand(inhoud, "application/octet-stream",
                                             std::string("attachment; filename=\"export ") + g.actie + ".dat\""));
      Klik(g.tab, g.knop);
      EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({g.actie}));
      EXPECT_EQ(dienst_.Laatste().Body, "{}");
      EXPECT_EQ(TWerkMappen::Lees(pad), inhoud);
      EXPECT_EQ(Status(), g.gelukt + pad);
      ASSERT_EQ(wachter_.gezien.size(), meldingen + 1);
      EXPECT_EQ(LaatsteMelding(), QStringList({QString::fromStdString(g.melding + ("\n" + pad))}));
    }
  }
  EXPECT_TRUE(fouten_.isEmpty());
}

TEST_F(RapportTest, RefusedOrOddDownloadsWriteNothingOutsideTheFolder) {
  Maak();
  const fs::path bin = mappen_.Bin();
  const fs::path buiten = mappen_.Home() / "buiten.csv";
  struct TGeval {
    TScriptAntwoord antwoord;
    std::string melding;  // the failure's text; empty when the download succeeds
    std::string naam;     // the file saved in the folder
  };
  const std::vector<TGeval> gevallen = {
      {TScriptAntwoord::Json(R"({"ok":false,"error":"Geen toegang tot de export."})", 403),
       "Geen toegang tot de export.", ""},
      {TScriptAntwoord::Json(R"({"ok":true})"), "De server gaf geen bestand terug.", ""},
      {TScriptAntwoord::Bestand("", "text/csv", "attachment; filename=leeg.csv"),
       "De server gaf een leeg bestand terug.", ""},
      {TScriptAntwoord::Bestand("a;b\n", "text/csv", "attachment; filename=\"../home/buiten.csv\""), "",
       "homebuiten.csv"},
      {TScriptAntwoord::Bestand("a;b\n", "text/csv", "attachment; filename=\"werkplek.dat\""), "", ""},
  };
  for (const TDownloadGeval& g : kDownloads) {
    for (const TGeval& geval : gevallen) {
      SCOPED_TRACE(std::string(g.actie) + " " + geval.antwoord.Body);
      // The folder is emptied before each case, so the files found afterwards come from this case
      // alone.
      for (const auto& e : fs::directory_iterator(bin)) fs::remove_all(e.path());
      const std::size_t meldingen = wachter_.gezien.size();
      dienst_.Actie(g.actie, geval.antwoord);
      Klik(g.tab, g.knop);
      if (!geval.melding.empty()) {
        EXPECT_EQ(Status(), g.mislukt + geval.melding);
        EXPECT_TRUE(Bestanden(bin).empty());
        EXPECT_EQ(wachter_.gezien.size(), meldingen);
        continue;
      }
      // A name with a path keeps only its bare name; the client's own file names are not used.
      const std::string naam = geval.naam.empty() ? std::string(g.actie) + ".bin" : geval.naam;
      EXPECT_EQ(Bestanden(bin), std::set<std::string>({naam}));
      EXPECT_EQ(Status(), g.gelukt + bin.string() + "/" + naam);
    }
  }
  // Across all cases nothing is written at buiten.csv in the home folder.
  EXPECT_FALSE(fs::exists(buiten));
  EXPECT_TRUE(fouten_.isEmpty());
}

// An installed program cannot write beside itself: the downloads go to the user's download
// folder, or the home folder when there is none, and never into the settings folder.
TEST_F(RapportTest, WithoutAWritableProgramFolderDownloadsGoToTheUsersFolders) {
  // HOME, and with it the desktop's download folder, at the test's home folder.
  const TTijdelijkeOmgeving omgeving({"HOME", "XDG_CONFIG_HOME"});
  // HOME and XDG_CONFIG_HOME point into the test's home folder, so the user's folders are found
  // there.
  TTijdelijkeOmgeving::Zet("HOME", mappen_.Home().c_str());
  TTijdelijkeOmgeving::Zet("XDG_CONFIG_HOME", (mappen_.Home() / ".config").c_str());
  // With the program folder blocked, ExportMap must choose another folder.
  mappen_.BlokkeerBin();
  // Writing one setting creates the ini file in the home folder's config folder, which is then
  // checked to stay free of downloads.
  SchrijfInstelling("weergave", "thema", "");  // the settings now live in the home folder
  const fs::path instellingen = mappen_.HomeIni().parent_path();
  ASSERT_TRUE(fs::exists(mappen_.HomeIni()));
  Maak();
  const fs::path downloads = mappen_.Home() / "Downloads";
  // With a Downloads folder present the downloads go there; in the second pass, without it, they
  // go to the home folder itself.
  for (const bool metDownloads : {true, false}) {
    SCOPED_TRACE(metDownloads);
    if (metDownloads) fs::create_directories(downloads);
    const fs::path map = metDownloads ? downloads : mappen_.Home();
    EXPECT_EQ(ExportMap(), map.string() + "/");
    for (const TDownloadGeval& g : kDownloads) {
      dienst_.Actie(g.actie, TScriptAntwoord::Bestand(g.actie, "text/csv",
                                                      std::string("attachment; filename=") + g.actie + ".csv"));
      Klik(g.tab, g.knop);
      const std::string pad = map.string() + "/" + g.actie + ".csv";
      EXPECT_EQ(TWerkMappen::Lees(pad), g.actie);
      EXPECT_EQ(Status(), g.gelukt + pad);
      EXPECT_EQ(LaatsteMelding(), QStringList({QString::fromStdString(g.melding + ("\n" + pad))}));
    }
    // Downloads is removed so the second pass runs without it.
    fs::remove_all(downloads);
  }
  // The blocked program folder stays empty and the settings folder holds only its ini file.
  EXPECT_EQ(Bestanden(mappen_.Bin()), std::set<std::string>());
  EXPECT_EQ(Bestanden(instellingen), std::set<std::string>({"ZalventoClient.ini"}));
  mappen_.DeblokkeerBin();
  // Once the program folder is writable again, downloads go beside the executable once more.
  EXPECT_EQ(ExportMap(), mappen_.Bin().string() + "/");
}

// --- import ------------------------------------------------------------------------------

TEST_F(RapportTest, CancellingTheFileDialogSendsNothing) {
  TRapportTabs& v = Maak();
  // A status set before the click is the only one afterwards: cancelling reports nothing, sends
  // nothing and shows no message box.
  v.Meld("vorige status");
  Klik("Klantenbestand", "Importeren...");
  ASSERT_EQ(vragen_.size(), 1u);
  EXPECT_EQ(vragen_[0].titel, "Klantenbestand (CSV) kiezen");
  EXPECT_EQ(vragen_[0].filters, QStringList({"CSV-bestanden (*.csv)", "Alle bestanden (*.*)"}));
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_EQ(statussen_, std::vector<std::string>({"vorige status"}));
  EXPECT_TRUE(wachter_.gezien.empty());
}

TEST_F(RapportTest, ImportSendsTheFileUnchangedAndShowsTheReport) {
  Maak();
  const fs::path csv = mappen_.Home() / "klanten.csv";
  // A BOM, CRLF line ends, an empty field and a quoted semicolon must all reach the server byte
  // for byte.
  const std::string inhoud = "\xEF\xBB\xBFnaam;email\r\nBakker;\r\n\"Jansen; zn\";j@x.nl\r\n";
  TWerkMappen::Schrijf(csv, inhoud);
  Kies(csv);
  Klik("Klantenbestand", "Importeren...");
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"klantenbestand_import"}));
  EXPECT_EQ(dienst_.Laatste().Body, ImportBody(inhoud));
  EXPECT_EQ(Status(), "Import klaar: 2 nieuw, 1 bijgewerkt, 2 overgeslagen (van 5).");
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_EQ(LaatsteMelding(), QStringList({kImportMelding}));
  ASSERT_EQ(view_->FOvergeslagenLijst->AantalRijen(), 2);
  // Skipped rows show row, reason, and name, e-mail and debtor number taken from the row's cells.
  EXPECT_EQ(view_->FOvergeslagenLijst->Rij(0), QStringList({"3", "E-mailadres ontbreekt", "Bakker", "", "D-3"}));
  EXPECT_EQ(view_->FOvergeslagenLijst->Rij(1), QStringList({"5", "Naam ontbreekt", "", "", ""}));
  EXPECT_EQ(view_->FOvergeslagenLabel->text(),
            "Overgeslagen rijen: 2 - vul de ontbrekende velden in de CSV aan en importeer opnieuw.");
  EXPECT_TRUE(fouten_.isEmpty());
}

// Standard base64 with padding: the 4 bytes "foob" give "Zm9vYg==". The cases add an empty file,
// NUL bytes with invalid UTF-8, a bare BOM and 50 MB of varied bytes.
TEST_F(RapportTest, FilesOfAnyContentGoAsOneLineOfStandardBase64) {
  const fs::path foob = mappen_.Home() / "foob";
  TWerkMappen::Schrijf(foob, "foob");
  EXPECT_EQ(BestandAlsBase64(foob.string()), "Zm9vYg==");
  std::string groot(50u << 20, '\0');
  for (std::size_t i = 0; i < groot.size(); ++i) groot[i] = static_cast<char>((i * 7919u) >> 3);
  const std::vector<std::pair<const char*, std::string>> gevallen = {
      {"leeg", ""},
      {"nul-bytes en ongeldige UTF-8", std::string("a\0b\xff\xfe\xc3(\r\n\0", 10)},
      {"alleen een BOM", "\xEF\xBB\xBF"},
      {"50 MB", groot},
  };
  TRapportTabs& v = Maak();
  for (const auto& [naam, inhoud] : gevallen) {
    SCOPED_TRACE(naam);
    const fs::path csv = mappen_.Home() / "in.csv";
    TWerkMappen::Schrijf(csv, inhoud);
    Kies(csv);
    dienst_.WisVerzoeken();
    v.KlantenbestandImporteren();
    const std::string body = dienst_.Laatste().Body;
    EXPECT_TRUE(body == ImportBody(inhoud)) << body.substr(0, 80);
    // No spaces or line breaks anywhere in the body, so the base64 is a single unwrapped line.
    EXPECT_EQ(body.find_first_of("\r\n \t"), std::string::npos);
    EXPECT_EQ(Status(), "Import klaar: 2 nieuw, 1 bijgewerkt, 2 overgeslagen (van 5).");
  }
  // The wrapper {"csv_base64":""} is 17 characters; base64 adds 4 characters per started 3 bytes,
  // (n + 2) / 3 * 4.
  EXPECT_EQ(dienst_.Laatste().Body.size(), 17u + (groot.size() + 2) / 3 * 4);
}

TEST_F(RapportTest, FilesThatCannotBeReadAreReportedAndNothingIsSent) {
  TRapportTabs& v = Maak();
  const fs::path map = mappen_.Home() / "map.csv";
  fs::create_directories(map);
  const fs::path weg = mappen_.Home() / "weg.csv";
  // A folder, a file that is gone, and /dev/zero: each must fail with the system's error text
  // instead of being read.
  const std::vector<std::pair<fs::path, std::string>> gevallen = {
      {map, "Is a directory"},
      {weg, "No such file or directory"},  // chosen, then gone before it was read
      {"/dev/zero", "Invalid argument"},   // no regular file: never read without end
  };
  for (const auto& [pad, fout] : gevallen) {
    Kies(pad);
    Klik("Klantenbestand", "Importeren...");
    // The status names the path and the system's error text.
    EXPECT_EQ(Status(), "Import mislukt: " + pad.string() + ": " + fout);
  }
  // None of the unreadable files leads to a request, a new skipped-rows label or a message box.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_EQ(v.FOvergeslagenLabel->text(), kGeenImport);
  EXPECT_TRUE(wachter_.gezien.empty());
  EXPECT_TRUE(fouten_.isEmpty());
}

TEST_F(RapportTest, RefusedImportKeepsTheLastReport) {
  TRapportTabs& v = Maak();
  const fs::path csv = mappen_.Home() / "klanten.csv";
  TWerkMappen::Schrijf(csv, "naam\r\n");
  Kies(csv);
  // The first import fills the skipped rows from kImportAntwoord, giving the report the refusals
  // must keep.
  v.KlantenbestandImporteren();
  ASSERT_EQ(v.FOvergeslagenLijst->AantalRijen(), 2);
  const QString label = v.FOvergeslagenLabel->text();
  // A 422 refusal reports the server's text and an unreadable 500 reply the general message;
  // neither touches the list or the label.
  for (const auto& [antwoord, melding] : std::vector<std::pair<TScriptAntwoord, std::string>>{
           {TScriptAntwoord::Json(R"({"ok":false,"error":"Regel 1: kolom \"naam\" ontbreekt."})", 422),
            "Regel 1: kolom \"naam\" ontbreekt."},
           {TScriptAntwoord::Json("niet te lezen", 500), "Onbekende fout van de server."}}) {
    dienst_.Actie("klantenbestand_import", antwoord);
    v.KlantenbestandImporteren();
    EXPECT_EQ(Status(), "Import mislukt: " + melding);
    EXPECT_EQ(v.FOvergeslagenLijst->AantalRijen(), 2);
    EXPECT_EQ(v.FOvergeslagenLabel->text(), label);
  }
  // Only the first, successful import showed a message box.
  EXPECT_EQ(wachter_.gezien.size(), 1u);
}

TEST_F(RapportTest, ImportRepliesAreShownAsTheyCome) {
  TRapportTabs& v = Maak();
  const fs::path csv = mappen_.Home() / "klanten.csv";
  TWerkMappen::Schrijf(csv, "naam\n");
  Kies(csv);
  struct TGeval {
    std::string antwoord;
    std::string status;
    QStringList eersteRij;  // empty when the list is empty
    QString label;
  };
  // With no report all counts are 0; counts given as text ("veel", "%s") or as true are shown as
  // they come. The skipped-rows count on the label follows the rows in the list, while the status
  // shows the reply's overgeslagen, 0 when absent.
  const std::vector<TGeval> gevallen = {
      {R"({"ok":true})",
       "Import klaar: 0 nieuw, 0 bijgewerkt, 0 overgeslagen (van 0).",
       {},
       "Overgeslagen rijen: geen - alle rijen verwerkt."},
      {R"({"ok":true,"rapport":{"nieuw":"veel","bijgewerkt":-1,"totaal":"%s","overgeslagen_rijen":[{"cellen":{}}]}})",
       "Import klaar: veel nieuw, -1 bijgewerkt, 0 overgeslagen (van %s).",
       {"", "", "", "", ""},
       "Overgeslagen rijen: 1 - vul de ontbrekende velden in de CSV aan en importeer opnieuw."},
      {R"({"ok":true,"rapport":{"nieuw":true,"overgeslagen_rijen":"geen lijst"}})",
       "Import klaar: True nieuw, 0 bijgewerkt, 0 overgeslagen (van 0).",
       {},
       "Overgeslagen rijen: geen - alle rijen verwerkt."},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.antwoord);
    dienst_.Actie("klantenbestand_import", TScriptAntwoord::Json(g.antwoord));
    v.KlantenbestandImporteren();
    EXPECT_EQ(Status(), g.status);
    // The list holds one row when eersteRij is given and none otherwise.
    EXPECT_EQ(v.FOvergeslagenLijst->AantalRijen(), g.eersteRij.isEmpty() ? 0 : 1);
    if (!g.eersteRij.isEmpty()) {
      EXPECT_EQ(v.FOvergeslagenLijst->Rij(0), g.eersteRij);
    }
    EXPECT_EQ(v.FOvergeslagenLabel->text(), g.label);
  }
  EXPECT_TRUE(fouten_.isEmpty());
}

// A count or a cell that is no text stops the import's display at the standard error box.
TEST_F(RapportTest, UnreadableImportRepliesReachTheErrorBox) {
  // A first, good import fills two skipped rows and one message box, against which the unreadable
  // replies are compared.
  TRapportTabs& v = Maak();
  const fs::path csv = mappen_.Home() / "klanten.csv";
  TWerkMappen::Schrijf(csv, "naam\n");
  Kies(csv);
  v.KlantenbestandImporteren();
  const std::size_t meldingen = wachter_.gezien.size();
  const std::size_t statussen = statussen_.size();
  for (const char* antwoord : {R"({"ok":true,"rapport":{"nieuw":{"aantal":2}}})",
                               R"({"ok":true,"rapport":{"overgeslagen_rijen":[{"rij":[3],"reden":"x"}]}})"}) {
    SCOPED_TRACE(antwoord);
    dienst_.Actie("klantenbestand_import", TScriptAntwoord::Json(antwoord));
    fouten_.clear();
    Klik("Klantenbestand", "Importeren...");
    // Each unreadable reply reaches the error box once and keeps the previous skipped rows, with
    // no new status or message box.
    EXPECT_EQ(fouten_.size(), 1);
    EXPECT_EQ(v.FOvergeslagenLijst->AantalRijen(), 2);
  }
  EXPECT_EQ(statussen_.size(), statussen);
  EXPECT_EQ(wachter_.gezien.size(), meldingen);
}

// A reply of an unexpected form is explained in Dutch: on the status line of a load, and in
// the application's own error box (no stand-in) when the import's reply cannot be read.
TEST_F(RapportTest, UnreadableRepliesAreExplainedInDutch) {
  // An object where a text is wanted is named in Dutch by its key, first in a load's status line.
  const std::string vorm = "Het antwoord van de server heeft een onverwachte vorm: ";
  Maak();
  dienst_.Actie("klantenbestand_kolommen", TScriptAntwoord::Json(R"({"ok":true,"kolommen":[{"kop":{"naam":"x"}}]})"));
  Klik("Klantenbestand", "Vernieuwen");
  EXPECT_EQ(Status(), "Kolomuitleg laden mislukt: " + vorm + "\"kop\" is een object, geen tekst.");

  // With the error seam cleared, the application's own error box is shown, and the wachter records
  // it with the same explanation.
  zv::seam::ZetFoutMelder(nullptr);
  const fs::path csv = mappen_.Home() / "klanten.csv";
  TWerkMappen::Schrijf(csv, "naam\n");
  Kies(csv);
  dienst_.Actie("klantenbestand_import", TScriptAntwoord::Json(R"({"ok":true,"rapport":{"nieuw":{"aantal":2}}})"));
  Klik("Klantenbestand", "Importeren...");
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_EQ(LaatsteMelding(), QStringList({QString::fromStdString(vorm + "\"nieuw\" is een object, geen tekst.")}));
}

// The tab sheets stay until the administration panel goes; a click in between reaches nothing.
TEST_F(RapportTest, ButtonsOfAFreedViewDoNothing) {
  // After the view is freed its tab sheets remain on pagina_; clicking their buttons sends
  // nothing, opens no dialog and reports nothing.
  Maak();
  view_.reset();
  for (const char* tab : {"Import", "Bank", "Openstaand", "Klantenbestand"}) Klik(tab, "Vernieuwen");
  Klik("Klantenbestand", "Importeren...");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(vragen_.empty());
  EXPECT_TRUE(statussen_.empty());
}

// After the loads and one import each tab is grabbed at the sheet's size and saved as a PNG in the
// build folder.
TEST_F(RapportTest, PicturesOfTheFourTabs) {
  TRapportTabs& v = Maak();
  PasThemaToe(&host_, 0, false);
  v.LaadAlles();
  const fs::path csv = mappen_.Home() / "klanten.csv";
  TWerkMappen::Schrijf(csv, "naam\n");
  Kies(csv);
  v.KlantenbestandImporteren();
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  for (const char* tab : {"Import", "Bank", "Openstaand", "Klantenbestand"}) {
    pagina_->setCurrentWidget(Blad(tab));
    const QImage beeld = pagina_->grab().toImage();
    EXPECT_EQ(beeld.size(), pagina_->size());
    const QString pad = map + "/rapport-" + QString(tab).toLower() + ".png";
    EXPECT_TRUE(beeld.save(pad)) << pad.toStdString();
  }
}

// --- in the main window ------------------------------------------------------------------

using RapportHoofd = THoofdOpzet;

TEST_F(RapportHoofd, BuiltAfterTheOtherViewsLoadedLastAndFreedAtLogout) {
  // After logging in the report view exists, and the visible tabs six to ten include its four tabs
  // beside Openstaand and AI-assistent.
  LoginAls("klant", "gebruiker");
  THoofdForm& form = Maak();
  form.Inloggen();
  ASSERT_NE(form.FRapport, nullptr);
  const QTabWidget& tabs = *form.FBeheer->FTabbladen;
  QStringList zichtbaar;
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.isTabVisible(i)) zichtbaar << tabs.tabText(i);
  EXPECT_EQ(zichtbaar.mid(5, 5), QStringList({"Openstaand", "AI-assistent", "Import", "Bank", "Klantenbestand"}));
  std::vector<std::string> acties;
  for (const auto& v : dienst_.Verzoeken()) acties.push_back(v.Param("action"));
  const std::vector<std::string> laden = {"import_batches_list", "bank_bestanden", "bank_transacties",
                                          "rapport_openstaand", "klantenbestand_kolommen"};
  // The five loads must come one after another, after the panel's instellingen_get, followed only
  // by rapportage, rapport_openstaand and dashboard.
  const auto eigen = std::search(acties.begin(), acties.end(), laden.begin(), laden.end());
  ASSERT_NE(eigen, acties.end()) << ::testing::PrintToString(acties);
  const auto paneel = std::find(acties.begin(), acties.end(), "instellingen_get");
  EXPECT_LT(paneel, eigen);
  // Only the reporting view and the dashboard, made after this one, load later.
  EXPECT_EQ(std::vector<std::string>(eigen + static_cast<std::ptrdiff_t>(laden.size()), acties.end()),
            (std::vector<std::string>{"rapportage", "rapport_openstaand", "dashboard"}));
  const QStringList log = LogTeksten();
  // The view's last status is the third-to-last log line and matches FStatus: zero columns, as the
  // reply here lists none.
  EXPECT_EQ(log.value(log.size() - 3), "0 kolom(men) toegelicht.");
  EXPECT_EQ(form.FRapport->FStatus, "0 kolom(men) toegelicht.");

  dienst_.WisVerzoeken();
  inloggen_ = false;
  // Logging out frees the report view and the panel and sends no request.
  form.UitloggenKlik();
  EXPECT_EQ(form.FRapport, nullptr);
  EXPECT_EQ(form.FBeheer, nullptr);
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}
