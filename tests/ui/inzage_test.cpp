// The inspection tabs with real widgets against the scripted test service: screens, loads with
// their exact bodies, the timeline, the reminder PDF in the client's private folder (names
// the service chooses, JSON and empty replies, foreign folders), and the customer messages.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "tijdelijke_map.h"
#include "tijdelijke_omgeving.h"
#include "uBestandDialoog.h"
#include "uInzage.h"
#include "uPaden.h"
#include "view_opzet.h"

namespace fs = std::filesystem;

namespace {

// Two dossiers in the list reply. Amounts are in cents, so 125050 is expected in the list as
// "1.250,50". The second dossier has a null next action, which must give an empty cell rather than
// a failure.
const std::string kDossiers = R"({"ok":true,"dossiers":[
  {"id":3,"debiteur_naam":"Jansen Installatie","status":"actief","huidige_stap":2,
   "volgende_actie_op":"2024-04-01","openstaand_cent":125050},
  {"id":4,"debiteur_naam":"Bakker & Zn","status":"gepauzeerd","huidige_stap":1,"volgende_actie_op":null,
   "openstaand_cent":9900}]})";
// Four actions, each less complete than the last. The first has every field, and its reminder
// number also appears in the PDF file name. The second has an empty send time. The third uses a
// 'T' separator with seconds. The fourth has only a date and lacks most fields.
const std::string kActies = R"({"ok":true,"acties":[
  {"id":31,"stap_nr":1,"type":"herinnering","herinneringsnummer":"H-0031","verzonden_op":"2024-03-05 14:07:33",
   "email_naar":"boekhouding@jansen.example","onderwerp":"Eerste herinnering","totaal_cent":125050},
  {"id":32,"stap_nr":2,"type":"aanmaning","herinneringsnummer":"","verzonden_op":"",
   "email_naar":"","onderwerp":"Aanmaning","totaal_cent":127550},
  {"id":33,"stap_nr":3,"type":"brief","verzonden_op":"2024-03-20T09:05:00","totaal_cent":0},
  {"id":34,"stap_nr":4,"type":"x","verzonden_op":"2024-03-21"}]})";
// Three messages. The first is incoming, with a blank addressee and a body mixing "\n" and "\r\n".
// The second is outgoing, with a blank sender and no debtor. The third reuses id 8, so any lookup
// by id finds the first.
const std::string kBerichten = R"({"ok":true,"berichten":[
  {"id":8,"richting":"in","created_at":"2024-03-06 10:15:00","debiteur_naam":"Jansen Installatie",
   "van_email":"jan@jansen.example","naar_email":"  ","onderwerp":"Re: herinnering",
   "body":"Wij betalen vrijdag.\nGroet,\r\nJan"},
  {"id":9,"richting":"uit","created_at":"2024-03-07","debiteur_naam":"","van_email":" ",
   "naar_email":"info@bakker.example","onderwerp":"Uw vraag","body":"Zie bijlage."},
  {"id":8,"richting":"in","created_at":"2024-03-08 08:00:00","van_email":"ander@x.example","onderwerp":"dubbel",
   "body":"tweede met id 8"}]})";
// A refusal reply; its error text is expected to reach the status line after the "... mislukt: "
// prefix.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";
// Minimal PDF bytes, compared byte for byte with the saved file to prove it is written unchanged.
const std::string kPdf = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";

// The prompt expected in the dialog when the PDF button is pressed without a chosen action.
const std::string kKiesActie = "Selecteer eerst een actie in de tijdlijn (kies daarboven een dossier).";

// The temporary-folder variables, cleared for each test.
TTijdelijkeOmgeving TempOmgeving() { return TTijdelijkeOmgeving({"TEMP", "TMP", "TMPDIR"}); }

// Every entry below map, as paths relative to it.
std::set<std::string> Inhoud(const fs::path& map) {
  // The iterator is recursive, so a file inside the PDF folder appears as "folder/file". Comparing
  // the whole set proves that nothing else was written under the temporary folder.
  std::set<std::string> uit;
  for (const auto& e : fs::recursive_directory_iterator(map)) uit.insert(fs::relative(e.path(), map).string());
  return uit;
}

// The fixture relies on the helpers of TViewOpzet, which this class does not declare: Maak,
// dienst_, statussen_, Klik, tabs_ and the others. Each test gets a freshly scripted service, a
// private temporary folder and a recording file opener.
class InzageTest : public TViewOpzet<TInzageTabs> {
 protected:
  void SetUp() override {
    TViewOpzet::SetUp();
    // The default scripted replies. A test that needs other behaviour overrides one action with
    // dienst_.Actie before the call it exercises.
    dienst_.Actie("dossiers_list", TScriptAntwoord::Json(kDossiers));
    dienst_.Actie("dossier_acties", TScriptAntwoord::Json(kActies));
    dienst_.Actie("correspondentie_list", TScriptAntwoord::Json(kBerichten));
    // The PDF action replies with a file and a quoted filename in the disposition header. The
    // tests expect that name, forced to ".pdf", as the saved file's name.
    dienst_.Actie("actie_pdf", TScriptAntwoord::Bestand(kPdf, "application/pdf",
                                                        "attachment; filename=\"herinnering-H-0031.pdf\""));
    // omgeving_ is declared before tmp_, so the temporary-folder variables are already cleared
    // here. Only TMPDIR is set, so the PDF folder lands inside tmp_ and Inhoud can inspect
    // everything written.
    TTijdelijkeOmgeving::Zet("TMPDIR", tmp_.Tekst().c_str());
    // Nothing is really opened on the desktop. The path is recorded and openenLukt_ decides
    // whether the opening "succeeds", which lets a test simulate the desktop refusing the file.
    zv::seam::ZetBestandOpener([this](const QString& pad) {
      geopend_.push_back(S(pad));
      return openenLukt_;
    });
  }

  void TearDown() override {
    // The opener captures this, so it is cleared before the fixture goes away and no later test
    // can call into a dead object.
    zv::seam::ZetBestandOpener(nullptr);
    TViewOpzet::TearDown();
  }

  // Loads the dossiers, clicks the first, chooses action rij and forgets what that sent and said.
  TInzageTabs& MetActie(int rij = 0) {
    // The dossier click fetches the timeline, and KiesRij selects the action the PDF calls use.
    // Clearing requests and statuses afterwards leaves only what the PDF call itself causes.
    TInzageTabs& v = Maak();
    v.LaadDossiers();
    Klik(v.FDossierLijst, 0);
    v.FActieLijst->KiesRij(rij);
    dienst_.WisVerzoeken();
    statussen_.clear();
    return v;
  }

  // The folder name ends in the effective user id, so each user on the machine gets a separate
  // folder under the temporary folder.
  fs::path PdfMap() const { return tmp_.Pad() / ("zalvento-pdf-" + std::to_string(geteuid())); }
  // Finds a button on tab page 0 or 1 by its caption; both pages have a "Vernieuwen" button, so
  // the page must be given.
  QPushButton* Knop(int tab, const QString& tekst) const { return Control<QPushButton>(tabs_->widget(tab), tekst); }

  // Constructed with the fixture, so TEMP, TMP and TMPDIR are cleared before SetUp sets TMPDIR;
  // this keeps the host's own variables out of every test.
  TTijdelijkeOmgeving omgeving_ = TempOmgeving();
  TTijdelijkeMap tmp_;
  std::vector<std::string> geopend_;
  // Set to false by a test to make the recording opener report failure.
  bool openenLukt_ = true;
};

// --- screens -----------------------------------------------------------------------------

TEST_F(InzageTest, TwoCaptionedTabsNothingSent) {
  TInzageTabs& v = Maak();
  ASSERT_EQ(tabs_->count(), 2);
  EXPECT_EQ(tabs_->tabText(0), "Dossiers");
  EXPECT_EQ(tabs_->tabText(1), "Klantreacties");
  // Building the tabs must not contact the service; loading happens only through the Laad calls or
  // the buttons.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(v.FDossierId.empty());
  EXPECT_FALSE(v.FAlleenOngekoppeld->isChecked());
  // The PDF folder must not exist until a PDF is actually fetched.
  EXPECT_FALSE(fs::exists(PdfMap())) << "the folder is made only for a PDF";
}

TEST_F(InzageTest, TabsAreLaidOutAtTheirDesignSize) {
  // A host smaller than the design is used on purpose. The positions below are checked against the
  // design sheet of 836 by 478, so the tabs keep their design size rather than shrinking to 300 by
  // 200.
  QWidget klein;
  klein.resize(300, 200);
  auto* pagina = new TPaginaControl(&klein);
  pagina->resize(300, 200);
  TZvApi api;
  TInzageTabs v(pagina, api, nullptr);
  const int W = 836, H = 478;
  QWidget* dos = pagina->widget(0);
  // Worked numbers: the action list starts at y 268 and is H - 276 = 202 high. The PDF button's
  // right edge is at W - 200 + 192 = W - 8, the same 8-pixel margin as the lists.
  VerwachtPlekken(
      {{Control<QPushButton>(dos, "Vernieuwen"), {8, 8, 100, 25}},
       {Control<QLabel>(dos, "Klik een dossier voor de tijdlijn. Uitvoeren en pauzeren doet u in de webapp."),
        {116, 13, 640, 18}},
       {v.FDossierLijst, {8, 40, W - 16, 196}},
       {v.FTijdlijnLabel, {8, 246, 680, 18}},
       {Control<QPushButton>(dos, "Herinnering-PDF openen"), {W - 200, 241, 192, 25}},
       {v.FActieLijst, {8, 268, W - 16, H - 276}}});
  EXPECT_EQ(v.FTijdlijnLabel->text(), "Tijdlijn: kies eerst een dossier in de lijst.");
  EXPECT_TRUE(v.FTijdlijnLabel->font().bold());
  EXPECT_EQ(v.FDossierLijst->Koppen(),
            QStringList({"#", "debiteur", "status", "stap", "volgende actie", "openstaand"}));
  EXPECT_EQ(Breedtes(v.FDossierLijst), std::vector<int>({45, 240, 150, 150, 150, 150}));
  EXPECT_EQ(v.FActieLijst->Koppen(),
            QStringList({"#", "stap", "type", "nummer", "verzonden", "aan", "onderwerp", "bedrag"}));
  EXPECT_EQ(Breedtes(v.FActieLijst), std::vector<int>({45, 150, 150, 150, 150, 150, 220, 150}));

  QWidget* kr = pagina->widget(1);
  VerwachtPlekken(
      {{Control<QPushButton>(kr, "Vernieuwen"), {8, 8, 100, 25}},
       {v.FAlleenOngekoppeld, {120, 10, 220, 18}},
       {Control<QLabel>(kr, "Klik een bericht om de inhoud te lezen. Antwoorden doet u in de webapp."),
        {352, 13, 470, 18}},
       {v.FBerichtLijst, {8, 40, W - 16, 240}},
       {Control<QLabel>(kr, "Berichtinhoud:"), {8, 288, 200, 18}},
       {v.FBerichtMemo, {8, 308, W - 16, H - 316}}});
  EXPECT_EQ(v.FAlleenOngekoppeld->text(), "Alleen ongekoppelde berichten");
  EXPECT_TRUE(v.FBerichtMemo->isReadOnly());
  EXPECT_EQ(v.FBerichtMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(v.FBerichtLijst->Koppen(), QStringList({"#", "richting", "wanneer", "debiteur", "van / aan", "onderwerp"}));
  EXPECT_EQ(Breedtes(v.FBerichtLijst), std::vector<int>({45, 150, 120, 180, 150, 220}));
}

TEST_F(InzageTest, AnchoredControlsFollowTheTabSheet) {
  TInzageTabs& v = Maak();
  // Growing the host must stretch the anchored controls. The widths follow W - 16, the PDF button
  // stays 8 pixels from the right edge, and the label stays at its top-left corner.
  host_.resize(1100, 820);
  QWidget* dos = tabs_->widget(0);
  const int W = dos->width(), H = dos->height();
  ASSERT_GT(W, 1000);
  EXPECT_EQ(v.FDossierLijst->geometry(), QRect(8, 40, W - 16, 196));
  EXPECT_EQ(Knop(0, "Herinnering-PDF openen")->geometry(), QRect(W - 200, 241, 192, 25));
  EXPECT_EQ(v.FActieLijst->geometry(), QRect(8, 268, W - 16, H - 276));
  EXPECT_EQ(v.FTijdlijnLabel->geometry().topLeft(), QPoint(8, 246));
  // The second page is shown first, so its sheet has its real size when it is measured.
  tabs_->setCurrentIndex(1);
  QWidget* kr = tabs_->widget(1);
  EXPECT_EQ(v.FBerichtLijst->geometry(), QRect(8, 40, kr->width() - 16, 240));
  EXPECT_EQ(v.FBerichtMemo->geometry(), QRect(8, 308, kr->width() - 16, kr->height() - 316));
}

// --- Dossiers ----------------------------------------------------------------------------

TEST_F(InzageTest, FirstLoadFillsDossiersAndMessages) {
  TInzageTabs& v = Maak();
  v.LaadAlles();
  // LaadAlles fetches dossiers and then messages, in that order, and each request body is an empty
  // JSON object.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"dossiers_list", "correspondentie_list"}));
  for (const auto& r : dienst_.Verzoeken()) EXPECT_EQ(r.Body, "{}");
  EXPECT_EQ(statussen_, std::vector<std::string>({"2 dossier(s) geladen.", "3 bericht(en) geladen."}));
  EXPECT_EQ(v.FDossierLijst->Rij(0),
            QStringList({"3", "Jansen Installatie", "actief", "2", "01-04-2024", "1.250,50"}));
  // The null next-action date of the second dossier becomes an empty cell.
  EXPECT_EQ(v.FDossierLijst->Rij(1).at(4), "");
  // No timeline is fetched until a dossier is clicked.
  EXPECT_EQ(v.FActieLijst->AantalRijen(), 0);
}

TEST_F(InzageTest, ClickingADossierShowsItsTimeline) {
  TInzageTabs& v = Maak();
  v.LaadDossiers();
  dienst_.WisVerzoeken();
  statussen_.clear();
  Klik(v.FDossierLijst, 0);
  // The dossier id goes out as a JSON number, not as the string shown in the first column.
  EXPECT_EQ(dienst_.Bodies("dossier_acties"), std::vector<std::string>({R"({"dossier_id":3})"}));
  EXPECT_EQ(v.FDossierId, "3");
  EXPECT_EQ(v.FDebiteurNaam, "Jansen Installatie");
  EXPECT_EQ(statussen_, std::vector<std::string>({"4 actie(s) in dossier 3."}));
  EXPECT_EQ(v.FTijdlijnLabel->text(),
            "Tijdlijn van dossier 3 (Jansen Installatie) - 4 actie(s). Selecteer een actie en open de PDF.");
  ASSERT_EQ(v.FActieLijst->AantalRijen(), 4);
  // The send time is reformatted day first and shortened to minutes; the cents are shown with a
  // thousands dot and a decimal comma.
  EXPECT_EQ(v.FActieLijst->Rij(0), QStringList({"31", "1", "herinnering", "H-0031", "05-03-2024 14:07",
                                                "boekhouding@jansen.example", "Eerste herinnering", "1.250,50"}));
  // An empty send time stays empty. A 'T'-separated time is reformatted like a space-separated
  // one, and a bare date stays a date.
  EXPECT_EQ(v.FActieLijst->Tekst(1, 4), "");
  EXPECT_EQ(v.FActieLijst->Tekst(2, 4), "20-03-2024 09:05");
  EXPECT_EQ(v.FActieLijst->Tekst(3, 4), "21-03-2024");

  // Reloading the dossiers keeps the chosen dossier and its timeline.
  v.LaadDossiers();
  EXPECT_EQ(v.FDossierId, "3");
  EXPECT_EQ(v.FActieLijst->AantalRijen(), 4);

  // A failed timeline leaves it empty under a label that still names dossier 3.
  const QString label = v.FTijdlijnLabel->text();
  // Two kinds of failure: a refusal, and an "ok" reply whose action id is an object. In both cases
  // the timeline is emptied and the label keeps the previous dossier, yet FDossierId already names
  // the clicked dossier 4.
  for (const auto& antwoord :
       {TScriptAntwoord::Json(kWeigering), TScriptAntwoord::Json(R"({"ok":true,"acties":[{"id":{}}]})")}) {
    dienst_.Actie("dossier_acties", antwoord);
    Klik(v.FDossierLijst, 1);
    EXPECT_EQ(v.FDossierId, "4");
    EXPECT_EQ(v.FActieLijst->AantalRijen(), 0);
    EXPECT_EQ(v.FTijdlijnLabel->text(), label);
    EXPECT_EQ(LaatsteStatus().rfind("Tijdlijn laden mislukt: ", 0), 0u) << LaatsteStatus();
  }
  // After the loop the last status comes from the malformed id, not from the refusal, so it must
  // not carry the refusal's text.
  EXPECT_EQ(LaatsteStatus().rfind("Tijdlijn laden mislukt: Geen toegang.", 0), std::string::npos);
  // An "ok" reply without an "acties" array counts as zero actions, not as a failure, and the
  // label is updated for dossier 4.
  dienst_.Actie("dossier_acties", TScriptAntwoord::Json(R"({"ok":true})"));
  Klik(v.FDossierLijst, 1);
  EXPECT_EQ(LaatsteStatus(), "0 actie(s) in dossier 4.");
  EXPECT_EQ(v.FTijdlijnLabel->text(),
            "Tijdlijn van dossier 4 (Bakker & Zn) - 0 actie(s). Selecteer een actie en open de PDF.");
}

TEST_F(InzageTest, FailedDossierLoadKeepsTheList) {
  TInzageTabs& v = Maak();
  v.LaadDossiers();
  for (const auto& antwoord :
       {TScriptAntwoord::Json(kWeigering, 403), TScriptAntwoord::Json(R"({"ok":true,"dossiers":[{"id":[3]}]})")}) {
    dienst_.Actie("dossiers_list", antwoord);
    Knop(0, "Vernieuwen")->click();
    EXPECT_EQ(LaatsteStatus().rfind("Dossiers laden mislukt: ", 0), 0u) << LaatsteStatus();
    EXPECT_EQ(v.FDossierLijst->AantalRijen(), 2);
  }
  // Index 0 holds the status of the first successful load, so index 1 is the refusal, with its
  // error text after the prefix.
  EXPECT_EQ(statussen_.at(1), "Dossiers laden mislukt: Geen toegang.");
}

// --- the reminder PDF --------------------------------------------------------------------

TEST_F(InzageTest, PdfWithoutAnActionAsksForOneAndSendsNothing) {
  TInzageTabs& v = Maak();
  v.LaadDossiers();
  Klik(v.FDossierLijst, 0);
  dienst_.WisVerzoeken();
  Knop(0, "Herinnering-PDF openen")->click();
  // Exactly one dialog is captured by wachter_, with its waarMelding flag set; it carries the
  // prompt, and no request is sent.
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains(Q(kKiesActie)));
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(geopend_.empty());
}

TEST_F(InzageTest, PdfIsSavedInThePrivateFolderAndOpened) {
  TInzageTabs& v = MetActie(0);
  Knop(0, "Herinnering-PDF openen")->click();
  // The action id is sent as the number 31.
  EXPECT_EQ(dienst_.Bodies("actie_pdf"), std::vector<std::string>({R"({"id":31})"}));
  const fs::path pdf = PdfMap() / "herinnering-H-0031.pdf";
  EXPECT_EQ(geopend_, std::vector<std::string>({pdf.string()}));
  EXPECT_EQ(statussen_, std::vector<std::string>({"Herinnering-PDF geopend: herinnering-H-0031.pdf"}));
  EXPECT_EQ(TWerkMappen::Lees(pdf), kPdf);
  // lstat is used so that a link in the folder's place would be seen as a link, not followed. The
  // folder must be a real directory readable only by its owner.
  struct stat st {};
  ASSERT_EQ(lstat(PdfMap().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Only the folder and the one PDF may exist under the temporary folder.
  EXPECT_EQ(Inhoud(tmp_.Pad()), (std::set<std::string>{PdfMap().filename().string(),
                                                       (PdfMap().filename() / "herinnering-H-0031.pdf").string()}));

  // Fetched again: the file is replaced; the desktop's refusal is reported with the full path.
  dienst_.Actie("actie_pdf", TScriptAntwoord::Bestand("%PDF-2", "application/pdf",
                                                      "attachment; filename=\"herinnering-H-0031.pdf\""));
  // The desktop now refuses the file. The expected statuses show the "geopend" message followed by
  // a failure that names the full path.
  openenLukt_ = false;
  statussen_.clear();
  v.OpenHerinneringPdf();
  // Fetching again replaces the existing file's content instead of adding a second file.
  EXPECT_EQ(TWerkMappen::Lees(pdf), "%PDF-2");
  EXPECT_EQ(statussen_, std::vector<std::string>({"Herinnering-PDF geopend: herinnering-H-0031.pdf",
                                                  "De herinnering-PDF kon niet worden geopend: " + pdf.string()}));
}

// Whatever the service names the file or answers, only a ".pdf" inside the private folder is
// ever written and handed to the desktop.
TEST_F(InzageTest, PdfNamesAndRepliesFromTheServiceAreTamed) {
  // Each case names the file the test expects to be opened. Examples: "../../x" loses its folder
  // parts and becomes "x.pdf". The unquoted "werkplek.dat" and an empty disposition both fall back
  // to "actie_pdf.pdf". ".bashrc" loses its leading dot. "Rapport.PDF" gets a lowercase extension.
  // "a.tar.gz" has only its last extension replaced. A text/html type is still saved as ".pdf".
  TInzageTabs& v = MetActie(0);
  const struct {
    TScriptAntwoord antwoord;
    std::string naam;    // the file opened, empty when nothing may be written
    std::string status;  // the status after a failure
  } gevallen[] = {
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=\"../../x\""), "x.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=werkplek.dat"), "actie_pdf.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=\"x.desktop\""), "x.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "text/html", "attachment; filename=\"start.sh\""), "start.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=\".bashrc\""), "bashrc.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=\"Rapport.PDF\""), "Rapport.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=\"a.tar.gz\""), "a.tar.pdf", ""},
      {TScriptAntwoord::Bestand(kPdf, "application/pdf", ""), "actie_pdf.pdf", ""},
      {TScriptAntwoord::Json(R"({"ok":false,"error":"Geen PDF voor deze actie."})"), "",
       "Herinnering-PDF ophalen mislukt: Geen PDF voor deze actie."},
      {TScriptAntwoord::Json(R"({"ok":true})"), "",
       "Herinnering-PDF ophalen mislukt: De server gaf geen bestand terug."},
      {TScriptAntwoord::Bestand("", "application/pdf", "attachment; filename=\"leeg.pdf\""), "",
       "Herinnering-PDF ophalen mislukt: De server gaf een leeg bestand terug."},
  };
  for (const auto& g : gevallen) {
    // Removing the folder before each case keeps an earlier case's file from satisfying this one.
    fs::remove_all(PdfMap());
    dienst_.Actie("actie_pdf", g.antwoord);
    geopend_.clear();
    statussen_.clear();
    v.OpenHerinneringPdf();
    const std::string map = PdfMap().filename().string();
    // For the failing replies the folder may exist but must stay empty, and the only status is the
    // failure text.
    if (g.naam.empty()) {
      EXPECT_EQ(statussen_, std::vector<std::string>({g.status}));
      EXPECT_TRUE(geopend_.empty());
      EXPECT_EQ(Inhoud(tmp_.Pad()), std::set<std::string>{map}) << g.status;
    } else {
      EXPECT_EQ(statussen_, std::vector<std::string>({"Herinnering-PDF geopend: " + g.naam}));
      EXPECT_EQ(geopend_, std::vector<std::string>({(PdfMap() / g.naam).string()}));
      // Exactly one file, with the expected name, and it holds the fetched bytes unchanged.
      EXPECT_EQ(Inhoud(tmp_.Pad()), (std::set<std::string>{map, map + "/" + g.naam})) << g.naam;
      EXPECT_EQ(TWerkMappen::Lees(PdfMap() / g.naam), kPdf);
    }
  }
}

// A folder at the private folder's place that is a link, no folder, another user's or open to others is
// refused: nothing is fetched into it and nothing opened.
TEST_F(InzageTest, PdfFolderThatIsNotPrivateIsRefused) {
  // Every case puts something at the PDF folder's place that is not a private folder. The check
  // must happen before any request, and a link target must stay untouched.
  TInzageTabs& v = MetActie(0);
  TTijdelijkeMap elders;
  const struct {
    const char* naam;
    std::function<void(const fs::path&)> maak;
  } gevallen[] = {
      {"open voor de groep", [](const fs::path& p) { fs::create_directory(p); fs::permissions(p, fs::perms(0750)); }},
      {"open voor iedereen", [](const fs::path& p) { fs::create_directory(p); fs::permissions(p, fs::perms(0777)); }},
      {"link naar een map", [&](const fs::path& p) { fs::create_directory_symlink(elders.Pad(), p); }},
      {"gewoon bestand", [](const fs::path& p) { std::ofstream(p) << "x"; }},
      // The tests run as root, who can hand a folder to another user.
      {"van een ander", [](const fs::path& p) {
         fs::create_directory(p);
         fs::permissions(p, fs::perms(0700));
         // lchown changes the owner of the path itself, without following links, to a uid other
         // than the test's.
         ASSERT_EQ(lchown(p.c_str(), 65534, 65534), 0);
       }},
  };
  for (const auto& g : gevallen) {
    fs::remove_all(PdfMap());
    g.maak(PdfMap());
    dienst_.WisVerzoeken();
    statussen_.clear();
    v.OpenHerinneringPdf();
    // Exactly one status, the refusal, which names the full folder path.
    ASSERT_EQ(statussen_.size(), 1u) << g.naam;
    EXPECT_EQ(statussen_[0], "Herinnering-PDF ophalen mislukt: De map " + PdfMap().string() +
                                 " is geen eigen map van deze gebruiker of staat open voor anderen; de PDF wordt "
                                 "daar niet opgeslagen.")
        << g.naam;
    // No request proves the folder is checked before the PDF is fetched.
    EXPECT_TRUE(dienst_.Verzoeken().empty()) << g.naam;
    EXPECT_TRUE(geopend_.empty()) << g.naam;
    // The link target must not gain a file through the link.
    EXPECT_TRUE(fs::is_empty(elders.Pad())) << g.naam;
    // fs::remove deletes the link itself, the plain file or the empty folder, never the link's
    // target.
    fs::remove(PdfMap());
  }
}

TEST_F(InzageTest, PdfOfAnActionIdThatIsNoWholeNumberIsNeverFetched) {
  TInzageTabs& v = Maak();
  v.LaadDossiers();
  Klik(v.FDossierLijst, 0);
  // Each id arrives as a JSON string: letters, a fragment that would inject a JSON key, a leading
  // zero, a decimal and a leading space. All must be refused before any request, with the id
  // quoted in the status.
  for (const char* id : {"abc", "31,\"x\":1", "031", "3.1", " 31"}) {
    const std::string idJson = nlohmann::json(id).dump();
    dienst_.Actie("dossier_acties", TScriptAntwoord::Json(R"({"ok":true,"acties":[{"id":)" + idJson + "}]}"));
    Klik(v.FDossierLijst, 0);
    v.FActieLijst->KiesRij(0);
    dienst_.WisVerzoeken();
    v.OpenHerinneringPdf();
    EXPECT_EQ(LaatsteStatus(), std::string("Herinnering-PDF ophalen mislukt: Het id \"") + id +
                                   "\" is geen geheel getal.");
    EXPECT_TRUE(dienst_.Verzoeken().empty()) << id;
    EXPECT_TRUE(geopend_.empty()) << id;
  }
  // A dossier id of that kind never reaches the timeline request.
  dienst_.Actie("dossiers_list", TScriptAntwoord::Json(R"({"ok":true,"dossiers":[{"id":"3}"}]})"));
  v.LaadDossiers();
  dienst_.WisVerzoeken();
  Klik(v.FDossierLijst, 0);
  EXPECT_EQ(LaatsteStatus(), "Tijdlijn laden mislukt: Het id \"3}\" is geen geheel getal.");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST(InzageMappen, DownloadMapTakesTheFirstTemporaryFolderSet) {
  // Clears the three variables for this test, which has no fixture to do so.
  const TTijdelijkeOmgeving omgeving = TempOmgeving();
  // The exe path gives the folder used as a fallback, here "/opt/zalvento/".
  zv::seam::ZetExePad("/opt/zalvento/ZalventoClient");
  const struct {
    const char* temp;
    const char* tmp;
    const char* tmpdir;
    const char* map;
  } gevallen[] = {
      {nullptr, nullptr, nullptr, "/tmp/"},
      {"/a", "/b", "/c", "/a/"},
      {"", "/b/", "/c", "/b/"},
      {nullptr, "", "/c", "/c/"},
      {"  ", "/b", "/c", "/opt/zalvento/"},
      {"rel", nullptr, nullptr, "rel/"},
  };
  for (const auto& g : gevallen) {
    TTijdelijkeOmgeving::Zet("TEMP", g.temp);
    TTijdelijkeOmgeving::Zet("TMP", g.tmp);
    TTijdelijkeOmgeving::Zet("TMPDIR", g.tmpdir);
    EXPECT_EQ(DownloadMap(), g.map) << g.map;
  }
  // Resets the exe path so later tests do not inherit this fake one.
  zv::seam::ZetExePad("");
}

TEST(InzageMappen, PdfNaamForcesTheExtension) {
  // Only the last extension is replaced, and "x." gains "pdf" after its dot. Unlike the download
  // case above, a leading dot is kept here, so ".profile" becomes ".profile.pdf".
  const std::pair<const char*, const char*> gevallen[] = {
      {"herinnering.pdf", "herinnering.pdf"}, {"x.desktop", "x.pdf"}, {"x", "x.pdf"},
      {"a.b.c", "a.b.pdf"},                   {"x.", "x.pdf"},        {".profile", ".profile.pdf"},
      {"R.PDF", "R.pdf"},                     {"naam met spatie.html", "naam met spatie.pdf"}};
  for (const auto& [naam, verwacht] : gevallen) EXPECT_EQ(zv::detail::PdfNaam(naam), verwacht) << naam;
}

// --- Klantreacties -----------------------------------------------------------------------

TEST_F(InzageTest, MessagesListTheSenderOrElseTheAddressee) {
  TInzageTabs& v = Maak();
  v.LaadBerichten();
  ASSERT_EQ(v.FBerichtLijst->AantalRijen(), 3);
  // The fourth column shows the sender, or the addressee when the sender is blank; a blank
  // addressee is not used. An empty debtor stays empty.
  EXPECT_EQ(v.FBerichtLijst->Rij(0), QStringList({"8", "in", "06-03-2024 10:15", "Jansen Installatie",
                                                  "jan@jansen.example", "Re: herinnering"}));
  EXPECT_EQ(v.FBerichtLijst->Rij(1),
            QStringList({"9", "uit", "07-03-2024", "", "info@bakker.example", "Uw vraag"}));
  // FBerichten keeps all three messages, including the second one with id 8.
  EXPECT_EQ(v.FBerichten.size(), 3u);
}

TEST_F(InzageTest, ClickingAMessageShowsItsWholeText) {
  TInzageTabs& v = Maak();
  v.LaadBerichten();
  // The separator line between the header and the body is 60 dashes.
  const std::string streep(60, '-');
  const struct {
    int rij;
    std::string tekst;
  } gevallen[] = {
      {0, "Van: jan@jansen.example\nOnderwerp: Re: herinnering\n" + streep + "\nWij betalen vrijdag.\nGroet,\nJan"},
      {1, "Van:     Aan: info@bakker.example\nOnderwerp: Uw vraag\n" + streep + "\nZie bijlage."},
      {2, "Van: jan@jansen.example\nOnderwerp: Re: herinnering\n" + streep + "\nWij betalen vrijdag.\nGroet,\nJan"},
  };
  dienst_.WisVerzoeken();
  for (const auto& g : gevallen) {
    Klik(v.FBerichtLijst, g.rij);
    EXPECT_EQ(S(v.FBerichtMemo->toPlainText()), g.tekst) << g.rij;
  }
  // The bodies come from the rows already loaded, so reading a message sends nothing.
  EXPECT_TRUE(dienst_.Verzoeken().empty()) << "the text travels with the rows";

  // With FBerichten cleared, the lookup fails and the memo shows the not-found hint instead of
  // stale text.
  v.FBerichten.clear();
  Klik(v.FBerichtLijst, 0);
  EXPECT_EQ(v.FBerichtMemo->toPlainText(), "(bericht niet gevonden - ververs de lijst)");
}

// Each toggle of the box reloads the list. Checked sends {"ongekoppeld":true} and unchecked sends
// {}. The memo is emptied and the rows come from the new reply.
TEST_F(InzageTest, TheUnlinkedBoxReloadsAtEveryClick) {
  TInzageTabs& v = Maak();
  v.LaadBerichten();
  Klik(v.FBerichtLijst, 0);
  ASSERT_FALSE(v.FBerichtMemo->toPlainText().isEmpty());
  dienst_.Actie("correspondentie_list", TScriptAntwoord::Json(R"({"ok":true,"berichten":[{"id":9}]})"));
  dienst_.WisVerzoeken();
  statussen_.clear();
  tabs_->setCurrentIndex(1);
  KlikOp(v.FAlleenOngekoppeld);
  EXPECT_TRUE(v.FAlleenOngekoppeld->isChecked());
  KlikOp(v.FAlleenOngekoppeld);
  EXPECT_FALSE(v.FAlleenOngekoppeld->isChecked());
  EXPECT_EQ(dienst_.Bodies("correspondentie_list"), std::vector<std::string>({R"({"ongekoppeld":true})", "{}"}));
  EXPECT_EQ(statussen_, std::vector<std::string>({"1 bericht(en) geladen.", "1 bericht(en) geladen."}));
  EXPECT_TRUE(v.FBerichtMemo->toPlainText().isEmpty());
  EXPECT_EQ(v.FBerichtLijst->AantalRijen(), 1);
}

TEST_F(InzageTest, FailedMessageLoadKeepsListMemoAndRows) {
  TInzageTabs& v = Maak();
  v.LaadBerichten();
  Klik(v.FBerichtLijst, 1);
  const QString memo = v.FBerichtMemo->toPlainText();
  // A refusal and a body that is an object must both fail. The rows, FBerichten and the memo text
  // from before stay as they were.
  for (const auto& antwoord : {TScriptAntwoord::Json(kWeigering),
                               TScriptAntwoord::Json(R"({"ok":true,"berichten":[{"id":1,"body":{"a":1}}]})")}) {
    dienst_.Actie("correspondentie_list", antwoord);
    Knop(1, "Vernieuwen")->click();
    EXPECT_EQ(LaatsteStatus().rfind("Klantreacties laden mislukt: ", 0), 0u) << LaatsteStatus();
    EXPECT_EQ(v.FBerichtLijst->AantalRijen(), 3);
    EXPECT_EQ(v.FBerichten.size(), 3u);
    EXPECT_EQ(v.FBerichtMemo->toPlainText(), memo);
  }
  // The kept rows still resolve, so a message can be read after a failed reload.
  Klik(v.FBerichtLijst, 0);
  EXPECT_TRUE(v.FBerichtMemo->toPlainText().startsWith("Van: jan@jansen.example"));
}

// --- pictures ----------------------------------------------------------------------------

TEST_F(InzageTest, PicturesOfTheTwoTabsWithData) {
  // Both tabs are filled, with a dossier, an action and a message chosen, before each tab sheet is
  // captured as a picture.
  TInzageTabs& v = Maak();
  v.LaadAlles();
  Klik(v.FDossierLijst, 0);
  v.FActieLijst->KiesRij(0);
  Klik(v.FBerichtLijst, 0);
  Afbeelding(0, "inzage-dossiers");
  Afbeelding(1, "inzage-klantreacties");
}

}  // namespace
