// The session against replies no honest service sends: bodies without end, HTTP/2 offered by
// the server, control characters in credentials, redirects to other schemes, and download
// names that point at links, FIFOs, folders or nothing the file system takes.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "api_melding.h"
#include "testdienst.h"
#include "tijdelijke_map.h"
#include "uApi.h"
#include "uOllama.h"
#include "uTls.h"
#include "uWerkplek.h"
#include "werkmappen.h"

// Lets the tests put a session token straight into a TZvApi, so the limit and download tests can
// send requests as a logged-in session without scripting a login exchange first.
class TZvApiTestToegang {
 public:
  static void ZetToken(TZvApi& api, const std::string& token) { api.FToken = token; }
};

namespace {

namespace fs = std::filesystem;

// 2^20 = 1,048,576 bytes, the size that the "1 MiB" in the expected messages refers to.
constexpr std::size_t kEenMiB = std::size_t(1) << 20;

// Lists the names of the direct entries of a folder. The iteration order is unspecified, so
// callers only compare against a single name or a count.
std::vector<std::string> Inhoud(const fs::path& map) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().filename().string());
  return namen;
}

// Builds a reply marked Eindeloos whose body opens an object and an array that are never closed.
// No prefix of it parses as complete JSON. The optional headers let a case add Content-Length or
// Content-Disposition.
TScriptAntwoord Eindeloos(const std::string& contentType, const TKoppen& koppen = {}) {
  TScriptAntwoord a;
  a.Eindeloos = true;
  a.ContentType = contentType;
  a.Body = R"({"ok":true,"rijen":["nog een rij"],)";
  a.Koppen = koppen;
  return a;
}

// A session over plain HTTP with a reply limit of 1 MiB.
class BegrensdTest : public ::testing::Test {
 protected:
  // The reply limit is set through the seam before any request, and the token is set so requests
  // go out as an authenticated session.
  void SetUp() override {
    zv::seam::ZetMaxAntwoord(kEenMiB);
    api.SetServerUrl(dienst.ApiUrl());
    TZvApiTestToegang::ZetToken(api, "token-1");
  }
  // Resets the limit so later tests in the same binary run with the default again.
  void TearDown() override { zv::seam::ZetMaxAntwoord(std::nullopt); }

  TTestDienst dienst;
  TZvApi api;
  TTijdelijkeMap map;
};

// The second case announces Content-Length 2,097,152 (2 MiB). It must produce the same message as
// the unannounced endless body. The case name is streamed into a failure so the two can be told
// apart.
TEST_F(BegrensdTest, ReplyPastTheLimitIsAbortedWithADutchMessage) {
  const std::vector<std::pair<std::string, TScriptAntwoord>> gevallen = {
      {"without end", Eindeloos("application/json")},
      {"announced too long", Eindeloos("application/json", {{"Content-Length", std::to_string(2 * kEenMiB)}})},
  };
  for (const auto& [naam, antwoord] : gevallen) {
    dienst.Actie("lijst", antwoord);
    EXPECT_EQ(ApiMelding([&] { api.Post("lijst", "{}"); }),
              "Het antwoord van de server is groter dan 1 MiB en is afgebroken.")
        << naam;
  }
}

// An aborted login reply must not leave a half-set token behind, so IsIngelogd stays false.
TEST_F(BegrensdTest, LoginStepPastTheLimitLeavesTheSessionLoggedOut) {
  dienst.Actie("login", Eindeloos("application/json"));
  EXPECT_EQ(ApiMelding([&] { api.Login("jan", "w", ""); }),
            "Het antwoord van de server is groter dan 1 MiB en is afgebroken.");
  EXPECT_FALSE(api.IsIngelogd());
}

// After the abort the target folder must be empty: no partial file and no file under the announced
// name groot.xlsx.
TEST_F(BegrensdTest, DownloadPastTheLimitWritesNothing) {
  dienst.Actie("dashboard_excel",
               Eindeloos("application/octet-stream", {{"Content-Disposition", "attachment; filename=groot.xlsx"}}));
  EXPECT_EQ(ApiMelding([&] { api.Download("dashboard_excel", "{}", map.Tekst()); }),
            "Downloaden mislukt: het bestand is groter dan 1 MiB.");
  EXPECT_TRUE(Inhoud(map.Pad()).empty());
}

// Each loop step adds 1003 bytes (a 1000-byte row plus two quotes and a comma). The loop stops
// once the body reaches 1,046,576 bytes (1 MiB minus 2000), so the body ends below 1,047,579
// bytes. The closing "laatste"]} adds 11 more, staying under 1,048,576 bytes. A body just under
// the limit must pass through byte for byte.
TEST_F(BegrensdTest, ReplyWithinTheLimitStillArrives) {
  const std::string rij = std::string(1000, 'r');
  std::string body = R"({"ok":true,"r":[)";
  while (body.size() < kEenMiB - 2 * rij.size()) body += "\"" + rij + "\",";
  body += "\"laatste\"]}";
  dienst.Actie("lijst", TScriptAntwoord::Json(body));
  EXPECT_EQ(api.Post("lijst", "{}"), body);
}

// The local model client is pointed at the test service through the seam. Its refusal message
// names 64 MiB, a cap of its own that is separate from the 1 MiB limit set in SetUp.
TEST_F(BegrensdTest, LocalModelAnswerWithoutEndIsRefused) {
  zv::seam::ZetOllamaPoort(dienst.Poort());
  dienst.Pad("/api/chat", Eindeloos("application/json"));
  try {
    OllamaChat("m", "s", "u");
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Lokale LLM niet bereikbaar of te traag: het antwoord is groter dan 64 MiB");
  }
  zv::seam::ZetOllamaPoort(0);
}

// 5000 two-byte characters give a 10,000-byte error text. The message may hold at most 500 bytes
// of it plus the 3-byte ellipsis U+2026, hence 503.
TEST_F(BegrensdTest, ServiceErrorTextIsCutToAReadableLength) {
  std::string lang;
  for (int i = 0; i < 5000; ++i) lang += "\xC3\xA9";  // é, two bytes each
  dienst.Actie("lijst", TScriptAntwoord::Json(R"({"ok":false,"error":")" + lang + R"("})", 500));
  const std::string melding = ApiMelding([&] { api.Post("lijst", "{}"); });
  ASSERT_LE(melding.size(), 503u);
  // On failure, only the last 8 bytes are printed, to show what the message ended with.
  ASSERT_TRUE(melding.ends_with("\xE2\x80\xA6")) << melding.substr(melding.size() - 8);
  // The part before the ellipsis must be a prefix of the original text. Since every character is 2
  // bytes, an odd length would mean a character was split.
  const std::string kop = melding.substr(0, melding.size() - 3);
  EXPECT_EQ(kop, lang.substr(0, kop.size()));
  EXPECT_EQ(kop.size() % 2, 0u) << "cut inside a character";

  // A short error text comes through unchanged, without an ellipsis.
  dienst.Actie("kort", TScriptAntwoord::Json(R"({"ok":false,"error":"Geen toegang."})"));
  EXPECT_EQ(ApiMelding([&] { api.Post("kort", "{}"); }), "Geen toegang.");
}

// ---------------------------------------------------------------------------------------

class Http11Test : public ::testing::Test {
 protected:
  // The service offers HTTP/2 through ALPN, so only the client's own restriction can keep the
  // connection at HTTP/1.1. The default reply completes a login step, letting the login below
  // succeed.
  void SetUp() override {
    zv::seam::ZetCaBundels(std::vector<std::string>{TTestCertificaten::Geef().CaBestand()});
    dienst.BiedHttp2Aan();
    dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true,"stap":"klaar","token":"t"})"));
    api.SetServerUrl(dienst.ApiUrl());
  }
  void TearDown() override { zv::seam::ZetCaBundels(std::nullopt); }

  // Checks the most recent request on four points: the client offered exactly one ALPN protocol,
  // the service chose it, the method was POST, and the request line said HTTP/1.1. The argument
  // names the path under test in any failure.
  void VerwachtHttp11(const std::string& wat) {
    const auto v = dienst.Laatste();
    EXPECT_EQ(v.AangebodenAlpn, std::vector<std::string>{"http/1.1"}) << wat;
    EXPECT_EQ(v.GekozenAlpn, "http/1.1") << wat;
    EXPECT_EQ(v.Methode, "POST") << wat;
    EXPECT_EQ(v.Versie, "HTTP/1.1") << wat;
  }

  // HTTPS is needed because ALPN is only negotiated during a TLS handshake.
  TTestDienst dienst{TTestDienst::TSoort::Https};
  TZvApi api;
};

// Covers the three request paths of the session in turn: a plain action, a login step and a file
// download.
TEST_F(Http11Test, EveryRequestOffersAndSpeaksHttp11Only) {
  api.Post("ping", "{}");
  VerwachtHttp11("request");
  api.Login("jan", "w", "");
  VerwachtHttp11("login step");
  TTijdelijkeMap map;
  dienst.Actie("actie_pdf", TScriptAntwoord::Bestand("%PDF", "application/pdf", "attachment; filename=a.pdf"));
  api.Download("actie_pdf", "{}", map.Tekst());
  VerwachtHttp11("download");
}

// Any other HTTP client of the client (the update check's) is attached through the guard.
TEST_F(Http11Test, TheGuardMakesAnyClientHttp11) {
  // A bare libcurl handle that only BeveiligClient configures. The unique_ptr calls
  // curl_easy_cleanup even when an ASSERT returns early.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> client(curl_easy_init(), &curl_easy_cleanup);
  const std::string adres = dienst.Basis() + "/versie.txt";
  dienst.Pad("/versie.txt", TScriptAntwoord::Bestand("2.5", "text/plain", ""));
  BeveiligClient(client.get(), adres);
  curl_easy_setopt(client.get(), CURLOPT_URL, adres.c_str());
  // The unary + turns the captureless lambda into a plain function pointer, which the variadic
  // curl_easy_setopt needs. Returning g * n accepts every byte; returning less would make libcurl
  // stop with a write error.
  curl_easy_setopt(client.get(), CURLOPT_WRITEFUNCTION, +[](char*, size_t g, size_t n, void*) { return g * n; });
  ASSERT_EQ(curl_easy_perform(client.get()), CURLE_OK);
  const auto v = dienst.Laatste();
  EXPECT_EQ(v.AangebodenAlpn, std::vector<std::string>{"http/1.1"});
  EXPECT_EQ(v.Versie, "HTTP/1.1");
}

// ---------------------------------------------------------------------------------------

class KopTest : public ::testing::Test {
 protected:
  // Every action that a test does not script gets a successful JSON reply.
  void SetUp() override {
    api.SetServerUrl(dienst.ApiUrl());
    dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
  }

  // Checks every request the service received, not only the last, and prints the query of any
  // request that carries the injected header.
  void VerwachtGeenIngevoegdeKop() {
    for (const auto& v : dienst.Verzoeken()) EXPECT_FALSE(v.HeeftKop("X-Ingevoegd")) << v.Query;
  }

  TTestDienst dienst;
  TZvApi api;
};

// Escaped in the JSON text, so the reply itself is valid.
const std::vector<std::string> kOnveiligeTokens = {
    R"(t\r\nX-Ingevoegd: 1)", R"(t\nX-Ingevoegd: 1)", R"(t\rX)", R"(t\u0000x)", R"(t\tx)", R"(t\u001fx)", R"(t\u007fx)",
};

// For each token and for both login steps, a control character makes the whole reply unreadable
// and the session stays logged out. The ping afterwards shows that no token was kept: it carries
// neither the injected header nor an X-Auth-Token.
TEST_F(KopTest, TokenWithAControlCharacterIsAnUnreadableLoginReply) {
  for (const std::string& token : kOnveiligeTokens) {
    for (const std::string stap : {"login", "login_mfa"}) {
      dienst.Actie(stap, TScriptAntwoord::Json(R"({"ok":true,"stap":"klaar","token":")" + token + R"(","username":"jan"})"));
      EXPECT_EQ(ApiMelding([&] {
                  if (stap == "login")
                    api.Login("jan", "w", "");
                  else
                    api.LoginMfa("c", "123456");
                }),
                "Onbekende fout van de server.")
          << stap << " " << token;
      EXPECT_FALSE(api.IsIngelogd()) << token;
    }
  }
  api.Post("ping", "{}");
  VerwachtGeenIngevoegdeKop();
  EXPECT_FALSE(dienst.Laatste().HeeftKop("X-Auth-Token"));
}

// The same id/secret pairs are pushed through three routes: setting them on the session, saving
// them, and reading a file written by hand. Each route must treat them as no credentials at all.
// The read outputs start as "x" so the test can see that a failed read clears them.
TEST_F(KopTest, WorkstationCredentialsWithAControlCharacterAreNoCredentials) {
  for (const auto& [id, secret] : std::vector<std::pair<std::string, std::string>>{
           {"id\r\nX-Ingevoegd: 1", "geheim"}, {"id", "ge\nheim"}, {std::string("i\0d", 3), "geheim"}, {"i\x1f" "d", "g"}}) {
    api.ZetWerkplek(id, secret);
    EXPECT_EQ(api.ClientId(), "");
    api.Post("ping", "{}");
    EXPECT_FALSE(dienst.Laatste().HeeftKop("X-Zv-Client-Id"));
    EXPECT_FALSE(dienst.Laatste().HeeftKop("X-Zv-Sig"));

    TWerkMappen mappen;
    EXPECT_FALSE(BewaarWerkplek(id, secret));
    // Writes the file directly, bypassing BewaarWerkplek, so that LeesWerkplek is tested on
    // content it would never save.
    TWerkMappen::Schrijf(mappen.Bin() / "werkplek.dat", id + "\n" + Codeer(secret) + "\n");
    std::string gelezenId = "x", gelezenSecret = "x";
    EXPECT_FALSE(LeesWerkplek(gelezenId, gelezenSecret));
    EXPECT_EQ(gelezenId, "");
    EXPECT_EQ(gelezenSecret, "");
  }
  VerwachtGeenIngevoegdeKop();

  // A valid id with surrounding blanks is sent trimmed.
  api.ZetWerkplek(" werkplek-1 ", "geheim");
  api.Post("ping", "{}");
  EXPECT_EQ(dienst.Laatste().Kop("X-Zv-Client-Id"), "werkplek-1");
}

// ---------------------------------------------------------------------------------------

TEST(Doorverwijzing, LoopsAndOtherSchemesFailAsTransport) {
  TTestDienst dienst;
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());
  // A redirect back to the same action, so following it repeats forever until the client's
  // redirect limit stops it.
  dienst.Actie("rond", TScriptAntwoord::Doorverwijzing(dienst.ApiUrl() + "?action=rond"));
  dienst.Actie("bestand", TScriptAntwoord::Doorverwijzing("file:///etc/passwd"));
  dienst.Actie("gopher", TScriptAntwoord::Doorverwijzing("gopher://127.0.0.1:70/1"));
  for (const std::string actie : {"rond", "bestand", "gopher"}) {
    const std::string melding = ApiMelding([&] { api.Post(actie, "{}"); });
    EXPECT_TRUE(melding.starts_with("Verbindingsfout: ")) << actie << ": " << melding;
  }
  // The two other-scheme redirects each reach the service once, and their targets are never
  // requested from it.
  EXPECT_EQ(dienst.Verzoeken().size(), 17u + 2u);  // the loop stops after 16 redirects
}

// A 304-byte name is longer than the 255 bytes common file systems allow in one name. The other
// three names are taken in advance by a link to a file outside the folder, a FIFO and a folder.
// Every save must fail with a message that names the file and gives a reason in parentheses.
TEST(DownloadNaam, NamesTheFileSystemRefusesGiveADutchErrorAndWriteNothingElsewhere) {
  TTestDienst dienst;
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());
  TZvApiTestToegang::ZetToken(api, "t");
  TTijdelijkeMap buiten;
  TTijdelijkeMap map;
  const fs::path elders = buiten.Pad() / "elders.txt";
  TWerkMappen::Schrijf(elders, "blijft");
  fs::create_symlink(elders, map.Pad() / "link.pdf");
  // Stops the test if the FIFO cannot be made, since the FIFO case would otherwise test nothing.
  ASSERT_EQ(::mkfifo((map.Pad() / "fifo.pdf").c_str(), 0600), 0);
  fs::create_directory(map.Pad() / "map.pdf");

  // Each name is wrapped in std::string so the initializer list has a single element type.
  for (const std::string& naam : {std::string(300, 'a') + ".pdf", std::string("link.pdf"), std::string("fifo.pdf"),
                                 std::string("map.pdf")}) {
    dienst.Actie("x", TScriptAntwoord::Bestand("inhoud", "application/pdf", "attachment; filename=\"" + naam + "\""));
    const std::string melding = ApiMelding([&] { api.Download("x", "{}", map.Tekst()); });
    EXPECT_TRUE(melding.starts_with("Downloaden mislukt: " + naam + " kon niet worden opgeslagen (")) << melding;
  }
  // The file behind the link keeps its content, the outside folder gains no new entry, and the
  // download folder still holds only the three prepared entries.
  EXPECT_EQ(TWerkMappen::Lees(elders), "blijft");
  EXPECT_EQ(Inhoud(buiten.Pad()), std::vector<std::string>{"elders.txt"});
  EXPECT_EQ(Inhoud(map.Pad()).size(), 3u);
}

// ---------------------------------------------------------------------------------------

// The trusted store is built once, but follows the bundle file when it changes.
TEST(CaOpslag, FollowsAChangedBundleAndRefusesAnUnreadableOne) {
  // The bundle path is configured before the file exists. Each step rewrites the file before a
  // ping. The steps go: a foreign CA only, then the right CA, then text that holds no certificate,
  // then both CAs concatenated. Alternating refused and accepted steps shows that each outcome
  // depends on the current content, not on an earlier step.
  TTijdelijkeMap map;
  const fs::path bundel = map.Pad() / "ca.pem";
  zv::seam::ZetCaBundels(std::vector<std::string>{bundel.string()});
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());

  const auto lees = [](const std::string& pad) { return TWerkMappen::Lees(pad); };
  const std::vector<std::pair<std::string, bool>> stappen = {
      {lees(TTestCertificaten::Geef().VreemdeCaBestand()), false},
      {lees(TTestCertificaten::Geef().CaBestand()), true},
      {"geen certificaat", false},
      {lees(TTestCertificaten::Geef().VreemdeCaBestand()) + lees(TTestCertificaten::Geef().CaBestand()), true},
  };
  for (const auto& [inhoud, vertrouwd] : stappen) {
    TWerkMappen::Schrijf(bundel, inhoud);
    if (vertrouwd) {
      EXPECT_NO_THROW(api.Post("ping", "{}"));
    } else {
      EXPECT_TRUE(ApiMelding([&] { api.Post("ping", "{}"); }).starts_with("Verbindingsfout: "));
    }
  }
  // Clears the bundle override for later tests.
  zv::seam::ZetCaBundels(std::nullopt);
}

}  // namespace
