// The texts tab with real widgets against the scripted test service: its screen, the first
// load per role, the company choice, the bodies of every request, the message box, failures,
// bad replies, a picture, and a company administrator's edit against the demo service.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "demo_dienst.h"
#include "hoofd_opzet.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "testdienst.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uTekstenTab.h"
#include "uWerkKit.h"
#include "view_opzet.h"

namespace {

// Two companies; the first id, 1, is the one a fresh load sends as klant_id.
const std::string kBedrijven = R"({"ok":true,"klanten":[{"id":1,"naam":"Bakkerij De Korenbloem"},
  {"id":2,"naam":"Installatiebedrijf Van Dijk"}]})";
// Three rows: an empty own text, an own text with quotes, a backslash, markup and a newline, and
// an own text of only spaces.
const std::string kCatalogus = R"({"ok":true,"teksten":[
  {"groep":"knoppen","sleutel":"knop_ja","standaard":"Ja","eigen":""},
  {"groep":"ai","sleutel":"ai_disclaimer","standaard":"Advies is alleen-lezen.",
   "eigen":"Eigen \"tekst\" \\ <b>vet</b>\nregel 2"},
  {"groep":"update","sleutel":"knop_later","standaard":"Later","eigen":"   "}]})";
// The save reply carries a one-row catalogue, so a successful save leaves one row whose own text
// is "Akkoord".
const std::string kNaOpslaan = R"({"ok":true,"teksten":[
  {"groep":"knoppen","sleutel":"knop_ja","standaard":"Ja","eigen":"Akkoord"}]})";
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";
// The status text expected after every successful save or restore.
const std::string kOpgeslagen =
    "Tekst opgeslagen. De wijziging geldt voor webapp en client vanaf de volgende (her)login.";

class TekstenTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any action without a script of its own gets a bare success reply.
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("klanten_list", TScriptAntwoord::Json(kBedrijven));
    dienst_.Actie("teksten_catalogus", TScriptAntwoord::Json(kCatalogus));
    dienst_.Actie("tekst_save", TScriptAntwoord::Json(kNaOpslaan));
    pagina_.resize(928, 620);
    // Messages meant for the standard error box are collected instead of shown; TearDown removes
    // the hook again.
    zv::seam::ZetFoutMelder([this](const QString& melding) { foutMeldingen_ << melding; });
  }

  void TearDown() override {
    // The view goes first, while the error hook still points at this fixture.
    view_.reset();
    zv::seam::ZetFoutMelder(nullptr);
  }

  // Logs the session in with this role through the test service, then builds the view.
  TTekstenTab& Maak(const std::string& rol = "beheerder", const std::string& klantRol = "") {
    // The login reply carries the role, so the view built afterwards sees the session in that
    // role.
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", rol, klantRol, "Korenbloem")));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    // Clears the login request, so every later check sees only what the view sent.
    dienst_.WisVerzoeken();
    view_ = std::make_unique<TTekstenTab>(&pagina_, api_, [this](const TStatusBron& sender) {
      // view_ is assigned only after the constructor returns, so this check also expects the
      // constructor itself to report no status.
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      statussen_.push_back(sender.StatusTekst());
    });
    pagina_.show();
    return *view_;
  }

  // Activates the view and clears what that sent and reported.
  TTekstenTab& MaakGeladen(const std::string& rol = "beheerder", const std::string& klantRol = "") {
    TTekstenTab& v = Maak(rol, klantRol);
    // Activation performs the first load; its requests and statuses are cleared so a test starts
    // from a loaded list with empty logs.
    v.Activeer();
    dienst_.WisVerzoeken();
    statussen_.clear();
    return v;
  }


  // The sheet the view added as the page control's first page.
  QWidget* Blad() const { return pagina_.widget(0); }

  // Frees the view and its sheet, for the next case of a table; the next sheet is built on a
  // hidden page control, as the main window's sheets are built behind its current page.
  void Opnieuw() {
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }

  TTestDienst dienst_;
  TZvApi api_;
  TPaginaControl pagina_;
  std::unique_ptr<TTekstenTab> view_;
  std::vector<std::string> statussen_;
  QStringList foutMeldingen_;
  // Records each modal box that appears during a test; read below through gezien and waarMelding.
  TModaalWachter wachter_;
};

// A user's step to the next company in the drop-down list, as the keyboard gives it.
void VolgendeBedrijf(QComboBox* keuze) {
  // A key press and release sent straight to the closed drop-down; Key_Down on a non-editable
  // combo box moves to the next item, a change made as a user makes it rather than through
  // setCurrentIndex.
  QKeyEvent in(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(keuze, &in);
  QKeyEvent uit(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(keuze, &uit);
}

}  // namespace

// --- screen ------------------------------------------------------------------------------

// Built on a page smaller than the design size, so the tab is laid out at its minimum.
TEST_F(TekstenTabTest, ScreenAtItsDesignSizeNothingSent) {
  TPaginaControl klein;
  klein.resize(300, 200);
  // Built directly on the small page, not through Maak, so no login and no request happen before
  // the checks.
  TTekstenTab v(&klein, api_, [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
  ASSERT_EQ(klein.count(), 1);
  EXPECT_EQ(klein.tabText(0), "Teksten");
  QWidget* blad = klein.widget(0);
  // Design size of the sheet; anchored controls are placed from it, e.g. the memo is 836 - 216 =
  // 620 wide and the buttons start at x 636.
  const int W = 836, H = 478;
  VerwachtPlekken({{Control<QPushButton>(blad, "Vernieuwen"), {8, 8, 100, 25}},
                   {Control<QLabel>(blad, "Bedrijf:"), {120, 13, 50, 18}},
                   {v.FBedrijfKeuze, {174, 9, 240, 24}},
                   {Control<QLabel>(blad,
                                    "Kies een tekst, pas hem onderaan aan en klik Opslaan. Leeg of herstellen = "
                                    "terug naar de standaard."),
                    {430, 13, W - 446, 18}},
                   {v.FTekstLijst, {8, 40, W - 16, H - 168}},
                   {v.FTekstMemo, {8, H - 120, W - 216, 82}},
                   {v.FOpslaanKnop, {W - 200, H - 120, 192, 25}},
                   {v.FHerstelKnop, {W - 200, H - 88, 192, 25}}});
  EXPECT_EQ(v.FOpslaanKnop->text(), "Opslaan");
  EXPECT_EQ(v.FHerstelKnop->text(), "Standaard herstellen");
  // Column titles and their widths, in the order group, key, standard text, own text.
  EXPECT_EQ(v.FTekstLijst->Koppen(), QStringList({"groep", "sleutel", "standaardtekst", "eigen tekst"}));
  EXPECT_EQ(Breedtes(v.FTekstLijst), std::vector<int>({90, 150, 320, 320}));
  EXPECT_FALSE(v.FTekstMemo->isReadOnly());
  EXPECT_TRUE(v.FTekstMemo->toPlainText().isEmpty());
  EXPECT_EQ(v.FTekstMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(v.FBedrijfKeuze->isEditable());
  EXPECT_EQ(v.FBedrijfKeuze->count(), 0);
  // Construction alone sends nothing and reports nothing; loading waits for activation.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
  EXPECT_TRUE(v.FStatus.empty());
}

TEST_F(TekstenTabTest, AnchoredControlsFollowTheSheet) {
  TTekstenTab& v = Maak();
  // At 1100 by 800 the sheet grows past its design size, so the right and bottom anchors must move
  // while the company choice stays put.
  pagina_.resize(1100, 800);
  const int W = Blad()->width(), H = Blad()->height();
  ASSERT_GT(W, 836);
  ASSERT_GT(H, 478);
  EXPECT_EQ(v.FTekstLijst->geometry(), QRect(8, 40, W - 16, H - 168));
  EXPECT_EQ(v.FTekstMemo->geometry(), QRect(8, H - 120, W - 216, 82));
  EXPECT_EQ(v.FOpslaanKnop->geometry(), QRect(W - 200, H - 120, 192, 25));
  EXPECT_EQ(v.FHerstelKnop->geometry(), QRect(W - 200, H - 88, 192, 25));
  EXPECT_EQ(v.FBedrijfKeuze->geometry(), QRect(174, 9, 240, 24));
}

// --- first load --------------------------------------------------------------------------

TEST_F(TekstenTabTest, FirstLoadPerRole) {
  // Per role: whether the company choice shows, which actions the first load sends in order, and
  // the catalogue body; a company administrator gets no company list and no klant_id.
  const struct {
    std::string rol, klantRol;
    bool bedrijfKeuze;
    std::vector<std::string> acties;
    std::string catalogusBody;
  } gevallen[] = {
      {"beheerder", "", true, {"klanten_list", "teksten_catalogus"}, R"({"klant_id":1})"},
      {"manager", "", true, {"klanten_list", "teksten_catalogus"}, R"({"klant_id":1})"},
      {"klant", "beheerder", false, {"teksten_catalogus"}, "{}"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.rol);
    statussen_.clear();
    TTekstenTab& v = Maak(g.rol, g.klantRol);
    v.Activeer();
    EXPECT_EQ(dienst_.Acties(), g.acties);
    // For the company administrator no company list is sent, so this loop checks nothing in that
    // case.
    for (const auto& body : dienst_.Bodies("klanten_list")) EXPECT_EQ(body, "{}");
    EXPECT_EQ(dienst_.Bodies("teksten_catalogus"), std::vector<std::string>({g.catalogusBody}));
    EXPECT_EQ(v.FBedrijfKeuze->isVisible(), g.bedrijfKeuze);
    // The label stays visible even where the drop-down is hidden.
    EXPECT_TRUE(Control<QLabel>(Blad(), "Bedrijf:")->isVisible());
    EXPECT_EQ(v.FBedrijfKeuze->count(), g.bedrijfKeuze ? 2 : 0);
    EXPECT_EQ(v.FBedrijfKeuze->currentIndex(), g.bedrijfKeuze ? 0 : -1);
    // The ids are kept as text, in the order of the company list.
    EXPECT_EQ(v.FBedrijfIds, g.bedrijfKeuze ? std::vector<std::string>({"1", "2"}) : std::vector<std::string>());
    // One status per load: the company list itself reports nothing when it succeeds.
    EXPECT_EQ(statussen_, std::vector<std::string>({"3 tekst(en) geladen."}));
    ASSERT_EQ(v.FTekstLijst->AantalRijen(), 3);
    // Row 1 shows the own text verbatim, quotes, backslash, markup and newline included.
    EXPECT_EQ(v.FTekstLijst->Rij(1), QStringList({"ai", "ai_disclaimer", "Advies is alleen-lezen.",
                                                  "Eigen \"tekst\" \\ <b>vet</b>\nregel 2"}));
    Opnieuw();
  }
}

TEST_F(TekstenTabTest, ChoosingAnotherCompanyReloadsAtOnceFillingDoesNot) {
  TTekstenTab& v = MaakGeladen();
  // Moving to the second company reloads once with klant_id 2; filling the drop-down during
  // activation sent no extra catalogue request.
  VolgendeBedrijf(v.FBedrijfKeuze);
  EXPECT_EQ(v.FBedrijfKeuze->currentIndex(), 1);
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"teksten_catalogus"}));
  EXPECT_EQ(dienst_.Bodies("teksten_catalogus"), std::vector<std::string>({R"({"klant_id":2})"}));
  EXPECT_EQ(statussen_, std::vector<std::string>({"3 tekst(en) geladen."}));

  // "Vernieuwen" keeps the choice.
  dienst_.WisVerzoeken();
  Control<QPushButton>(Blad(), "Vernieuwen")->click();
  // The refresh sends the chosen company, not the first one.
  EXPECT_EQ(dienst_.Bodies("teksten_catalogus"), std::vector<std::string>({R"({"klant_id":2})"}));
}

TEST_F(TekstenTabTest, FailedCompanyListIsReportedTextsStillLoadWithoutCompany) {
  // A 403 refusal of the company list; its error text is what the status must quote.
  dienst_.Actie("klanten_list", TScriptAntwoord::Json(kWeigering, 403));
  TTekstenTab& v = Maak();
  v.Activeer();
  EXPECT_EQ(statussen_, std::vector<std::string>({"Bedrijven laden mislukt: Geen toegang.", "3 tekst(en) geladen."}));
  // Without companies the catalogue is asked for with an empty filter, as KlantFilter gives "{}"
  // when no ids are known.
  EXPECT_EQ(dienst_.Bodies("teksten_catalogus"), std::vector<std::string>({"{}"}));
  EXPECT_EQ(v.FBedrijfKeuze->count(), 0);
  EXPECT_TRUE(v.FBedrijfIds.empty());
  EXPECT_EQ(v.KlantFilter(), "{}");
}

// A company id that is no whole number never reaches a body: nothing is sent.
TEST_F(TekstenTabTest, CompanyIdsThatAreNoWholeNumbersAreNeverSpliced) {
  // Ids that are a string carrying extra JSON, text with a letter, a fraction, and an empty
  // string; each must stop the request before it is built.
  for (const char* id : {R"("1,\"x\":2")", R"("12a")", "1.5", R"("")"}) {
    SCOPED_TRACE(id);
    dienst_.Actie("klanten_list",
                  TScriptAntwoord::Json(std::string(R"({"ok":true,"klanten":[{"id":)") + id + R"(,"naam":"X"}]})"));
    statussen_.clear();
    TTekstenTab& v = Maak();
    v.Activeer();
    // The catalogue request is never sent; the failure is reported once, quoting the id as stored.
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"klanten_list"}));
    ASSERT_EQ(statussen_.size(), 1u);
    EXPECT_EQ(statussen_[0], "Teksten laden mislukt: Het id \"" + v.FBedrijfIds.at(0) + "\" is geen geheel getal.");

    // The list is filled straight from the catalogue text, so the save path can be tried with the
    // same bad id.
    v.ToonTeksten(kCatalogus);
    v.FTekstLijst->KiesRij(0);
    dienst_.WisVerzoeken();
    v.FOpslaanKnop->click();
    EXPECT_TRUE(dienst_.Verzoeken().empty());
    // The save fails on the same id check without a request; rfind at 0 is a starts-with test.
    EXPECT_EQ(statussen_.back().rfind("Tekst opslaan mislukt: Het id \"", 0), 0u) << statussen_.back();
    Opnieuw();
  }
}

TEST_F(TekstenTabTest, FailedReloadKeepsTheList) {
  TTekstenTab& v = MaakGeladen();
  // First a refusal, then an accepted reply whose sleutel is an object, which cannot be read as
  // text.
  for (const auto& antwoord : {TScriptAntwoord::Json(kWeigering, 403),
                               TScriptAntwoord::Json(R"({"ok":true,"teksten":[{"sleutel":{"a":1}}]})")}) {
    dienst_.Actie("teksten_catalogus", antwoord);
    Control<QPushButton>(Blad(), "Vernieuwen")->click();
    EXPECT_EQ(statussen_.back().rfind("Teksten laden mislukt: ", 0), 0u) << statussen_.back();
    // Both failures leave the three rows from the first load in place.
    EXPECT_EQ(v.FTekstLijst->AantalRijen(), 3);
  }
  EXPECT_EQ(statussen_.front(), "Teksten laden mislukt: Geen toegang.");
  // A bad catalogue reply is reported as a status, never through the error box.
  EXPECT_TRUE(foutMeldingen_.isEmpty());
}

// --- editing -----------------------------------------------------------------------------

TEST_F(TekstenTabTest, ClickOnARowPutsItsOwnTextOrTheStandardInTheMemo) {
  TTekstenTab& v = MaakGeladen();
  const struct {
    int rij;
    QString memo;
  } gevallen[] = {{0, "Ja"}, {1, "Eigen \"tekst\" \\ <b>vet</b>\nregel 2"}, {2, "   "}};
  for (const auto& g : gevallen) {
    KlikRij(v.FTekstLijst, g.rij);
    EXPECT_EQ(v.FTekstLijst->GekozenRij(), g.rij);
    EXPECT_EQ(v.FTekstMemo->toPlainText(), g.memo) << g.rij;
  }
  // Choosing a row sends nothing.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(TekstenTabTest, SaveAndRestoreSendTheKeyTheTextAndTheCompany) {
  // The memo is trimmed at both ends, so "  Akkoord  " with a newline becomes Akkoord; inner tabs,
  // newlines, quotes and backslashes are sent JSON-escaped; whitespace only becomes an empty text;
  // a restore sends an empty text whatever the memo holds; the klant role sends no klant_id.
  const struct {
    const char* rol;
    int rij;
    QString memo;
    bool herstel;
    std::string body;
  } gevallen[] = {
      {"beheerder", 0, "  Akkoord  \n", false, R"({"sleutel":"knop_ja","tekst":"Akkoord","klant_id":1})"},
      {"beheerder", 1, "Zeg \"ja\" \\ nee\n\tregel\n2 <i>", false,
       R"({"sleutel":"ai_disclaimer","tekst":"Zeg \"ja\" \\ nee\n\tregel\n2 <i>","klant_id":1})"},
      {"beheerder", 2, " \n\t \n", false, R"({"sleutel":"knop_later","tekst":"","klant_id":1})"},
      {"beheerder", 1, "blijft staan", true, R"({"sleutel":"ai_disclaimer","tekst":"","klant_id":1})"},
      {"klant", 0, "Prima", false, R"({"sleutel":"knop_ja","tekst":"Prima"})"},
      {"klant", 0, "Prima", true, R"({"sleutel":"knop_ja","tekst":""})"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.body);
    // Customer role "beheerder" is used for both roles; for "klant" the bodies above leave out
    // klant_id.
    TTekstenTab& v = MaakGeladen(g.rol, "beheerder");
    KlikRij(v.FTekstLijst, g.rij);
    v.FTekstMemo->setPlainText(g.memo);
    (g.herstel ? v.FHerstelKnop : v.FOpslaanKnop)->click();
    EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"tekst_save"}));
    EXPECT_EQ(dienst_.Bodies("tekst_save"), std::vector<std::string>({g.body}));
    // The reply's one-row catalogue reloads the list first, so its status comes before the save
    // message.
    EXPECT_EQ(statussen_, std::vector<std::string>({"1 tekst(en) geladen.", kOpgeslagen}));
    ASSERT_EQ(v.FTekstLijst->AantalRijen(), 1);
    EXPECT_EQ(v.FTekstLijst->Tekst(0, 3), "Akkoord");
    EXPECT_EQ(v.FTekstMemo->toPlainText(), g.memo);  // saving leaves the memo alone
    Opnieuw();
  }
}

TEST_F(TekstenTabTest, WithoutASelectedRowBothButtonsAskForOneAndSendNothing) {
  TTekstenTab& v = MaakGeladen();
  v.FTekstMemo->setPlainText("iets");
  for (QPushButton* knop : {v.FOpslaanKnop, v.FHerstelKnop}) knop->click();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  // One modal box per click, each flagged as a message and asking for a row first.
  ASSERT_EQ(wachter_.gezien.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(wachter_.waarMelding[i]);
    EXPECT_TRUE(wachter_.gezien[i].contains("Selecteer eerst een tekst in de lijst."))
        << wachter_.gezien[i].join('|').toStdString();
  }
  EXPECT_TRUE(statussen_.empty());
}

TEST_F(TekstenTabTest, RefusedSaveKeepsListAndMemo) {
  TTekstenTab& v = MaakGeladen();
  KlikRij(v.FTekstLijst, 1);
  v.FTekstMemo->setPlainText("nieuw");
  // A refused save, scripted after the row was chosen and the memo edited.
  dienst_.Actie("tekst_save", TScriptAntwoord::Json(R"({"ok":false,"error":"Onbekende sleutel."})"));
  v.FOpslaanKnop->click();
  EXPECT_EQ(statussen_, std::vector<std::string>({"Tekst opslaan mislukt: Onbekende sleutel."}));
  EXPECT_EQ(v.FTekstLijst->AantalRijen(), 3);
  EXPECT_EQ(v.FTekstLijst->GekozenRij(), 1);
  // The refusal changes nothing the user had: row count, selection and memo all stay.
  EXPECT_EQ(v.FTekstMemo->toPlainText(), "nieuw");
}

TEST_F(TekstenTabTest, SaveReplyWithoutTextsEmptiesTheListThenReportsSuccess) {
  TTekstenTab& v = MaakGeladen();
  KlikRij(v.FTekstLijst, 0);
  // An accepted reply with no teksten counts as an empty catalogue.
  dienst_.Actie("tekst_save", TScriptAntwoord::Json(R"({"ok":true})"));
  v.FOpslaanKnop->click();
  EXPECT_EQ(statussen_, std::vector<std::string>({"0 tekst(en) geladen.", kOpgeslagen}));
  EXPECT_EQ(v.FTekstLijst->AantalRijen(), 0);
}

// The accepted reply is read outside the request guard: an unreadable one reaches the
// standard error box and no success is reported.
TEST_F(TekstenTabTest, UnreadableSaveReplyGoesToTheErrorBox) {
  TTekstenTab& v = MaakGeladen();
  KlikRij(v.FTekstLijst, 0);
  // A groep given as a list cannot be read as text; the message names the field and its shape.
  dienst_.Actie("tekst_save", TScriptAntwoord::Json(R"({"ok":true,"teksten":[{"groep":["a"]}]})"));
  v.FOpslaanKnop->click();
  ASSERT_EQ(foutMeldingen_.size(), 1);
  EXPECT_EQ(foutMeldingen_[0].toStdString(),
            "Het antwoord van de server heeft een onverwachte vorm: \"groep\" is een lijst, geen tekst.");
  // No status at all: neither a reload count nor the save message.
  EXPECT_TRUE(statussen_.empty());
  // The list keeps its three rows, since the reply was never applied.
  EXPECT_EQ(v.FTekstLijst->AantalRijen(), 3);
}

TEST_F(TekstenTabTest, TenThousandTextsWithMarkupAreListedLiterally) {
  std::string veel = R"({"ok":true,"teksten":[)";
  // Each entry's standard text holds markup, escaped quotes around its index and an escaped
  // newline.
  for (int i = 0; i < 10000; ++i)
    veel += (i ? "," : "") + std::string(R"({"groep":"g","sleutel":"k)") + std::to_string(i) +
            R"(","standaard":"<b>standaard</b> \")" + std::to_string(i) + R"(\"\nregel","eigen":""})";
  dienst_.Actie("teksten_catalogus", TScriptAntwoord::Json(veel + "]}"));
  TTekstenTab& v = Maak();
  v.Activeer();
  EXPECT_EQ(statussen_.back(), "10000 tekst(en) geladen.");
  ASSERT_EQ(v.FTekstLijst->AantalRijen(), 10000);
  KlikRij(v.FTekstLijst, 9999);
  // The markup arrives literally in the memo of the last row, with a real newline.
  EXPECT_EQ(v.FTekstMemo->toPlainText(), "<b>standaard</b> \"9999\"\nregel");
  dienst_.WisVerzoeken();
  v.FOpslaanKnop->click();
  // Saving the unchanged memo sends the standard text as own text, escaped again, with the first
  // company's id.
  EXPECT_EQ(dienst_.Bodies("tekst_save"),
            std::vector<std::string>(
                {R"({"sleutel":"k9999","tekst":"<b>standaard</b> \"9999\"\nregel","klant_id":1})"}));
}

// The sheet outlives the view until the administration panel goes; its controls then do nothing.
TEST_F(TekstenTabTest, ControlsOfAFreedViewDoNothing) {
  TTekstenTab& v = MaakGeladen();
  KlikRij(v.FTekstLijst, 0);
  QPushButton* opslaan = v.FOpslaanKnop;
  TLijst* lijst = v.FTekstLijst;
  view_.reset();
  // The button, the refresh and the list outlive the view because the sheet is still in the page
  // control; none of them may send or report anything.
  opslaan->click();
  Control<QPushButton>(Blad(), "Vernieuwen")->click();
  KlikRij(lijst, 1);
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(statussen_.empty());
}

TEST_F(TekstenTabTest, Picture) {
  TTekstenTab& v = MaakGeladen();
  KlikRij(v.FTekstLijst, 1);
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  const QImage beeld = pagina_.grab().toImage();
  // The grab covers the whole page control, sheet included.
  EXPECT_EQ(beeld.size(), pagina_.size());
  EXPECT_TRUE(beeld.save(map + "/teksten-tab.png"));
}

// --- against the demo service ------------------------------------------------------------

class TekstenDemoTest : public ::testing::Test {
 protected:
  // The demo service returns the port it listens on; the address below is built from it.
  void SetUp() override { poort_ = demo_.Start(0); }
  void TearDown() override {
    view_.reset();
    demo_.Stop();
  }

  TTekstenTab& Maak(const std::string& gebruiker) {
    api_.SetServerUrl("http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php");
    // A demo account logs in with "demo-" plus its name as password and must reach the step
    // "klaar".
    EXPECT_EQ(api_.Login(gebruiker, "demo-" + gebruiker, "").Stap, "klaar");
    pagina_.resize(928, 620);
    view_ = std::make_unique<TTekstenTab>(&pagina_, api_,
                                          [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
    pagina_.show();
    return *view_;
  }

  // Rows are found by their key column, -1 when absent, and are looked up again after each reload
  // rather than reused.
  int Rij(const std::string& sleutel) const {
    for (int i = 0; i < view_->FTekstLijst->AantalRijen(); ++i)
      if (view_->FTekstLijst->Tekst(i, 1) == Q(sleutel)) return i;
    return -1;
  }

  zv::demo::TDemoDienst demo_;
  int poort_ = 0;
  TZvApi api_;
  TPaginaControl pagina_;
  std::unique_ptr<TTekstenTab> view_;
  std::vector<std::string> statussen_;
};

TEST_F(TekstenDemoTest, CompanyAdministratorEditsAndRestoresAText) {
  TTekstenTab& v = Maak("klantbeheerder");
  v.Activeer();
  // A company administrator gets no company choice.
  EXPECT_FALSE(v.FBedrijfKeuze->isVisible());
  ASSERT_EQ(statussen_.size(), 1u);
  EXPECT_TRUE(statussen_[0].ends_with(" tekst(en) geladen.")) << statussen_[0];
  const int rij = Rij("ai_disclaimer");
  ASSERT_GE(rij, 0);
  const QString standaard = v.FTekstLijst->Tekst(rij, 2);
  EXPECT_FALSE(standaard.isEmpty());
  // The demo starts with no own text for this key, so the memo will show the standard.
  EXPECT_EQ(v.FTekstLijst->Tekst(rij, 3), "");

  KlikRij(v.FTekstLijst, rij);
  EXPECT_EQ(v.FTekstMemo->toPlainText(), standaard);
  const QString eigen = "Advies van \"De Korenbloem\": alleen lezen.\nVragen? Bel de administratie.";
  // Leading spaces and trailing newlines are trimmed on save, so the list shows eigen exactly.
  v.FTekstMemo->setPlainText("  " + eigen + "\n\n");
  v.FOpslaanKnop->click();
  EXPECT_EQ(statussen_.back(), kOpgeslagen);
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("ai_disclaimer"), 3), eigen);

  // The saved text is there on the next load, and after the restore it is gone.
  Control<QPushButton>(pagina_.widget(0), "Vernieuwen")->click();
  // The refresh shows that the service stored the text, not only the list.
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("ai_disclaimer"), 3), eigen);
  KlikRij(v.FTekstLijst, Rij("ai_disclaimer"));
  EXPECT_EQ(v.FTekstMemo->toPlainText(), eigen);
  v.FHerstelKnop->click();
  EXPECT_EQ(statussen_.back(), kOpgeslagen);
  Control<QPushButton>(pagina_.widget(0), "Vernieuwen")->click();
  // After the restore the own text is empty again and the standard is unchanged.
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("ai_disclaimer"), 3), "");
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("ai_disclaimer"), 2), standaard);
}

// Platform staff choose the company; a save reaches that company only.
TEST_F(TekstenDemoTest, PlatformAdministratorChangesTheChosenCompanysText) {
  TTekstenTab& v = Maak("beheerder");
  v.Activeer();
  ASSERT_GE(v.FBedrijfKeuze->count(), 2);
  EXPECT_TRUE(v.FBedrijfKeuze->isVisible());
  // Setting the index directly, then refreshing, loads the second company's texts.
  v.FBedrijfKeuze->setCurrentIndex(1);
  v.VernieuwenClick();
  KlikRij(v.FTekstLijst, Rij("knop_ja"));
  v.FTekstMemo->setPlainText("Akkoord");
  v.FOpslaanKnop->click();
  EXPECT_EQ(statussen_.back(), kOpgeslagen);
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("knop_ja"), 3), "Akkoord");
  v.FBedrijfKeuze->setCurrentIndex(0);
  v.VernieuwenClick();
  // Back at the first company knop_ja has no own text, so the save reached only the chosen
  // company.
  EXPECT_EQ(v.FTekstLijst->Tekst(Rij("knop_ja"), 3), "");
}
