#include "uOllama.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "dichte_poort.h"
#include "ollama_nep.h"

namespace {

using namespace std::chrono_literals;

const char* const kGeenAntwoordBegin = "Het lokale model gaf geen antwoord terug (model ";

// Points the client at a port where every connection is refused.
class TGeenOllama {
 public:
  TGeenOllama() { zv::seam::ZetOllamaPoort(dicht_.Poort()); }
  ~TGeenOllama() { zv::seam::ZetOllamaPoort(0); }

 private:
  TDichtePoort dicht_;
};

TEST(OllamaModellen, ListsTheNamesWithAPlainGet) {
  TOllamaNep nep;
  nep.Antwoord("/api/tags", 200, R"({"models":[{"name":"llama3:8b","size":1},{"name":"mistral"}]})");
  TJsonRij lijst{"oud"};
  ASSERT_TRUE(OllamaModellen(lijst));
  EXPECT_EQ(lijst, (TJsonRij{"llama3:8b", "mistral"}));
  const auto verzoeken = nep.Verzoeken();
  ASSERT_EQ(verzoeken.size(), 1u);
  EXPECT_EQ(verzoeken[0].methode, "GET");
  EXPECT_EQ(verzoeken[0].pad, "/api/tags");
  EXPECT_EQ(verzoeken[0].koppen.count("Content-Type"), 0u);
  EXPECT_EQ(verzoeken[0].koppen.count("X-Zv-Sig"), 0u);
}

TEST(OllamaModellen, OnlyStatus200CountsAsAnAnswer) {
  struct {
    int status;
    std::string body;
    bool ok;
    TJsonRij lijst;
  } gevallen[] = {
      {200, R"({"models":[]})", true, {}},
      {200, "{}", true, {}},
      {200, "geen json", true, {}},
      {200, R"({"models":[{"size":1},5,{"name":"a"}]})", true, {"", "", "a"}},
      {500, R"({"models":[{"name":"a"}]})", false, {}},
      {404, "", false, {}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.body);
    TOllamaNep nep;
    nep.Antwoord("/api/tags", g.status, g.body);
    TJsonRij lijst{"oud"};
    EXPECT_EQ(OllamaModellen(lijst), g.ok);
    EXPECT_EQ(lijst, g.lijst);
  }
}

TEST(OllamaModellen, NoServerGivesFalseAndAnEmptyList) {
  TGeenOllama geenServer;
  TJsonRij lijst{"oud"};
  EXPECT_FALSE(OllamaModellen(lijst));
  EXPECT_TRUE(lijst.empty());
}

TEST(OllamaChat, SendsOneCompactBodyAndReturnsTheTrimmedAnswer) {
  TOllamaNep nep;
  nep.Antwoord("/api/chat", 200, R"({"model":"m","message":{"role":"assistant","content":"  Samenvatting.\n"}})");
  EXPECT_EQ(OllamaChat("llama3", "Je bent kort.", "Vat samen."), "Samenvatting.");
  const auto verzoeken = nep.Verzoeken();
  ASSERT_EQ(verzoeken.size(), 1u);
  EXPECT_EQ(verzoeken[0].methode, "POST");
  EXPECT_EQ(verzoeken[0].pad, "/api/chat");
  EXPECT_EQ(verzoeken[0].koppen.find("Content-Type")->second, "application/json");
  EXPECT_EQ(verzoeken[0].body,
            R"({"model":"llama3","stream":false,"messages":[{"role":"system","content":"Je bent kort."},)"
            R"({"role":"user","content":"Vat samen."}]})");
}

TEST(OllamaChat, AwkwardTextsStayValidJson) {
  TOllamaNep nep;
  nep.Antwoord("/api/chat", 200, R"({"message":{"content":"ok"}})");
  const std::string model = "m\"1\\", systeem = "regel 1\nregel 2\t\"x\"", gebruiker = "café \\ \x01 einde";
  EXPECT_EQ(OllamaChat(model, systeem, gebruiker), "ok");
  const auto json = nlohmann::ordered_json::parse(nep.Verzoeken().at(0).body);
  EXPECT_EQ(json["model"], model);
  EXPECT_EQ(json["stream"], false);
  EXPECT_EQ(json["messages"][0]["role"], "system");
  EXPECT_EQ(json["messages"][0]["content"], systeem);
  EXPECT_EQ(json["messages"][1]["role"], "user");
  EXPECT_EQ(json["messages"][1]["content"], gebruiker);
}

TEST(OllamaChat, AnEmptyAnswerNamesTheModel) {
  struct {
    int status;
    std::string body;
  } gevallen[] = {
      {404, "404 page not found"},
      {500, R"({"error":"model \"llama3\" not found, try pulling it first"})"},
      {200, R"({"message":{"content":"  \n \n"}})"},
      {200, R"({"message":{}})"},
      {200, "geen json"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.body);
    TOllamaNep nep;
    nep.Antwoord("/api/chat", g.status, g.body);
    try {
      OllamaChat("llama3", "s", "u");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(),
                   "Het lokale model gaf geen antwoord terug (model \"llama3\"; is het gedownload met \"ollama pull\"?).");
    }
  }
}

TEST(OllamaChat, NoServerIsReportedAsUnreachable) {
  TGeenOllama geenServer;
  try {
    OllamaChat("llama3", "s", "u");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string bericht = e.what();
    const std::string begin = "Lokale LLM niet bereikbaar of te traag: ";
    EXPECT_EQ(bericht.rfind(begin, 0), 0u) << bericht;
    EXPECT_GT(bericht.size(), begin.size()) << "the transport's message follows";
    EXPECT_EQ(bericht.find(kGeenAntwoordBegin), std::string::npos);
  }
}

TEST(OllamaVerzoek, GetNeedsStatus200AndPostTakesAnyStatus) {
  TOllamaNep nep;
  nep.Antwoord("/api/chat", 500, R"({"error":"kapot"})");
  EXPECT_EQ(OllamaVerzoek("/api/chat", "{}", 1000), R"({"error":"kapot"})");
  EXPECT_THROW(OllamaVerzoek("/api/chat", "", 1000), std::runtime_error);
  EXPECT_THROW(OllamaVerzoek("/api/onbekend", "", 1000), std::runtime_error);
}

TEST(OllamaVerzoek, ASilentServerRunsIntoTheReadTimeOut) {
  TOllamaNep nep;
  nep.Antwoord("/api/tags", 200, R"({"models":[]})");
  nep.Vertraag(5s);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_THROW(OllamaVerzoek("/api/tags", "", 200), std::runtime_error);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 3s);
}

}  // namespace
