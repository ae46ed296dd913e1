// The AI assistant tab with real widgets against the scripted test service and the local
// model stand-in: its screen, the enabling rules per source, the debtor list, both advices
// with their bodies, the memo layout, every failure, the busy state, the installation help
// and pictures; against the demo service each company's sources and both advices.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "demo_dienst.h"
#include "dichte_poort.h"
#include "hoofd_opzet.h"
#include "modaal_hulp.h"
#include "ollama_nep.h"
#include "qt/klik.h"
#include "qt/modaal_wachter.h"
#include "testdienst.h"
#include "uAiTab.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uMerk.h"
#include "uOllama.h"
#include "uTeksten.h"
#include "uWerkKit.h"
#include "view_opzet.h"

namespace {

// Status reply that allows both sources with the platform AI available; most tests start from it,
// so both advice buttons come on.
const std::string kStatusBeide = R"({"ok":true,"bronnen":"beide","anthropic_beschikbaar":true})";
// One id is a JSON number and one a string, and one name holds escaped quotes; the tab is expected
// to keep both ids as the strings "12" and "13".
const std::string kDebiteuren =
    R"({"ok":true,"debiteuren":[{"id":12,"naam":"Jansen \"BV\""},{"id":"13","naam":"Pietersen"}]})";
// The dossier's systeem text holds quotes and a newline, and gegevens_met is an object; kChatBody
// checks how both are passed on to the local model.
const std::string kDossier =
    R"({"ok":true,"systeem":"Je bent een \"incasso\"-adviseur.\nAntwoord in JSON.",)"
    R"("gegevens_met":{"debiteur":"Jansen \"BV\"","openstaand_cent":125000,"facturen":[1,2]}})";
// The exact body sent to the local model: systeem goes verbatim as the system message, and
// gegevens_met is serialised to a JSON string as the user message, so the quotes around BV are
// escaped twice; the model is llama3.2, the first of Modellen' list.
const std::string kChatBody =
    R"({"model":"llama3.2","stream":false,"messages":[)"
    R"({"role":"system","content":"Je bent een \"incasso\"-adviseur.\nAntwoord in JSON."},)"
    R"({"role":"user","content":)"
    R"("{\"debiteur\":\"Jansen \\\"BV\\\"\",\"openstaand_cent\":125000,\"facturen\":[1,2]}"}]})";
// Platform reply; the three members under resultaat.met become the memo's SAMENVATTING, ADVIES and
// TOON parts.
const std::string kSamenvatting =
    R"({"ok":true,"resultaat":{"met":)"
    R"({"samenvatting":"Twee facturen open.","advies":"Bel deze week.","toon":"vriendelijk"}}})";
// A refusal; its error text appears after the "... mislukt: " of the failure reports.
const std::string kWeigering = R"({"ok":false,"error":"Geen toegang."})";
// One status for every local answer that has no usable content: a 404, a body that is not JSON and
// blank content all lead to it.
const std::string kGeenAntwoord =
    "Lokale AI mislukt: Het lokale model gaf geen antwoord terug (model \"llama3.2\"; is het gedownload met \"ollama "
    "pull\"?).";

// Builds an /api/tags reply; for {"llama3.2"} it gives {"models":[{"name":"llama3.2","size":1}]},
// the keys in nlohmann's sorted order.
std::string Modellen(const std::vector<std::string>& namen) {
  nlohmann::json modellen = nlohmann::json::array();
  for (const auto& naam : namen) modellen.push_back({{"name", naam}, {"size", 1}});
  return nlohmann::json{{"models", modellen}}.dump();
}

// Builds an /api/chat reply whose assistant message carries inhoud as its content.
std::string Chat(const std::string& inhoud) {
  return nlohmann::json{{"model", "llama3.2"}, {"message", {{"role", "assistant"}, {"content", inhoud}}}}.dump();
}

// The model's content is itself JSON: the quotes test the unescaping into S "1", and the \n in
// advies makes two memo lines, "A" and "regel 2".
const std::string kModelAdvies = R"({"samenvatting":"S \"1\"","advies":"A\nregel 2","toon":"T"})";

// What the status callback saw at a report: the text, the advice buttons and the cursor.
struct TMoment {
  std::string status;
  bool lokaal, platform, wacht;
  bool operator==(const TMoment&) const = default;
};

// Lets gtest print a TMoment readably in failure messages.
void PrintTo(const TMoment& m, std::ostream* os) {
  *os << m.status << " lokaal=" << m.lokaal << " platform=" << m.platform << " wacht=" << m.wacht;
}

// True only while an override cursor is set and it is the wait cursor; false when there is none.
bool Wacht() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

// Splits on '\n' only, so a memo that ends in a newline gives an empty last entry, which several
// expected lists hold.
QStringList Regels(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

class AiTabTest : public ::testing::Test {
 protected:
  // Every unscripted action answers {"ok":true}; the four AI actions get their usual replies and
  // the local stub lists two models; error messages go to foutMeldingen_.
  void SetUp() override {
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Actie("ai_status", TScriptAntwoord::Json(kStatusBeide));
    dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(kDebiteuren));
    dienst_.Actie("ai_gegevens_dossier", TScriptAntwoord::Json(kDossier));
    dienst_.Actie("ai_samenvatting", TScriptAntwoord::Json(kSamenvatting));
    // ollama_ is optional, so GeenOllama can drop the stub and a loop can build a new one for each
    // case.
    ollama_.emplace();
    ollama_->Antwoord("/api/tags", 200, Modellen({"llama3.2", "qwen2.5:7b"}));
    ollama_->Antwoord("/api/chat", 200, Chat(kModelAdvies));
    pagina_.resize(928, 640);
    zv::seam::ZetFoutMelder([this](const QString& melding) { foutMeldingen_ << melding; });
  }

  // The view goes first, then the stub, and the port seam, error reporter and text catalogue are
  // reset for later tests; the last check catches a wait cursor left behind.
  void TearDown() override {
    view_.reset();
    ollama_.reset();
    zv::seam::ZetOllamaPoort(0);
    zv::seam::ZetFoutMelder(nullptr);
    VrijTeksten();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // No local model server: every request to it is refused at once.
  void GeenOllama() {
    // With the stub freed, the local port seam is pointed at dicht_, so every local request meets
    // a closed port.
    ollama_.reset();
    zv::seam::ZetOllamaPoort(dicht_.Poort());
  }

  void MeldAan() {
    // Logs in through the scripted login and then clears the record, so a test sees only what the
    // tab itself sends.
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "beheerder")));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    dienst_.WisVerzoeken();
  }

  TAiTab& Maak() {
    MeldAan();
    // view_ is assigned only after the constructor returns, so a report during construction would
    // meet a null view_ and fail the sender check; each report stores the text, both buttons and
    // the cursor of that moment.
    view_ = std::make_unique<TAiTab>(&pagina_, api_, [this](const TStatusBron& sender) {
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      momenten_.push_back({sender.StatusTekst(), view_->FLokaalKnop->isEnabled(),
                           view_->FPlatformKnop->isEnabled(), Wacht()});
    });
    pagina_.show();
    return *view_;
  }

  // Activated, with what that sent and reported cleared.
  TAiTab& MaakGeladen() {
    // Activeer runs the first status refresh and debtor load; Wis then drops their requests and
    // reports, so the test counts only its own.
    TAiTab& v = Maak();
    v.Activeer();
    Wis();
    return v;
  }

  // Clears the service's record, the reports and both lists of the modal watcher together, so no
  // test reads leftovers of an earlier step.
  void Wis() {
    dienst_.WisVerzoeken();
    momenten_.clear();
    wachter_.gezien.clear();
    wachter_.waarMelding.clear();
  }

  std::vector<std::string> Statussen() const {
    std::vector<std::string> uit;
    for (const auto& m : momenten_) uit.push_back(m.status);
    return uit;
  }
  // Only the bodies sent to /api/chat; empty when the stub has been dropped.
  std::vector<std::string> ChatBodies() const {
    std::vector<std::string> uit;
    if (ollama_)
      for (const auto& v : ollama_->Verzoeken())
        if (v.pad == "/api/chat") uit.push_back(v.body);
    return uit;
  }

  // The advice buttons as the last status refresh left them, and the normal cursor.
  void VerwachtRust(bool lokaal, bool platform) {
    EXPECT_EQ(view_->FLokaalKnop->isEnabled(), lokaal);
    EXPECT_EQ(view_->FPlatformKnop->isEnabled(), platform);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // The tab's sheet is the page control's first and only page.
  QWidget* Blad() const { return pagina_.widget(0); }

  TTestDienst dienst_;
  TDichtePoort dicht_;
  std::optional<TOllamaNep> ollama_;
  TZvApi api_;
  TPaginaControl pagina_;
  // Declared after pagina_, so on destruction view_ goes before the page it sits on.
  std::unique_ptr<TAiTab> view_;
  std::vector<TMoment> momenten_;
  QStringList foutMeldingen_;
  // Watches message boxes: each box's texts land in gezien, and the tests read gezien and
  // waarMelding.
  TModaalWachter wachter_;
};

// The default disclaimer, shown when the text catalogue holds no AI_DISCLAIMER.
const QString kDisclaimer =
    "Advies is ALLEEN-LEZEN: de AI voert nooit acties uit. Welke bronnen zijn toegestaan bepaalt het klantbedrijf in "
    "de webapp.";

}  // namespace

// --- screen ------------------------------------------------------------------------------

// Built on a page smaller than the design size, so the tab is laid out at its minimum.
TEST_F(AiTabTest, ScreenAtItsDesignSizeButtonsOffUntilTheFirstStatusNothingSent) {
  // A 300 by 200 page; the sheet is still laid out at 836 by 478, as the expected rectangles show.
  TPaginaControl klein;
  klein.resize(300, 200);
  // No status callback: the tab must be built and shown without anyone to report to.
  TAiTab v(&klein, api_, nullptr);
  ASSERT_EQ(klein.count(), 1);
  EXPECT_EQ(klein.tabText(0), "AI-assistent");
  QWidget* blad = klein.widget(0);
  // Right-anchored controls are derived from the design size: Installatiehulp starts at 836 - 158
  // = 678 and the memo is 478 - 158 = 320 high.
  const int W = 836, H = 478;
  VerwachtPlekken({{Control<QPushButton>(blad, "Status verversen"), {8, 8, 130, 25}},
                   {v.FPlatformLabel, {146, 13, W - 320, 18}},
                   {Control<QPushButton>(blad, "Installatiehulp..."), {W - 158, 8, 150, 25}},
                   {v.FLokaalLabel, {146, 35, W - 320, 18}},
                   {Control<QLabel>(blad, "Model (lokaal):"), {8, 66, 88, 18}},
                   {v.FModelKeuze, {100, 62, 220, 24}},
                   {Control<QLabel>(blad, "Debiteur:"), {340, 66, 60, 18}},
                   {v.FDebiteurKeuze, {404, 62, 300, 24}},
                   {v.FLokaalKnop, {8, 94, 260, 25}},
                   {v.FPlatformKnop, {276, 94, 280, 25}},
                   {Control<QLabel>(blad, kDisclaimer), {8, 126, W - 24, 18}},
                   {v.FAdviesMemo, {8, 150, W - 16, H - 158}}});
  EXPECT_EQ(v.FPlatformLabel->text(), "Platform-AI: nog niet gecontroleerd.");
  EXPECT_EQ(v.FLokaalLabel->text(), "Lokale LLM (Ollama): nog niet gecontroleerd.");
  EXPECT_EQ(v.FLokaalKnop->text(), "Samenvatting && advies (lokaal)");
  EXPECT_EQ(v.FPlatformKnop->text(), "Samenvatting && advies (platform-AI)");
  EXPECT_FALSE(v.FLokaalKnop->isEnabled());
  EXPECT_FALSE(v.FPlatformKnop->isEnabled());
  EXPECT_TRUE(v.FAdviesMemo->isReadOnly());
  EXPECT_EQ(v.FAdviesMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(v.FAdviesMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(v.FAdviesMemo->toPlainText().isEmpty());
  for (const QComboBox* keuze : {v.FModelKeuze, v.FDebiteurKeuze}) {
    EXPECT_FALSE(keuze->isEditable());
    EXPECT_EQ(keuze->count(), 0);
  }
  // Building the tab neither reports a status nor sends to either server.
  EXPECT_TRUE(v.FStatus.empty());
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(ollama_->Verzoeken().empty());
}

TEST_F(AiTabTest, AnchoredControlsFollowTheSheet) {
  TAiTab& v = Maak();
  // After the resize the memo grows with the sheet and Installatiehulp keeps 158 pixels from the
  // right, while the platform button keeps its place.
  pagina_.resize(1100, 800);
  const int W = Blad()->width(), H = Blad()->height();
  ASSERT_GT(W, 836);
  EXPECT_EQ(v.FAdviesMemo->geometry(), QRect(8, 150, W - 16, H - 158));
  EXPECT_EQ(Control<QPushButton>(Blad(), "Installatiehulp...")->geometry(), QRect(W - 158, 8, 150, 25));
  EXPECT_EQ(v.FPlatformKnop->geometry(), QRect(276, 94, 280, 25));
}

TEST_F(AiTabTest, DisclaimerComesFromTheTextCatalogueAsPlainText) {
  // A catalogue text with markup must reach the label literally and replace the default
  // disclaimer.
  zv::detail::VulTeksten({{"AI_DISCLAIMER", "standaard", "Eigen <b>melding</b> & meer"}});
  TAiTab& v = Maak();
  QLabel* label = Control<QLabel>(Blad(), "Eigen <b>melding</b> & meer");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(Control<QLabel>(Blad(), kDisclaimer), nullptr);
  (void)v;
}

// --- status refresh ----------------------------------------------------------------------

enum class TServer { TweeModellen, GeenModellen, Geen, Status500, GeenJson };

TEST_F(AiTabTest, EnablingRulesPerSourceAndLocalServer) {
  // Read off the table: the local button needs bronnen exactly "ollama" or "beide" and a local
  // server that answers; the platform button needs "anthropic" or "beide" and a truthy
  // anthropic_beschikbaar, where "1" counts; other spellings enable nothing, and a reply without
  // bronnen is labelled with "anthropic".
  const QString niet = "Platform-AI (Claude): niet geconfigureerd op de server. Toegestane bronnen: ";
  const QString wel = "Platform-AI (Claude): beschikbaar. Toegestane bronnen voor dit bedrijf: ";
  const QString actief2 = "Lokale LLM (Ollama): actief, 2 model(len) gevonden op deze werkplek.";
  const QString actief0 = "Lokale LLM (Ollama): actief, 0 model(len) gevonden op deze werkplek.";
  const QString weg = "Lokale LLM (Ollama): niet gevonden op deze werkplek - klik op Installatiehulp.";
  const struct {
    std::string status;
    TServer server;
    QString platformLabel, lokaalLabel;
    bool lokaal, platform;
  } gevallen[] = {
      {R"({"ok":true})", TServer::TweeModellen, niet + "anthropic.", actief2, false, false},
      {kStatusBeide, TServer::TweeModellen, wel + "beide.", actief2, true, true},
      {R"({"ok":true,"bronnen":"ollama","anthropic_beschikbaar":true})", TServer::GeenModellen, wel + "ollama.",
       actief0, true, false},
      {R"({"ok":true,"bronnen":"anthropic","anthropic_beschikbaar":"1"})", TServer::TweeModellen,
       wel + "anthropic.", actief2, false, true},
      {R"({"ok":true,"bronnen":"Ollama","anthropic_beschikbaar":true})", TServer::TweeModellen, wel + "Ollama.",
       actief2, false, false},
      {R"({"ok":true,"bronnen":"Beide","anthropic_beschikbaar":true})", TServer::TweeModellen, wel + "Beide.",
       actief2, false, false},
      {R"({"ok":true,"bronnen":"alles <b>","anthropic_beschikbaar":true})", TServer::TweeModellen,
       wel + "alles <b>.", actief2, false, false},
      {R"({"ok":true,"bronnen":"beide","anthropic_beschikbaar":false})", TServer::TweeModellen, niet + "beide.",
       actief2, true, false},
      {kStatusBeide, TServer::Geen, wel + "beide.", weg, false, true},
      {kStatusBeide, TServer::Status500, wel + "beide.", weg, false, true},
      {kStatusBeide, TServer::GeenJson, wel + "beide.", actief0, true, true},
  };
  // Each case builds a new tab, forgets the reports of its activation and refreshes once by the
  // button.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.status + " " + std::to_string(static_cast<int>(g.server)));
    dienst_.Actie("ai_status", TScriptAntwoord::Json(g.status));
    ollama_.emplace();
    switch (g.server) {
      case TServer::TweeModellen: ollama_->Antwoord("/api/tags", 200, Modellen({"llama3.2", "qwen2.5:7b"})); break;
      case TServer::GeenModellen: ollama_->Antwoord("/api/tags", 200, R"({"models":[]})"); break;
      case TServer::Geen: GeenOllama(); break;
      case TServer::Status500: ollama_->Antwoord("/api/tags", 500, Modellen({"llama3.2"})); break;
      case TServer::GeenJson: ollama_->Antwoord("/api/tags", 200, "geen json"); break;
    }
    TAiTab& v = Maak();
    momenten_.clear();
    Control<QPushButton>(Blad(), "Status verversen")->click();
    // One refresh posts "{}" to ai_status exactly once.
    EXPECT_EQ(dienst_.Bodies("ai_status"), std::vector<std::string>({"{}"}));
    EXPECT_EQ(v.FPlatformLabel->text(), g.platformLabel);
    EXPECT_EQ(v.FLokaalLabel->text(), g.lokaalLabel);
    EXPECT_EQ(v.FLokaalKnop->isEnabled(), g.lokaal);
    EXPECT_EQ(v.FPlatformKnop->isEnabled(), g.platform);
    EXPECT_EQ(Statussen(), std::vector<std::string>({"AI-status ververst."}));
    // Only a tags reply with two models fills the model list, first one chosen; a failed, empty or
    // non-JSON reply leaves it empty.
    if (g.lokaalLabel == actief2) {
      ASSERT_EQ(v.FModelKeuze->count(), 2);
      EXPECT_EQ(v.FModelKeuze->itemText(0), "llama3.2");
      EXPECT_EQ(v.FModelKeuze->itemText(1), "qwen2.5:7b");
      EXPECT_EQ(v.FModelKeuze->currentIndex(), 0);
    } else {
      EXPECT_EQ(v.FModelKeuze->count(), 0);
    }
    // While the stub exists, each refresh asks it once, with GET /api/tags.
    if (ollama_) {
      ASSERT_EQ(ollama_->Verzoeken().size(), 1u);
      EXPECT_EQ(ollama_->Verzoeken()[0].methode, "GET");
      EXPECT_EQ(ollama_->Verzoeken()[0].pad, "/api/tags");
    }
    // The view is freed and the sheets it left on the page deleted, so the next case starts with
    // an empty page.
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }
}

// A failed status request keeps the sources of the last success; the model part still runs.
TEST_F(AiTabTest, FailedStatusKeepsTheSourcesTheModelsStillRefresh) {
  // A 403 refusal before any successful status: its error shows in the label and no source is
  // allowed yet.
  dienst_.Actie("ai_status", TScriptAntwoord::Json(kWeigering, 403));
  TAiTab& v = Maak();
  v.StatusVerversenClick();
  EXPECT_EQ(v.FPlatformLabel->text(), "Platform-AI: status onbekend (Geen toegang.)");
  EXPECT_EQ(v.FBronnen, "");
  VerwachtRust(false, false);  // before any success nothing is allowed
  // The model list is still filled from the stub, since the local part runs regardless of the
  // status reply.
  EXPECT_EQ(v.FModelKeuze->count(), 2);

  dienst_.Actie("ai_status", TScriptAntwoord::Json(kStatusBeide));
  v.StatusVerversenClick();
  VerwachtRust(true, true);
  // The stub's model list changes, so the next refreshes show whether the model part reruns while
  // the status fails.
  ollama_->Antwoord("/api/tags", 200, Modellen({"mistral"}));
  // Two failures: a refusal, and an ok reply whose bronnen is an object; both keep "beide" and
  // availability from the last success.
  for (const auto& fout : {TScriptAntwoord::Json(kWeigering, 403),
                           TScriptAntwoord::Json(R"({"ok":true,"bronnen":{"a":1},"anthropic_beschikbaar":false})")}) {
    dienst_.Actie("ai_status", fout);
    momenten_.clear();
    v.StatusVerversenClick();
    EXPECT_TRUE(v.FPlatformLabel->text().startsWith("Platform-AI: status onbekend ("))
        << v.FPlatformLabel->text().toStdString();
    EXPECT_TRUE(v.FPlatformLabel->text().endsWith(")"));
    EXPECT_EQ(v.FBronnen, "beide");
    EXPECT_TRUE(v.FPlatformBeschikbaar);
    VerwachtRust(true, true);
    EXPECT_EQ(v.FModelKeuze->itemText(0), "mistral");
    EXPECT_EQ(Statussen(), std::vector<std::string>({"AI-status ververst."}));
  }
}

// --- debtors -----------------------------------------------------------------------------

TEST_F(AiTabTest, FirstLoadRefreshesThenListsTheDebtors) {
  TAiTab& v = Maak();
  v.Activeer();
  // On the first activation the status refresh comes before the debtor list.
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"ai_status", "debiteuren_list"}));
  EXPECT_EQ(dienst_.Bodies("debiteuren_list"), std::vector<std::string>({"{}"}));
  EXPECT_EQ(Statussen(), std::vector<std::string>({"AI-status ververst."}));
  ASSERT_EQ(v.FDebiteurKeuze->count(), 2);
  EXPECT_EQ(v.FDebiteurKeuze->itemText(0), "Jansen \"BV\"");
  EXPECT_EQ(v.FDebiteurKeuze->currentIndex(), 0);
  // Ids are kept as strings, whether the reply gave a number or a string.
  EXPECT_EQ(v.FDebiteurIds, std::vector<std::string>({"12", "13"}));
  EXPECT_EQ(v.GekozenDebiteurId(), "12");
  v.FDebiteurKeuze->setCurrentIndex(1);
  EXPECT_EQ(v.GekozenDebiteurId(), "13");

  // A second load replaces the entries; a failed one leaves none.
  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(kWeigering, 403));
  // A failed load reports its error and empties both the list and the ids, so nothing stale can be
  // chosen.
  v.Activeer();
  EXPECT_EQ(Statussen().back(), "Debiteuren laden mislukt: Geen toegang.");
  EXPECT_EQ(v.FDebiteurKeuze->count(), 0);
  EXPECT_TRUE(v.FDebiteurIds.empty());
  EXPECT_EQ(v.GekozenDebiteurId(), "");
}

// --- local advice ------------------------------------------------------------------------

TEST_F(AiTabTest, LocalAdviceSendsTheDossierToTheChosenModelAndShowsItsAdvice) {
  // The local advice first asks the service for the dossier of debtor 12, the first entry, and
  // sends only that dossier on to the model.
  TAiTab& v = MaakGeladen();
  v.FLokaalKnop->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"ai_gegevens_dossier"}));
  EXPECT_EQ(dienst_.Bodies("ai_gegevens_dossier"), std::vector<std::string>({R"({"debiteur_id":12})"}));
  EXPECT_EQ(ChatBodies(), std::vector<std::string>({kChatBody}));
  const auto chat = ollama_->Verzoeken().back();
  EXPECT_EQ(chat.methode, "POST");
  // Headers the stub received; the local request carries a JSON content type but not the session's
  // token.
  const auto type = chat.koppen.find("Content-Type");
  ASSERT_NE(type, chat.koppen.end());
  EXPECT_EQ(type->second, "application/json");
  EXPECT_EQ(chat.koppen.count("X-Auth-Token"), 0u);
  // Header with source and model, then the three parts; the advice's newline becomes two memo
  // lines.
  EXPECT_EQ(Regels(v.FAdviesMemo),
            QStringList({"=== AI-advies (lokaal, llama3.2) - ALLEEN-LEZEN ===", "", "SAMENVATTING", "S \"1\"", "",
                         "ADVIES", "A", "regel 2", "", "TOON: T"}));
  // Both reports come with the buttons off and the wait cursor on, so the done report is given
  // before the busy state is undone.
  EXPECT_EQ(momenten_, std::vector<TMoment>({
                           {"Lokale AI denkt na (model llama3.2) - dit kan even duren...", false, false, true},
                           {"Lokaal AI-advies klaar (gegevens zijn deze werkplek niet verlaten).", false, false, true},
                       }));
  VerwachtRust(true, true);

  // The second model, a slow server within its time limit.
  ollama_->Vertraag(std::chrono::milliseconds(200));
  // A plain prose answer, not JSON, is shown as it is under the header.
  ollama_->Antwoord("/api/chat", 200, Chat("Gewoon proza.\nTweede regel."));
  v.FModelKeuze->setCurrentIndex(1);
  v.FDebiteurKeuze->setCurrentIndex(1);
  Wis();
  v.FLokaalKnop->click();
  EXPECT_EQ(dienst_.Bodies("ai_gegevens_dossier"), std::vector<std::string>({R"({"debiteur_id":13})"}));
  // The model sent is the one chosen in the model list, not the first.
  EXPECT_EQ(nlohmann::json::parse(ChatBodies().back())["model"], "qwen2.5:7b");
  EXPECT_EQ(Regels(v.FAdviesMemo),
            QStringList({"=== AI-advies (lokaal, qwen2.5:7b) - ALLEEN-LEZEN ===", "", "Gewoon proza.",
                         "Tweede regel."}));
  VerwachtRust(true, true);
}

TEST_F(AiTabTest, LocalAdviceFailuresKeepTheMemoAndRestoreButtonsAndCursor) {
  const struct {
    const char* naam;
    std::function<void()> opzet;
    // A status that ends in ": " is matched as a prefix, because the text after it comes from the
    // failed connection and varies.
    std::string status;  // the whole text, or its start when it ends in ": "
  } gevallen[] = {
      {"dossier geweigerd",
       [this] { dienst_.Actie("ai_gegevens_dossier", TScriptAntwoord::Json(kWeigering, 403)); },
       "Lokale AI mislukt: Geen toegang."},
      {"404 zonder bericht", [this] { ollama_->Antwoord("/api/chat", 404, R"({"error":"model not found"})"); },
       kGeenAntwoord},
      {"geen json", [this] { ollama_->Antwoord("/api/chat", 200, "<html>oeps</html>"); }, kGeenAntwoord},
      {"leeg antwoord", [this] { ollama_->Antwoord("/api/chat", 200, Chat(" \n\t ")); }, kGeenAntwoord},
      {"server weg", [this] { GeenOllama(); },
       "Lokale AI mislukt: Lokale LLM niet bereikbaar of te traag: "},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // A fresh stub with one model for each case, and the dossier reply put back after a case that
    // refused it.
    ollama_.emplace();
    ollama_->Antwoord("/api/tags", 200, Modellen({"llama3.2"}));
    dienst_.Actie("ai_gegevens_dossier", TScriptAntwoord::Json(kDossier));
    TAiTab& v = MaakGeladen();
    v.FAdviesMemo->setPlainText("vorig advies");
    g.opzet();
    v.FLokaalKnop->click();
    ASSERT_EQ(momenten_.size(), 2u);
    EXPECT_EQ(momenten_[0],
              (TMoment{"Lokale AI denkt na (model llama3.2) - dit kan even duren...", false, false, true}));
    if (g.status.ends_with(": ")) {
      // rfind at position 0 tests that the report starts with the expected text; the size check
      // makes sure a reason follows it.
      EXPECT_EQ(momenten_[1].status.rfind(g.status, 0), 0u) << momenten_[1].status;
      EXPECT_GT(momenten_[1].status.size(), g.status.size());
    } else {
      EXPECT_EQ(momenten_[1].status, g.status);
    }
    // A failed advice leaves the earlier memo text and reports only through the status, never
    // through the error reporter.
    EXPECT_EQ(v.FAdviesMemo->toPlainText(), "vorig advies");
    VerwachtRust(true, true);
    EXPECT_TRUE(foutMeldingen_.isEmpty());
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }
}

// An answer that the reader cannot take leaves the handler with an exception: the standard
// error box shows it, and the cursor and the buttons still come back.
TEST_F(AiTabTest, BusyStateIsUndoneWhenAnExceptionLeavesTheHandler) {
  // samenvatting is an object here, not a string, and that is what makes the reading throw.
  ollama_->Antwoord("/api/chat", 200, Chat(R"({"samenvatting":{"tekst":"S"},"advies":"A"})"));
  TAiTab& v = MaakGeladen();
  v.FAdviesMemo->setPlainText("vorig advies");
  v.FLokaalKnop->click();
  // Exactly one error box, while the buttons and the cursor are back and the memo is kept.
  ASSERT_EQ(foutMeldingen_.size(), 1);
  VerwachtRust(true, true);
  EXPECT_EQ(v.FAdviesMemo->toPlainText(), "vorig advies");
  // Only the busy report: the exception leaves before any done or failure report.
  EXPECT_EQ(Statussen(), std::vector<std::string>({"Lokale AI denkt na (model llama3.2) - dit kan even duren..."}));
}

// The buttons come back as the status refresh allowed them, not both: a company that allows
// only the local model never gets the platform button.
TEST_F(AiTabTest, AfterAnAdviceTheButtonsFollowTheCompanysSources) {
  const struct {
    const char* bronnen;
    bool lokaal, platform;
  } gevallen[] = {{"ollama", true, false}, {"anthropic", false, true}, {"beide", true, true}};
  // For each company's sources, every enabled button is clicked, and afterwards the buttons return
  // as the status allowed them.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.bronnen);
    dienst_.Actie("ai_status", TScriptAntwoord::Json(std::string(R"({"ok":true,"bronnen":")") + g.bronnen +
                                                     R"(","anthropic_beschikbaar":true})"));
    TAiTab& v = MaakGeladen();
    VerwachtRust(g.lokaal, g.platform);
    for (QPushButton* knop : {v.FLokaalKnop, v.FPlatformKnop}) {
      if (!knop->isEnabled()) continue;
      knop->click();
      EXPECT_EQ(momenten_.size(), 2u);
      VerwachtRust(g.lokaal, g.platform);
      momenten_.clear();
    }
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }
}

TEST_F(AiTabTest, WithoutADebtorOrAModelNothingIsSent) {
  // With no debtors, each button shows a box asking to choose a debtor and sends nothing.
  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(R"({"ok":true,"debiteuren":[]})"));
  TAiTab& v = MaakGeladen();
  for (QPushButton* knop : {v.FLokaalKnop, v.FPlatformKnop}) knop->click();
  ASSERT_EQ(wachter_.gezien.size(), 2u);
  for (const QStringList& gezien : wachter_.gezien) EXPECT_TRUE(gezien.contains("Kies eerst een debiteur."));

  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(kDebiteuren));
  // Status without anthropic_beschikbaar and only the local source, and a local server with no
  // models: the local button comes on, yet asking for advice shows the model message instead.
  dienst_.Actie("ai_status", TScriptAntwoord::Json(R"({"ok":true,"bronnen":"ollama"})"));
  ollama_->Antwoord("/api/tags", 200, R"({"models":[]})");
  v.Activeer();
  VerwachtRust(true, false);
  Wis();
  v.FLokaalKnop->click();
  ASSERT_EQ(wachter_.gezien.size(), 1u);
  EXPECT_TRUE(wachter_.waarMelding[0]);
  EXPECT_TRUE(wachter_.gezien[0].contains(
      "Geen lokaal model beschikbaar; haal er een op met \"ollama pull\" (zie Installatiehulp)."))
      << wachter_.gezien[0].join('|').toStdString();
  // The refused click sends to neither server and gives no status report.
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(ChatBodies().empty());
  EXPECT_TRUE(momenten_.empty());
}

// A debtor id that is no whole number never reaches a body.
TEST_F(AiTabTest, DebtorIdsThatAreNoWholeNumbersAreNeverSent) {
  // A string with letters, a fraction, a string holding a quote and a second member, and a string
  // with a leading zero; none may pass as a debtor id.
  for (const char* id : {R"("12a")", "1.5", R"("1,\"x\":2")", R"("012")"}) {
    SCOPED_TRACE(id);
    dienst_.Actie("debiteuren_list",
                  TScriptAntwoord::Json(std::string(R"({"ok":true,"debiteuren":[{"id":)") + id + R"(,"naam":"X"}]})"));
    TAiTab& v = MaakGeladen();
    // The message quotes the id as the tab stored it, so it is built after loading.
    const std::string melding = "Het id \"" + v.FDebiteurIds.at(0) + "\" is geen geheel getal.";
    v.FLokaalKnop->click();
    v.FPlatformKnop->click();
    EXPECT_TRUE(dienst_.Verzoeken().empty());
    EXPECT_TRUE(ChatBodies().empty());
    // Two reports per button, busy and failure, so the failure is reported through the same path
    // as other advice failures.
    ASSERT_EQ(momenten_.size(), 4u);
    EXPECT_EQ(momenten_[1].status, "Lokale AI mislukt: " + melding);
    EXPECT_EQ(momenten_[3].status, "Platform-AI mislukt: " + melding);
    VerwachtRust(true, true);
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }
}

// --- the wait ----------------------------------------------------------------------------

namespace {

// Every paint of the status line and the advice buttons, with what it showed and the number of
// advice requests that had reached the servers at that moment. bijBezig runs once, at the
// first paint of the status line under the busy cursor.
class TSchilderLog : public QObject {
 public:
  TSchilderLog(QLabel* statusRegel, std::vector<QPushButton*> knoppen, std::function<std::size_t()> verzoeken,
               std::function<void()> bijBezig)
      : FStatusRegel(statusRegel), FVerzoeken(std::move(verzoeken)), FBijBezig(std::move(bijBezig)) {
    // The log only watches; each watched widget still paints as usual.
    statusRegel->installEventFilter(this);
    for (QPushButton* knop : knoppen) knop->installEventFilter(this);
  }

  std::vector<std::string> regels;

 protected:
  bool eventFilter(QObject* object, QEvent* gebeurtenis) override {
    // Only paint events are logged; returning false lets every event go on to its widget.
    if (gebeurtenis->type() != QEvent::Paint) return false;
    // The suffix is the count of advice requests at paint time: "@0" means the paint came before
    // any request reached a server.
    const std::string bij = " @" + std::to_string(FVerzoeken());
    if (object == FStatusRegel) {
      regels.push_back("status: " + S(FStatusRegel->text()) + (Wacht() ? " (wacht)" : "") + bij);
      // exchange clears FBijBezig as it runs, so the hook fires only at the first busy paint.
      if (Wacht() && FBijBezig) std::exchange(FBijBezig, nullptr)();
    } else {
      // Every watched object other than the status line is one of the buttons.
      const auto* knop = static_cast<QPushButton*>(object);
      regels.push_back(S(knop->text()) + (knop->isEnabled() ? " aan" : " uit") + bij);
    }
    return false;
  }

 private:
  QLabel* FStatusRegel;
  std::function<std::size_t()> FVerzoeken;
  std::function<void()> FBijBezig;
};

}  // namespace

// An advice request blocks the event loop. The busy text in the status line, the disabled
// buttons and the busy cursor are on screen before it goes out; clicks given during the wait
// (once more on the advice, and on "Status verversen") start nothing, and later clicks work.
// The local model's clicks come while its request is pending; the platform's when the busy
// state is painted, the test service having no hook.
TEST_F(AiTabTest, TheWaitIsPaintedBeforeTheRequestAndClicksDuringItStartNothing) {
  const struct {
    const char* naam;
    bool lokaal;
    std::string bezig, klaar;
  } gevallen[] = {
      {"lokaal", true, "Lokale AI denkt na (model llama3.2) - dit kan even duren...",
       "Lokaal AI-advies klaar (gegevens zijn deze werkplek niet verlaten)."},
      {"platform", false, "Platform-AI (Claude) denkt na - dit kan even duren...", "Platform-AI-advies klaar."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    ollama_.emplace();
    ollama_->Antwoord("/api/tags", 200, Modellen({"llama3.2"}));
    ollama_->Antwoord("/api/chat", 200, Chat(kModelAdvies));
    MeldAan();
    // The main window's arrangement: its status line above the page control.
    QWidget venster;
    venster.resize(928, 668);
    auto* statusRegel = new QLabel(&venster);
    statusRegel->setGeometry(16, 4, 896, 18);
    auto* pagina = new TPaginaControl(&venster);
    pagina->setGeometry(0, 28, 928, 640);
    TAiTab v(pagina, api_, [&](const TStatusBron& s) { statusRegel->setText(Q(s.StatusTekst())); });
    venster.show();
    v.Activeer();
    // Lets the activation's events finish before the record is cleared and the log starts.
    QCoreApplication::processEvents();
    dienst_.WisVerzoeken();

    QPushButton* knop = g.lokaal ? v.FLokaalKnop : v.FPlatformKnop;
    QPushButton* verversen = Control<QPushButton>(pagina->widget(0), "Status verversen");
    // exchange lets only the first call post the clicks; the queued connection delivers them
    // through the event loop instead of from inside the hook.
    std::atomic<bool> geklikt = false;
    const auto klikTijdensWachten = [&] {
      if (geklikt.exchange(true)) return;
      QMetaObject::invokeMethod(
          knop, [knop, verversen] { KlikOp(knop); KlikOp(verversen); }, Qt::QueuedConnection);
    };
    // Advice requests seen so far: dossier and summary actions at the service plus chat bodies at
    // the stub.
    const auto adviezen = [&] {
      const std::vector<std::string> acties = dienst_.Acties();
      return static_cast<std::size_t>(std::count(acties.begin(), acties.end(), "ai_gegevens_dossier") +
                                      std::count(acties.begin(), acties.end(), "ai_samenvatting")) +
             ChatBodies().size();
    };
    // The local case clicks when the chat request reaches the stub; the platform case clicks at
    // the first busy paint, through the log.
    if (g.lokaal)
      ollama_->BijVerzoek([&](const TOllamaNep::TVerzoek& verzoek) {
        if (verzoek.pad == "/api/chat") klikTijdensWachten();
      });
    TSchilderLog log(statusRegel, {v.FLokaalKnop, v.FPlatformKnop}, adviezen,
                     g.lokaal ? std::function<void()>() : std::function<void()>(klikTijdensWachten));

    KlikOp(knop);
    // Delivers the clicks queued during the wait, which must start nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(geklikt);
    // Busy text under the wait cursor and both buttons off must each have been painted before any
    // request went out.
    for (const std::string& geschilderd : {"status: " + g.bezig + " (wacht) @0", S(v.FLokaalKnop->text()) + " uit @0",
                                           S(v.FPlatformKnop->text()) + " uit @0"})
      EXPECT_TRUE(std::find(log.regels.begin(), log.regels.end(), geschilderd) != log.regels.end())
          << geschilderd << " not among:\n" << ::testing::PrintToString(log.regels);
    // Only the first click's request reached the service, so the extra advice click during the
    // wait was ignored.
    EXPECT_EQ(dienst_.Acties(), g.lokaal ? std::vector<std::string>({"ai_gegevens_dossier"})
                                         : std::vector<std::string>({"ai_samenvatting"}));
    EXPECT_EQ(ChatBodies().size(), g.lokaal ? 1u : 0u);
    EXPECT_EQ(v.StatusTekst(), g.klaar);
    EXPECT_TRUE(knop->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Clicks after the wait are the user's again.
    KlikOp(knop);
    // A click after the wait works: local adds a dossier and a chat for 2 + 2 = 4, platform adds
    // one summary for 1 + 1 = 2.
    EXPECT_EQ(adviezen(), g.lokaal ? 4u : 2u);
    KlikOp(verversen);
    EXPECT_EQ(dienst_.Acties().back(), "ai_status");
    // The hook captures this iteration's locals, which go away at the end of the loop.
    ollama_->BijVerzoek(nullptr);
  }
}

// --- platform advice ---------------------------------------------------------------------

TEST_F(AiTabTest, PlatformAdviceShowsTheServicesSummary) {
  TAiTab& v = MaakGeladen();
  v.FPlatformKnop->click();
  EXPECT_EQ(dienst_.Acties(), std::vector<std::string>({"ai_samenvatting"}));
  // The platform advice sends the same debtor body as the local one, to ai_samenvatting, and
  // nothing to the local model.
  EXPECT_EQ(dienst_.Bodies("ai_samenvatting"), std::vector<std::string>({R"({"debiteur_id":12})"}));
  EXPECT_TRUE(ChatBodies().empty());
  EXPECT_EQ(Regels(v.FAdviesMemo),
            QStringList({"=== AI-advies (platform, Claude) - ALLEEN-LEZEN ===", "", "SAMENVATTING",
                         "Twee facturen open.", "", "ADVIES", "Bel deze week.", "", "TOON: vriendelijk"}));
  EXPECT_EQ(momenten_, std::vector<TMoment>({
                           {"Platform-AI (Claude) denkt na - dit kan even duren...", false, false, true},
                           {"Platform-AI-advies klaar.", false, false, true},
                       }));
  VerwachtRust(true, true);
}

TEST_F(AiTabTest, PlatformRepliesWithMissingMembers) {
  // Without a "met" object the whole reply is shown raw under the header; with only a summary,
  // ADVIES stays as an empty line and TOON is left out.
  const std::string zonderMet = R"({"ok":true,"resultaat":{"zonder":{"samenvatting":"X"}},"bron":"claude"})";
  const std::string alleenSamenvatting = R"({"ok":true,"resultaat":{"met":{"samenvatting":"Alleen dit."}}})";
  const struct {
    std::string antwoord;
    QStringList memo;
  } gevallen[] = {
      {zonderMet, {"=== AI-advies (platform, Claude) - ALLEEN-LEZEN ===", "", Q(zonderMet)}},
      {alleenSamenvatting,
       {"=== AI-advies (platform, Claude) - ALLEEN-LEZEN ===", "", "SAMENVATTING", "Alleen dit.", "", "ADVIES", ""}},
      {R"({"ok":true})", {"=== AI-advies (platform, Claude) - ALLEEN-LEZEN ===", "", R"({"ok":true})"}},
  };
  TAiTab& v = MaakGeladen();
  for (const auto& g : gevallen) {
    dienst_.Actie("ai_samenvatting", TScriptAntwoord::Json(g.antwoord));
    v.FPlatformKnop->click();
    EXPECT_EQ(Regels(v.FAdviesMemo), g.memo);
    EXPECT_EQ(Statussen().back(), "Platform-AI-advies klaar.");
  }
  VerwachtRust(true, true);
}

TEST_F(AiTabTest, FailedPlatformAdviceKeepsTheMemo) {
  TAiTab& v = MaakGeladen();
  v.FAdviesMemo->setPlainText("vorig advies");
  dienst_.Actie("ai_samenvatting", TScriptAntwoord::Json(R"({"ok":false,"error":"AI-limiet bereikt."})"));
  v.FPlatformKnop->click();
  EXPECT_EQ(Statussen(), std::vector<std::string>({"Platform-AI (Claude) denkt na - dit kan even duren...",
                                                   "Platform-AI mislukt: AI-limiet bereikt."}));
  EXPECT_EQ(v.FAdviesMemo->toPlainText(), "vorig advies");
  VerwachtRust(true, true);
}

// --- the memo ----------------------------------------------------------------------------

TEST_F(AiTabTest, AdviceLayoutWithAndWithoutSummaryAndTone) {
  TAiTab& v = Maak();
  const QString kop = "=== AI-advies (bron) - ALLEEN-LEZEN ===";
  // ToonAdvies replaces the old memo; an empty summary shows ruw instead, whose \r\n and \r
  // endings become separate lines and whose markup stays literal, and an empty tone drops the TOON
  // line.
  const struct {
    std::string samenvatting, advies, toon, ruw;
    QStringList regels;
  } gevallen[] = {
      {"S", "A", "T", "ruw", {kop, "", "SAMENVATTING", "S", "", "ADVIES", "A", "", "TOON: T"}},
      {"S", "", "", "ruw", {kop, "", "SAMENVATTING", "S", "", "ADVIES", ""}},
      {"S", "A", "", "ruw", {kop, "", "SAMENVATTING", "S", "", "ADVIES", "A"}},
      {"", "A", "T", "r1\r\nr2\rr3\n<b>", {kop, "", "r1", "r2", "r3", "<b>"}},
      {"", "", "", "", {kop, "", ""}},
  };
  for (const auto& g : gevallen) {
    v.FAdviesMemo->setPlainText("oud");
    v.ToonAdvies("bron", g.samenvatting, g.advies, g.toon, g.ruw);
    EXPECT_EQ(Regels(v.FAdviesMemo), g.regels);
  }
}

// --- installation help -------------------------------------------------------------------

TEST_F(AiTabTest, InstallationHelpShowsTheStepsAndOnlyItsRetryRefreshes) {
  // The dialog's title comes from the catalogue and its markup must show literally.
  zv::detail::VulTeksten({{"ai_hulp_titel", "", "Lokale AI <i>installeren</i>"}});
  const QStringList tekst = {
      "Ollama installeren (gratis, open source - de dossiergegevens blijven op deze computer):",
      "",
      "WINDOWS",
      "  1. Installeer via winget:  winget install Ollama.Ollama",
      "     (of download de installer van https://ollama.com/download)",
      "  2. Ollama start daarna automatisch als achtergrondservice.",
      "  3. Haal een model op (opdrachtprompt):  ollama pull llama3.2",
      "",
      "LINUX",
      "  1. Installeer:  curl -fsSL https://ollama.com/install.sh | sh",
      "  2. De systemd-service start automatisch (anders: ollama serve).",
      "  3. Haal een model op:  ollama pull llama3.2",
      "",
      "APPLE (macOS)",
      "  1. Installeer via Homebrew:  brew install ollama",
      "     (of download de app van https://ollama.com/download)",
      "  2. Start de app (menubalk-icoon) of draai:  ollama serve",
      "  3. Haal een model op (Terminal):  ollama pull llama3.2",
      "",
      "MODELKEUZE",
      "  - llama3.2 (ca. 2 GB): snel, prima voor samenvattingen en adviezen.",
      "  - qwen2.5:7b (ca. 5 GB): sterker in het Nederlands.",
      "  - Grotere modellen geven betere antwoorden maar vragen meer geheugen.",
      "",
      "Deze desktopclient praat rechtstreeks met http://127.0.0.1:11434; er is GEEN extra configuratie (zoals "
      "OLLAMA_ORIGINS voor de webapp) nodig. Klik na de installatie op \"Status verversen\".",
  };
  // Four ways of closing refresh nothing; only "Opnieuw controleren" closes and refreshes the
  // status.
  const struct {
    const char* naam;
    std::function<void(QWidget*)> sluit;
    bool ververst;
  } gevallen[] = {
      {"Sluiten", [](QWidget* w) { Control<QPushButton>(w, "&Sluiten")->click(); }, false},
      {"Escape", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Escape); }, false},
      {"Enter", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Return); }, false},
      {"sluitknop", [](QWidget* w) { w->close(); }, false},
      {"Opnieuw controleren", [](QWidget* w) { Control<QPushButton>(w, "Opnieuw controleren")->click(); }, true},
  };
  TAiTab& v = MaakGeladen();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Wis();
    bool gezien = false;
    // The hook runs while the dialog is up, so all checks and the closing happen inside it.
    zv::test::BijModaal([&](QWidget* w) {
      gezien = true;
      EXPECT_EQ(w->windowTitle(), "Zalvento");
      EXPECT_EQ(w->size(), QSize(560, 520));
      const auto* memo = w->findChild<QPlainTextEdit*>();
      EXPECT_EQ(memo->geometry(), QRect(16, 60, 528, 408));
      EXPECT_TRUE(memo->isReadOnly());
      EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
      EXPECT_EQ(memo->toPlainText().split('\n'), tekst);
      QPushButton* opnieuw = Control<QPushButton>(w, "Opnieuw controleren");
      QPushButton* sluiten = Control<QPushButton>(w, "&Sluiten");
      EXPECT_EQ(opnieuw->geometry(), QRect(276, 480, 160, 28));
      EXPECT_EQ(sluiten->geometry(), QRect(444, 480, 100, 28));
      EXPECT_TRUE(sluiten->isDefault());
      QLabel* titel = Control<QLabel>(w, "Lokale AI <i>installeren</i>");
      EXPECT_NE(titel, nullptr);
      if (titel) {
        EXPECT_EQ(titel->textFormat(), Qt::PlainText);
      }
      g.sluit(w);
    });
    Control<QPushButton>(Blad(), "Installatiehulp...")->click();
    EXPECT_TRUE(gezien);
    // No modal dialog is left once the click returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dienst_.Acties(), g.ververst ? std::vector<std::string>({"ai_status"}) : std::vector<std::string>());
    EXPECT_EQ(Statussen(), g.ververst ? std::vector<std::string>({"AI-status ververst."}) : std::vector<std::string>());
  }
  (void)v;
}

// --- lifetime and pictures ---------------------------------------------------------------

// The sheet outlives the view until the administration panel goes; its controls then do nothing.
TEST_F(AiTabTest, ControlsOfAFreedViewDoNothing) {
  // The sheet stays on the page after its view is freed; clicks on its kept controls must send and
  // report nothing.
  TAiTab& v = MaakGeladen();
  QPushButton* lokaal = v.FLokaalKnop;
  QPushButton* platform = v.FPlatformKnop;
  view_.reset();
  lokaal->click();
  platform->click();
  Control<QPushButton>(Blad(), "Status verversen")->click();
  EXPECT_TRUE(dienst_.Verzoeken().empty());
  EXPECT_TRUE(momenten_.empty());
}

TEST_F(AiTabTest, Pictures) {
  TAiTab& v = MaakGeladen();
  v.FLokaalKnop->click();
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  const QImage tab = pagina_.grab().toImage();
  EXPECT_EQ(tab.size(), pagina_.size());
  EXPECT_TRUE(tab.save(map + "/ai-tab.png"));

  // The help dialog is made directly, shown without its modal loop, and grabbed at its fixed 560
  // by 520.
  std::unique_ptr<QDialog> hulp = zv::detail::MaakInstallatieHulp();
  hulp->show();
  const QImage beeld = hulp->grab().toImage();
  EXPECT_EQ(beeld.size(), QSize(560, 520));
  EXPECT_TRUE(beeld.save(map + "/ai-installatiehulp.png"));
}

// --- against the demo service ------------------------------------------------------------

class AiDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start(0) picks a free port and returns it, for the URL built in Maak.
    poort_ = demo_.Start(0);
    ollama_.Antwoord("/api/tags", 200, Modellen({"llama3.2"}));
    ollama_.Antwoord("/api/chat", 200, Chat(kModelAdvies));
  }
  void TearDown() override {
    view_.reset();
    demo_.Stop();
  }

  TAiTab& Maak(const std::string& gebruiker, const std::string& code = "") {
    api_.SetServerUrl("http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php");
    // Each demo user's password is "demo-" followed by the user name; a login that stops at the
    // mfa step is finished with code.
    TLoginResultaat login = api_.Login(gebruiker, "demo-" + gebruiker, "");
    if (login.Stap == "mfa") login = api_.LoginMfa(login.Challenge, code);
    EXPECT_EQ(login.Stap, "klaar");
    pagina_.resize(928, 640);
    view_ = std::make_unique<TAiTab>(&pagina_, api_,
                                     [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
    pagina_.show();
    view_->Activeer();
    return *view_;
  }

  zv::demo::TDemoDienst demo_;
  int poort_ = 0;
  TOllamaNep ollama_;
  TZvApi api_;
  TPaginaControl pagina_;
  std::unique_ptr<TAiTab> view_;
  std::vector<std::string> statussen_;
};

TEST_F(AiDemoTest, EachCompanyGetsTheButtonsOfItsSources) {
  const struct {
    const char* gebruiker;
    const char* code;
    const char* bronnen;
    bool lokaal, platform;
  } gevallen[] = {
      {"klantbeheerder", "", "beide", true, true},
      {"mfa", "123456", "ollama", true, false},
      {"manager", "", "beide", true, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.gebruiker);
    TAiTab& v = Maak(g.gebruiker, g.code);
    // Each demo company's sources set the buttons, and every company has debtors to choose from.
    EXPECT_EQ(v.FBronnen, g.bronnen);
    EXPECT_EQ(v.FLokaalKnop->isEnabled(), g.lokaal);
    EXPECT_EQ(v.FPlatformKnop->isEnabled(), g.platform);
    EXPECT_GT(v.FDebiteurKeuze->count(), 0);
    EXPECT_EQ(statussen_.back(), "AI-status ververst.");
    view_.reset();
    while (pagina_.count() > 0) delete pagina_.widget(0);
    pagina_.hide();
  }
}

TEST_F(AiDemoTest, CompanyAdministratorGetsAPlatformAndALocalAdviceForADebtor) {
  TAiTab& v = Maak("klantbeheerder");
  const std::string debiteur = S(v.FDebiteurKeuze->currentText());
  ASSERT_FALSE(debiteur.empty());

  v.FPlatformKnop->click();
  EXPECT_EQ(statussen_.back(), "Platform-AI-advies klaar.");
  const QStringList platform = Regels(v.FAdviesMemo);
  ASSERT_GE(platform.size(), 7);
  EXPECT_EQ(platform[0], "=== AI-advies (platform, Claude) - ALLEEN-LEZEN ===");
  EXPECT_EQ(platform[2], "SAMENVATTING");
  // The demo's summary begins with the chosen debtor's name.
  EXPECT_TRUE(platform[3].startsWith(Q(debiteur))) << platform[3].toStdString();
  EXPECT_EQ(platform[5], "ADVIES");
  EXPECT_FALSE(platform[6].isEmpty());

  // The local model gets the service's instructions and the debtor's data; its answer is shown.
  v.FLokaalKnop->click();
  EXPECT_EQ(statussen_.back(), "Lokaal AI-advies klaar (gegevens zijn deze werkplek niet verlaten).");
  const auto chat = nlohmann::json::parse(ollama_.Verzoeken().back().body);
  EXPECT_EQ(chat["model"], "llama3.2");
  EXPECT_FALSE(chat["messages"][0]["content"].get<std::string>().empty());
  // The user message is a JSON string holding the debtor's data, whose name must match the chosen
  // debtor.
  const auto gegevens = nlohmann::json::parse(chat["messages"][1]["content"].get<std::string>());
  EXPECT_EQ(gegevens["debiteur"]["naam"], debiteur);
  EXPECT_EQ(Regels(v.FAdviesMemo).mid(0, 4),
            QStringList({"=== AI-advies (lokaal, llama3.2) - ALLEEN-LEZEN ===", "", "SAMENVATTING", "S \"1\""}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The service refuses the platform AI for a company that allows only the local model, also
// when it is asked without the button.
TEST_F(AiDemoTest, LocalOnlyCompanyIsRefusedThePlatformAi) {
  TAiTab& v = Maak("mfa", "123456");
  // Called directly, bypassing the disabled button, so the refusal must come from the service.
  v.AdviesPlatformClick();
  EXPECT_EQ(statussen_.back(), "Platform-AI mislukt: Dit klantbedrijf staat de platform-AI niet toe.");
  EXPECT_FALSE(v.FPlatformKnop->isEnabled());
  EXPECT_TRUE(v.FLokaalKnop->isEnabled());
}
