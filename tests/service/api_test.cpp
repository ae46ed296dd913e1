/*
 * Runs TZvApi against a local scripted service that records every request it receives. SetUp
 * points the client at that service and gives it a default JSON reply; each test scripts replies
 * per action with dienst.Actie and inspects what arrived through Laatste and Verzoeken. Signatures
 * are checked by recomputing them with OpenSSL-based references. A logged-in session is simulated
 * by setting the private token directly, without a login exchange.
 */
#include "uApi.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>

#include "dichte_poort.h"
#include "openssl_referentie.h"
#include "api_melding.h"
#include "testdienst.h"

// Setting a non-empty token through this class is enough for IsIngelogd to report a session.
class TZvApiTestToegang {
 public:
  static void ZetToken(TZvApi& api, const std::string& token) { api.FToken = token; }
};

namespace {

using namespace std::chrono_literals;

const char* const kSecret = "geheim-werkplek-secret";
const char* const kToken = "sessie-token-123";

// Keeps only the client's own header names, in recorded order, so tests can compare the exact set
// and order while ignoring whatever else the transport adds.
std::vector<std::string> EigenKoppen(const TOpgenomenVerzoek& v) {
  std::vector<std::string> namen;
  for (const auto& naam : v.KopNamen())
    if (naam == "Content-Type" || naam == "X-Auth-Token" || naam.starts_with("X-Zv-")) namen.push_back(naam);
  return namen;
}


class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api.SetServerUrl(dienst.ApiUrl());
    // Ping's text "Zalvento - 12:00" is built from this default reply.
    dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true,"app":"Zalvento","tijd":"12:00"})"));
  }

  // Recomputes the signature of a recorded request the way the service does.
  void VerwachtHandtekening(const TOpgenomenVerzoek& v, const std::string& actie, const std::string& token) {
    EXPECT_EQ(v.Kop("X-Zv-Client-Id"), "werkplek-7");
    EXPECT_TRUE(std::regex_match(v.Kop("X-Zv-Nonce"), std::regex("[0-9a-f]{32}"))) << v.Kop("X-Zv-Nonce");
    // std::stol throws on a missing or non-numeric header, which fails the test.
    const long tijd = std::stol(v.Kop("X-Zv-Tijd"));
    const long nu = long(std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count());
    // The timestamp may differ from the clock here by at most 5 seconds.
    EXPECT_LE(std::abs(nu - tijd), 5);
    // Time, nonce, action, SHA-256 hex of the body and token, joined by newlines; before login the
    // token is empty, so the text ends in "\n". The key is the untrimmed kSecret.
    const std::string tekst = v.Kop("X-Zv-Tijd") + "\n" + v.Kop("X-Zv-Nonce") + "\n" + actie + "\n" +
                              OpenSslSha256Hex(v.Body) + "\n" + token;
    EXPECT_EQ(v.Kop("X-Zv-Sig"), OpenSslHmacHex(kSecret, tekst));
  }

  TTestDienst dienst;
  TZvApi api;
};

TEST_F(ApiTest, UnsignedRequestBeforeLogin) {
  // Without credentials or token only Content-Type is sent, and the action travels as the query.
  EXPECT_EQ(api.Post("dashboard", R"({"a": 1})"), R"({"ok":true,"app":"Zalvento","tijd":"12:00"})");
  const auto v = dienst.Laatste();
  EXPECT_EQ(v.Methode, "POST");
  EXPECT_EQ(v.Pad, "/backend/api.php");
  EXPECT_EQ(v.Query, "action=dashboard");
  EXPECT_EQ(v.Body, R"({"a": 1})");
  EXPECT_EQ(EigenKoppen(v), std::vector<std::string>{"Content-Type"});
  EXPECT_EQ(v.Kop("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(ApiTest, SignedRequestsBeforeAndAfterLogin) {
  // The padding around id and secret must be trimmed away, or the id and HMAC checks fail.
  api.ZetWerkplek("  werkplek-7 ", std::string("\t") + kSecret + "  ");
  api.Post("debiteuren_list", R"({"zoek":"ä"})");
  const auto voor = dienst.Laatste();
  EXPECT_EQ(EigenKoppen(voor),
            (std::vector<std::string>{"Content-Type", "X-Zv-Client-Id", "X-Zv-Tijd", "X-Zv-Nonce", "X-Zv-Sig"}));
  VerwachtHandtekening(voor, "debiteuren_list", "");

  TZvApiTestToegang::ZetToken(api, kToken);
  EXPECT_TRUE(api.IsIngelogd());
  api.Post("debiteuren_list", R"({"zoek":"ä"})");
  const auto na = dienst.Laatste();
  EXPECT_EQ(EigenKoppen(na), (std::vector<std::string>{"Content-Type", "X-Auth-Token", "X-Zv-Client-Id", "X-Zv-Tijd",
                                                       "X-Zv-Nonce", "X-Zv-Sig"}));
  EXPECT_EQ(na.Kop("X-Auth-Token"), kToken);
  VerwachtHandtekening(na, "debiteuren_list", kToken);
  // Each request gets a fresh nonce.
  EXPECT_NE(voor.Kop("X-Zv-Nonce"), na.Kop("X-Zv-Nonce"));
}

TEST_F(ApiTest, BlankBodyIsSentAndSignedAsEmptyObject) {
  api.ZetWerkplek("werkplek-7", kSecret);
  // Empty or whitespace-only bodies are sent as "{}", and the signature covers "{}", not the blank
  // text.
  for (const std::string body : {"", "   ", "\t\r\n "}) {
    api.Post("ping", body);
    const auto v = dienst.Laatste();
    EXPECT_EQ(v.Body, "{}");
    VerwachtHandtekening(v, "ping", "");
  }
  api.Post("ping", " {} ");  // anything else goes as it stands
  EXPECT_EQ(dienst.Laatste().Body, " {} ");
}

TEST_F(ApiTest, EitherCredentialEmptySwitchesSigningOff) {
  // An empty id, or a secret that is blank after trimming, leaves only Content-Type.
  for (const auto& [id, secret] : std::vector<std::pair<std::string, std::string>>{{"", kSecret}, {"id", "  "}}) {
    api.ZetWerkplek(id, secret);
    api.Post("ping", "{}");
    EXPECT_EQ(EigenKoppen(dienst.Laatste()), std::vector<std::string>{"Content-Type"});
  }
}

TEST_F(ApiTest, WisSessieLogsOutButKeepsSigning) {
  api.ZetWerkplek("werkplek-7", kSecret);
  TZvApiTestToegang::ZetToken(api, kToken);
  // Drops the token but keeps the workstation credentials, so requests stay signed.
  api.WisSessie();
  EXPECT_FALSE(api.IsIngelogd());
  api.Post("ping", "{}");
  const auto v = dienst.Laatste();
  EXPECT_FALSE(v.HeeftKop("X-Auth-Token"));
  VerwachtHandtekening(v, "ping", "");
}

TEST_F(ApiTest, ReplyOkRule) {
  struct Geval {
    int status;
    std::string body;
    std::optional<std::string> fout;  // nullopt: success
  };
  const std::string onbekend = "Onbekende fout van de server.";
  // The HTTP status plays no part. "ok" counts as true for true, 1, "1" and "true" in any letter
  // case, not for "ja"; on success Post returns the body unchanged. A string "error" is used as it
  // stands, even when empty; null, absent or unreadable gives the default message.
  const std::vector<Geval> gevallen = {
      {200, R"({"ok":true})", std::nullopt},
      {200, R"({"ok":1})", std::nullopt},
      {200, R"({"ok":"1"})", std::nullopt},
      {200, R"({"ok":"TrUe"})", std::nullopt},
      {404, R"({"ok":true})", std::nullopt},
      {200, R"({"ok":false,"error":"Wachtwoord onjuist."})", "Wachtwoord onjuist."},
      {500, R"({"ok":false,"error":"Wachtwoord onjuist."})", "Wachtwoord onjuist."},
      {200, R"({"ok":"ja","error":"nee"})", "nee"},
      {200, R"({"ok":false})", onbekend},
      {200, R"({"ok":false,"error":null})", onbekend},
      {200, R"({"ok":false,"error":""})", ""},
      {200, R"({})", onbekend},
      {200, R"({"error":"sessie verlopen"})", "sessie verlopen"},
      {500, "<html><body>Internal Server Error</body></html>", onbekend},
      {200, R"({"ok":true,"data":[1,2)", onbekend},
      {200, "", onbekend},
      {200, std::string("\x00\xff\x01" "binair", 9), onbekend},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.body);
    dienst.Actie("x", TScriptAntwoord::Json(g.body, g.status));
    if (!g.fout) {
      EXPECT_EQ(api.Post("x", "{}"), g.body);
    } else {
      EXPECT_EQ(ApiMelding([&] { api.Post("x", "{}"); }), *g.fout);
    }
    dienst.WisVerzoeken();
  }
}

TEST_F(ApiTest, OkOrErrorHoldingAnObjectRaisesTheReadersError) {
  dienst.Actie("x", TScriptAntwoord::Json(R"({"ok":false,"error":{"code":1}})"));
  // An object where a string is read escapes as the JSON library's type_error, not as an API
  // error.
  EXPECT_THROW(api.Post("x", "{}"), nlohmann::json::type_error);
}

TEST_F(ApiTest, HugeReplyIsReadWhole) {
  const std::string groot = R"({"ok":true,"vulling":")" + std::string(1 << 20, 'x') + "\"}";
  dienst.Actie("groot", TScriptAntwoord::Json(groot));
  // A reply of more than 1 MiB comes back in full.
  EXPECT_EQ(api.Post("groot", "{}").size(), groot.size());
}

TEST_F(ApiTest, ServerUrlRules) {
  TZvApi leeg;
  EXPECT_EQ(ApiMelding([&] { leeg.Post("ping", "{}"); }), "Geen server-URL ingesteld.");

  EXPECT_EQ(ApiMelding([&] { api.SetServerUrl("http://example.nl/backend/api.php"); }),
            "De server-URL moet met https:// beginnen. Over http gaan uw wachtwoord en gegevens onversleuteld over het "
            "netwerk.");
  // A refused URL leaves the previous one in place; plain http is refused for this non-local host.
  EXPECT_EQ(api.ServerUrl(), dienst.ApiUrl());  // unchanged after a refusal
  api.SetServerUrl("  " + dienst.ApiUrl() + " ");
  EXPECT_EQ(api.ServerUrl(), dienst.ApiUrl());

  api.SetServerUrl("   ");
  // A blank URL clears the setting, after which Post refuses without sending anything.
  EXPECT_EQ(api.ServerUrl(), "");
  EXPECT_EQ(ApiMelding([&] { api.Post("ping", "{}"); }), "Geen server-URL ingesteld.");
  EXPECT_TRUE(dienst.Verzoeken().empty());
}

TEST_F(ApiTest, TransportFailure) {
  // A port with nothing listening; plain http is accepted here because the host is 127.0.0.1.
  TDichtePoort dicht;
  api.SetServerUrl("http://127.0.0.1:" + std::to_string(dicht.Poort()) + "/backend/api.php");
  api.ZetWerkplek("werkplek-7", kSecret);
  TZvApiTestToegang::ZetToken(api, kToken);
  const std::string melding = ApiMelding([&] { api.Post("ping", "{}"); });
  EXPECT_TRUE(melding.starts_with("Verbindingsfout: ")) << melding;
  EXPECT_GT(melding.size(), std::string("Verbindingsfout: ").size());
  // The failure message must never contain the secret or the token.
  EXPECT_EQ(melding.find(kSecret), std::string::npos);
  EXPECT_EQ(melding.find(kToken), std::string::npos);
}

TEST_F(ApiTest, BrokenConnectionIsATransportFailure) {
  TScriptAntwoord weg;
  // The service drops the connection instead of replying.
  weg.Verbreek = true;
  dienst.Actie("x", weg);
  EXPECT_TRUE(ApiMelding([&] { api.Post("x", "{}"); }).starts_with("Verbindingsfout: "));
}

TEST_F(ApiTest, NoReadTimeOut) {
  // The reply is paused longer than the connect limit and still arrives, so the limit covers
  // connecting only. The limit is reset afterwards because EXPECT does not leave the test.
  zv::seam::ZetVerbindTijd(100);
  TScriptAntwoord traag = TScriptAntwoord::Json(R"({"ok":true})");
  traag.Pauze = 400ms;
  dienst.Actie("traag", traag);
  EXPECT_EQ(api.Post("traag", "{}"), R"({"ok":true})");
  zv::seam::ZetVerbindTijd(std::nullopt);
}

TEST_F(ApiTest, ProxyEnvironmentIsIgnored) {
  TDichtePoort dicht;
  const std::string dood = "http://127.0.0.1:" + std::to_string(dicht.Poort());
  // Every proxy points at a closed port with nothing exempted, so a client that honoured them
  // would fail the request.
  for (const char* naam : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) setenv(naam, dood.c_str(), 1);
  setenv("NO_PROXY", "", 1);
  EXPECT_NO_THROW(api.Post("ping", "{}"));
  for (const char* naam : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy", "NO_PROXY"}) unsetenv(naam);
  // Exactly one request reached the service directly.
  EXPECT_EQ(dienst.Verzoeken().size(), 1u);
}

TEST_F(ApiTest, RedirectsAreFollowed) {
  // A 307 keeps POST and its body; the client follows it to another path, so the service records
  // two requests.
  dienst.Actie("oud", TScriptAntwoord::Doorverwijzing(dienst.Basis() + "/nieuw/api.php?action=nieuw", 307));
  dienst.Actie("nieuw", TScriptAntwoord::Json(R"({"ok":true,"waar":"nieuw"})"));
  EXPECT_EQ(api.Post("oud", "{}"), R"({"ok":true,"waar":"nieuw"})");
  ASSERT_EQ(dienst.Verzoeken().size(), 2u);
  EXPECT_EQ(dienst.Laatste().Pad, "/nieuw/api.php");
}

TEST_F(ApiTest, PingRoepAndPasswordChange) {
  std::string tekst;
  EXPECT_TRUE(api.Ping(tekst));
  EXPECT_EQ(tekst, "Zalvento - 12:00");
  EXPECT_EQ(dienst.Laatste().Query, "action=ping");
  dienst.Actie("ping", TScriptAntwoord::Json(R"({"ok":true})"));
  EXPECT_TRUE(api.Ping(tekst));
  // Missing "app" gives "onbekend" and missing "tijd" gives an empty part.
  EXPECT_EQ(tekst, "onbekend - ");
  dienst.Actie("ping", TScriptAntwoord::Json(R"({"ok":false,"error":"onderhoud"})"));
  EXPECT_FALSE(api.Ping(tekst));
  EXPECT_EQ(tekst, "onderhoud");

  dienst.WisVerzoeken();
  EXPECT_EQ(ApiMelding([&] { api.Roep("klant_get"); }), "Niet ingelogd.");
  EXPECT_EQ(ApiMelding([&] { api.WachtwoordWijzigen("a", "b"); }), "Niet ingelogd.");
  // Without a token both calls raise "Niet ingelogd." before anything is sent.
  EXPECT_TRUE(dienst.Verzoeken().empty());

  TZvApiTestToegang::ZetToken(api, kToken);
  dienst.Actie("klant_get", TScriptAntwoord::Json(R"({"ok":true,"klant":{}})"));
  EXPECT_EQ(api.Roep("klant_get"), R"({"ok":true,"klant":{}})");
  EXPECT_EQ(dienst.Laatste().Body, "{}");
  api.WachtwoordWijzigen("oud\"wacht\\woord", "nieuw\twachtwoord");
  EXPECT_EQ(dienst.Laatste().Query, "action=wachtwoord_wijzigen");
  // Quote, backslash and tab in the passwords come out JSON-escaped.
  EXPECT_EQ(dienst.Laatste().Body,
            R"({"huidig_wachtwoord":"oud\"wacht\\woord","nieuw_wachtwoord":"nieuw\twachtwoord"})");
}

}  // namespace
