// The demo service over real sockets: login steps for every role, the code step, the
// signature rules for registered workstations, the error reply of every refusal, and
// administration actions whose changes show up in the next reply.
#include "api_melding.h"
#include "demo_dienst.h"
#include "tijdelijke_map.h"
#include "uApi.h"
#include "uSha256.h"
#include "uZvApiSdk.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;
using zv::demo::TDemoDienst;

// A workstation's credentials as returned by werkplek_registreer or taken from the demo data:
// clientId goes into the X-Zv-Client-Id header and secret is the HMAC key for the signature.
struct TWp {
  std::string clientId;
  std::string secret;
};

// How one signed request deviates from the client's rule; empty fields keep the rule.
struct TAfwijking {
  std::string secret;       // sign with another key
  // Seconds added to the current time before it is signed and sent, so -301 makes the X-Zv-Tijd
  // value 301 seconds in the past.
  long tijdVerschuiving = 0;
  // Used as the nonce when non-empty; otherwise Post draws a fresh one from NieuweNonce, so a test
  // can repeat a nonce on purpose by setting it.
  std::string nonce;
  std::string actieInSig;   // sign another action than the one in the URL
  std::string bodyInSig;    // sign another body than the one sent
  // When true the token line of the signed text is left empty although the X-Auth-Token header is
  // still sent.
  bool tokenWeglaten = false;
  std::string weglaten;     // header to leave out
};

// Builds a 32-character lowercase hex nonce: 8 digits of the current time, 8 digits of a counter
// that rises on every call, and 16 digits from a fixed constant. The format matches the nonce rule
// that the upper-case and short nonce cases break. The static counter keeps nonces distinct within
// one second and across tests in the same process.
std::string NieuweNonce() {
  static unsigned teller = 0;
  // 32 hex digits plus the terminating NUL fill the buffer exactly.
  char buf[33];
  std::snprintf(buf, sizeof buf, "%08x%08x%016x", static_cast<unsigned>(std::time(nullptr)), ++teller, 0xabcdefu);
  return buf;
}

// Each TEST_F gets a new fixture, so every test starts its own TDemoDienst on a fresh port with
// data that earlier tests have not changed.
class DemoDienstTest : public ::testing::Test {
 protected:
  // Start(0) returns the port actually bound, which every request in the fixture uses.
  void SetUp() override { poort_ = dienst_.Start(0); }

  // The client's wire format: Content-Type, X-Auth-Token, then the four signature headers.
  Json Post(const std::string& actie, const std::string& body, const std::string& token = "", const TWp* wp = nullptr,
            const TAfwijking& af = {}) {
    // Unsigned requests carry at most the token header; the four X-Zv headers are only added when
    // a workstation is given.
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Auth-Token", token);
    if (wp) {
      // The time is signed and sent as whole seconds since the epoch, shifted by the requested
      // deviation.
      const auto tijd = std::to_string(static_cast<long>(std::time(nullptr)) + af.tijdVerschuiving);
      const auto nonce = af.nonce.empty() ? NieuweNonce() : af.nonce;
      // The signed text is five lines joined by newlines: time, nonce, action, SHA-256 hex of the
      // body, and the session token. Before login there is no token, so the last line is empty.
      // Each TAfwijking field swaps out exactly one of these parts.
      const auto tekst = tijd + "\n" + nonce + "\n" + (af.actieInSig.empty() ? actie : af.actieInSig) + "\n" +
                         Sha256Hex(af.bodyInSig.empty() ? body : af.bodyInSig) + "\n" +
                         (af.tokenWeglaten ? "" : token);
      // The signature is the HMAC-SHA256 of that text in hex, keyed with the workstation secret
      // unless a deviation supplies another key.
      const auto sig = HmacSha256Hex(af.secret.empty() ? wp->secret : af.secret, tekst);
      // Headers are added in a fixed order, and the one named in af.weglaten is skipped to test a
      // missing signature part.
      for (const auto& [naam, waarde] : {std::pair<std::string, std::string>{"X-Zv-Client-Id", wp->clientId},
                                         {"X-Zv-Tijd", tijd}, {"X-Zv-Nonce", nonce}, {"X-Zv-Sig", sig}})
        if (naam != af.weglaten) headers.emplace(naam, waarde);
    }
    // All helpers end here, so signed and unsigned calls share one transport path.
    return PostRuw(actie, body, headers);
  }

  // Sends a raw POST with the action in the query string, using a new client per call so no
  // connection state carries over between requests.
  Json PostRuw(const std::string& actie, const std::string& body, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", poort_);
    auto res = client.Post(("/backend/api.php?action=" + actie).c_str(), headers, body,
                           "application/json; charset=utf-8");
    // When there is no reply the test is marked failed but goes on. The empty object makes later
    // value() lookups return their defaults instead of throwing.
    if (!res) {
      ADD_FAILURE() << "geen antwoord op " << actie;
      return Json::object();
    }
    // A reply that is not JSON throws from nlohmann's parse, which gtest reports as an error in
    // the calling test.
    return Json::parse(res->body);
  }

  Json Login(const std::string& gebruiker, const std::string& wachtwoord, const TWp* wp = nullptr,
             const std::string& apparaatToken = "") {
    // apparaat_token is always present, empty when no device token is offered.
    Json body = {{"username", gebruiker}, {"password", wachtwoord}, {"apparaat_token", apparaatToken}};
    // client_id only appears in the body when the login is signed, matching the X-Zv-Client-Id
    // header.
    if (wp) body["client_id"] = wp->clientId;
    return Post("login", body.dump(), "", wp);
  }

  // Demo accounts follow the password rule "demo-" plus the user name. Any login that does not
  // finish in one step (code or phone step) is flagged here, and an empty token is returned.
  std::string Token(const std::string& gebruiker, const TWp* wp = nullptr) {
    auto r = Login(gebruiker, "demo-" + gebruiker, wp);
    EXPECT_EQ(r.value("stap", ""), "klaar") << r.dump();
    return r.value("token", "");
  }

  // Registers a new workstation for the session's user; a new registration is expected to start in
  // status "wacht" until an administrator approves it.
  TWp Registreer(const std::string& token, const std::string& naam = "TEST-PC") {
    auto r = Post("werkplek_registreer", Json{{"naam", naam}}.dump(), token);
    EXPECT_TRUE(r.value("ok", false)) << r.dump();
    EXPECT_EQ(r.value("status", ""), "wacht");
    return {r.value("client_id", ""), r.value("secret", "")};
  }

  // The default for ok is true, so a reply without an ok field fails the check. The error only has
  // to contain deel, not equal it.
  static void VerwachtFout(const Json& r, const std::string& deel) {
    EXPECT_FALSE(r.value("ok", true)) << r.dump();
    EXPECT_NE(r.value("error", "").find(deel), std::string::npos) << r.dump();
  }

  static void VerwachtOk(const Json& r) { EXPECT_TRUE(r.value("ok", false)) << r.dump(); }

  // The first row whose member equals waarde; null when there is none.
  static Json Rij(const Json& rijen, const std::string& lid, const Json& waarde) {
    // Rows that are not objects or lack the member are skipped rather than throwing; the first
    // match wins.
    for (const auto& rij : rijen)
      if (rij.is_object() && rij.contains(lid) && rij[lid] == waarde) return rij;
    return nullptr;
  }

  // Looks up the numeric id that werkplek_keur and werkplek_intrek need, since registration only
  // returns the client_id. It returns -1 when the workstation is not listed.
  int64_t WerkplekId(const std::string& beheerToken, const std::string& clientId) {
    auto lijst = Post("werkplekken_list", "{}", beheerToken);
    auto rij = Rij(lijst["werkplekken"], "client_id", clientId);
    EXPECT_FALSE(rij.is_null()) << lijst.dump();
    return rij.is_null() ? -1 : rij["id"].get<int64_t>();
  }

  TDemoDienst dienst_;
  int poort_ = 0;
};

// --- login steps -----------------------------------------------------------------------

TEST_F(DemoDienstTest, EveryRoleLogsInWithItsSessionFields) {
  // Each row gives the expected session fields; empty strings stand for a field that is absent or
  // empty in the reply.
  struct Geval {
    std::string gebruiker, rol, klantRol, klantNaam, thema;
  };
  const Geval gevallen[] = {
      {"beheerder", "beheerder", "", "", ""},
      {"manager", "manager", "", "", "blauw"},
      {"klantbeheerder", "klant", "beheerder", "Bakkerij De Korenbloem B.V.", ""},
      {"klantgebruiker", "klant", "gebruiker", "Bakkerij De Korenbloem B.V.", ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.gebruiker);
    auto r = Login(g.gebruiker, "demo-" + g.gebruiker);
    VerwachtOk(r);
    EXPECT_EQ(r["stap"], "klaar");
    EXPECT_EQ(r["username"], g.gebruiker);
    EXPECT_EQ(r["rol"], g.rol);
    EXPECT_EQ(r.value("klant_rol", ""), g.klantRol);
    // Only company users have a klant object, so a missing one compares as an empty name.
    EXPECT_EQ(r.contains("klant") ? r["klant"].value("naam", "") : "", g.klantNaam);
    EXPECT_EQ(r["ui_thema"], g.thema);
    EXPECT_FALSE(r.value("verloopt", "").empty());
    EXPECT_FALSE(r.contains("werkplek"));  // unsigned: no workstation to report
    const auto token = r.value("token", "");
    // Every session token is 48 characters long; a shorter one would make the next check
    // meaningless, so the test stops here.
    ASSERT_EQ(token.size(), 48u);
    // The token must open an action that needs a session, not just be returned.
    VerwachtOk(Post("teksten_catalogus", "{}", token));
  }
}

// Wrong password, empty password and unknown user all get the same message, so a caller cannot
// tell which user names exist. Only a blocked account says so.
TEST_F(DemoDienstTest, LoginIsRefusedWithoutATokenForBadCredentials) {
  struct Geval {
    std::string gebruiker, wachtwoord, fout;
  };
  const Geval gevallen[] = {
      {"beheerder", "demo-manager", "Onjuiste gebruikersnaam of wachtwoord."},
      {"beheerder", "", "Onjuiste gebruikersnaam of wachtwoord."},
      {"niemand", "demo-niemand", "Onjuiste gebruikersnaam of wachtwoord."},
      {"geblokkeerd", "demo-geblokkeerd", "geblokkeerd"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.gebruiker + "/" + g.wachtwoord);
    auto r = Login(g.gebruiker, g.wachtwoord);
    VerwachtFout(r, g.fout);
    EXPECT_FALSE(r.contains("token"));
  }
  // The user name is matched without regard to case and surrounding blanks.
  EXPECT_EQ(Login(" BeHeerder ", "demo-beheerder").value("stap", ""), "klaar");
}

// This account stops at the phone step and gets no session, only a masked number to show the user.
TEST_F(DemoDienstTest, PhoneVerificationStepLogsNobodyIn) {
  auto r = Login("telefoon", "demo-telefoon");
  VerwachtOk(r);
  EXPECT_EQ(r["stap"], "telefoon");
  EXPECT_EQ(r["telefoon_masker"], "06-****5678");
  EXPECT_FALSE(r.contains("token"));
}

// Full code step: challenge from the first login, wrong code, unknown challenge, the right code,
// then reuse of the device token that the right code returns.
TEST_F(DemoDienstTest, CodeStepNeedsTheDemoCodeAndGivesADeviceToken) {
  auto stap1 = Login("mfa", "demo-mfa");
  ASSERT_EQ(stap1.value("stap", ""), "mfa") << stap1.dump();
  EXPECT_FALSE(stap1.contains("token"));
  const auto challenge = stap1.value("challenge", "");
  ASSERT_FALSE(challenge.empty());

  // A wrong code is refused with its own message and keeps the challenge alive, which the next
  // successful call relies on.
  VerwachtFout(Post("login_mfa", Json{{"challenge", challenge}, {"code", "654321"}}.dump()), "Onjuiste code.");
  VerwachtFout(Post("login_mfa", Json{{"challenge", "onbekend"}, {"code", "123456"}}.dump()), "verlopen of onbekend");

  // A wrong code keeps the challenge: the user may try again.
  auto klaar = Post("login_mfa", Json{{"challenge", challenge}, {"code", "123456"}}.dump());
  VerwachtOk(klaar);
  EXPECT_EQ(klaar["stap"], "klaar");
  EXPECT_EQ(klaar["rol"], "klant");
  EXPECT_EQ(klaar["klant_rol"], "beheerder");
  EXPECT_EQ(klaar["ui_thema"], "donker");
  const auto apparaat = klaar.value("mfa_apparaat_token", "");
  EXPECT_FALSE(apparaat.empty());
  EXPECT_FALSE(klaar.value("token", "").empty());

  // A challenge serves once.
  VerwachtFout(Post("login_mfa", Json{{"challenge", challenge}, {"code", "123456"}}.dump()), "verlopen of onbekend");

  // The device token skips the code step; another token does not.
  EXPECT_EQ(Login("mfa", "demo-mfa", nullptr, apparaat).value("stap", ""), "klaar");
  // Appending one character makes a different device token, which sends the login back to the code
  // step.
  EXPECT_EQ(Login("mfa", "demo-mfa", nullptr, apparaat + "0").value("stap", ""), "mfa");
  // The device token does not replace the password.
  VerwachtFout(Login("mfa", "fout", nullptr, apparaat), "Onjuiste gebruikersnaam of wachtwoord.");
}

// Four wrong codes each get "Onjuiste code.". The fifth ends the challenge with its own message,
// after which even the right code finds the challenge unknown.
TEST_F(DemoDienstTest, CodeStepEndsAfterFiveWrongCodes) {
  auto challenge = Login("mfa", "demo-mfa").value("challenge", "");
  for (int i = 0; i < 4; ++i)
    VerwachtFout(Post("login_mfa", Json{{"challenge", challenge}, {"code", "000000"}}.dump()), "Onjuiste code.");
  VerwachtFout(Post("login_mfa", Json{{"challenge", challenge}, {"code", "000000"}}.dump()), "Te veel onjuiste codes");
  VerwachtFout(Post("login_mfa", Json{{"challenge", challenge}, {"code", "123456"}}.dump()), "verlopen of onbekend");
}

// Each action here needs a session: without a token and with an unknown token the reply is the
// same "Niet ingelogd" refusal.
TEST_F(DemoDienstTest, ActionsAfterLoginNeedALiveSession) {
  const auto token = Token("beheerder");
  for (const char* actie : {"klanten_list", "gebruikers_list", "werkplekken_list", "instellingen_get",
                            "teksten_catalogus", "werkplek_registreer", "thema_save"}) {
    SCOPED_TRACE(actie);
    VerwachtFout(Post(actie, "{}"), "Niet ingelogd");
    VerwachtFout(Post(actie, "{}", "ongeldig-token"), "Niet ingelogd");
  }
  VerwachtOk(Post("klanten_list", "{}", token));
  // ping is the exception that works without any session.
  VerwachtOk(Post("ping", "{}"));
}

// Each malformed case has its own error text: unknown action, unparsable body, a JSON array
// instead of an object, and an id of the wrong type.
TEST_F(DemoDienstTest, MalformedRequestsGetADutchError) {
  const auto token = Token("beheerder");
  VerwachtFout(Post("bestaat_niet", "{}", token), "Onbekende actie: bestaat_niet");
  VerwachtFout(Post("klanten_list", "{kapot", token), "Ongeldige JSON");
  VerwachtFout(Post("klanten_list", "[1,2]", token), "Ongeldige JSON");
  VerwachtFout(Post("klant_save", R"({"id":{"a":1},"naam":"x"})", token), "id");
  VerwachtOk(Post("klanten_list", "", token));  // an empty body counts as {}

  // A GET is refused with HTTP 405 but still carries the usual JSON error body.
  httplib::Client client("127.0.0.1", poort_);
  auto res = client.Get("/backend/api.php?action=ping");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 405);
  VerwachtFout(Json::parse(res->body), "POST");
}

// --- refusals of the HTTP server itself --------------------------------------------------------

constexpr size_t kMaxBody = 16 * 1024 * 1024;
// The wording ties 16 MB per request to about 12 MB of file: base64 makes 3 bytes of file into 4
// characters, and 16 × 3/4 = 12.
const std::string kTeGroot =
    "Het verzoek is te groot: de demo-dienst neemt hoogstens 16 MB per verzoek aan, dus een bestand van hoogstens "
    "ongeveer 12 MB. Kies een kleiner bestand.";

// A reply as far as a refusal goes.
struct TWeigering {
  // Zero when there was no reply at all, so the status check in the test fails visibly.
  int status = 0;
  std::string type;
  std::string body;
};

// Flattens a reply, or its absence, into plain values so the refusal table can be built from the
// calls themselves.
TWeigering AlsWeigering(const httplib::Result& res) {
  if (!res) return {};
  return {res->status, res->get_header_value("Content-Type"), res->body};
}

// Refusals that the HTTP server makes before the service sees the request carry the usual
// error reply too, so the client can tell the user why.
TEST_F(DemoDienstTest, EveryRefusalCarriesADutchErrorReply) {
  // This client sends its requests with normal URL encoding.
  httplib::Client client("127.0.0.1", poort_);
  // A space in the path is sent as it is, which makes the request line unreadable.
  httplib::Client rauw("127.0.0.1", poort_);
  // With encoding off, the space in "a b" goes onto the request line unchanged and the server
  // cannot parse it.
  rauw.set_url_encode(false);
  const std::string pad = "/backend/api.php?action=klantenbestand_import";
  struct TGeval {
    const char* naam;
    TWeigering antwoord;
    int status;
    std::string melding;
  };
  // The four cases are answered by the HTTP server before any action runs. Each must still give
  // the exact JSON body {"ok":false,"error":...} with the JSON content type.
  const TGeval gevallen[] = {
      {"body over the limit", AlsWeigering(client.Post(pad.c_str(), std::string(kMaxBody + 1, 'x'), "application/json")),
       413, kTeGroot},
      {"unknown path", AlsWeigering(client.Get("/bestaat/niet")), 404, "Onbekend adres op de demo-dienst: /bestaat/niet"},
      {"unreadable request line", AlsWeigering(rauw.Get("/backend/api.php?action=a b")), 400,
       "Ongeldig verzoek: de demo-dienst kan het niet lezen."},
      {"wrong method", AlsWeigering(client.Get("/backend/api.php")), 405, "Gebruik POST."},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Each refusal also carries the matching HTTP status, so a client that only looks at the
    // status code still sees why it was refused.
    EXPECT_EQ(g.antwoord.status, g.status);
    EXPECT_EQ(g.antwoord.type, "application/json; charset=utf-8");
    EXPECT_EQ(g.antwoord.body, Json({{"ok", false}, {"error", g.melding}}).dump());
  }
  // A body of exactly the limit reaches the service.
  const auto grens = client.Post(pad.c_str(), std::string(kMaxBody, 'x'), "application/json");
  ASSERT_TRUE(grens);
  EXPECT_EQ(grens->body, Json({{"ok", false}, {"error", "Ongeldige JSON in het verzoek."}}).dump());
}

// A customer file of 30 MB: the client's session reports the demo's reason, not an unknown error.
TEST_F(DemoDienstTest, TheClientShowsWhyATooLargeFileIsRefused) {
  // Drives the real client API against the demo service, so the check covers how the client turns
  // a 413 reply into a message.
  TZvApi api;
  api.SetServerUrl("http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php");
  ASSERT_EQ(api.Login("klantbeheerder", "demo-klantbeheerder", "").Stap, "klaar");
  TZvApiSdk sdk(&api);
  // 40 << 20 is 41,943,040 base64 characters, standing for about 30 MB of file (40 × 3/4). That is
  // well over the 16 MB body limit, so the server refuses the request before the service sees it.
  const std::string body = "{\"csv_base64\":\"" + std::string(40u << 20, 'Q') + "\"}";
  // ApiMelding returns the message the client shows, which must be the server's own text and not a
  // generic error.
  EXPECT_EQ(ApiMelding([&] { sdk.KlantenbestandImport(body); }), kTeGroot);
}

// An existing and an unknown identity must get byte-for-byte the same reply; only an identity of
// blanks alone is refused.
TEST_F(DemoDienstTest, ForgottenPasswordRevealsNoAccounts) {
  auto bestaand = Post("wachtwoord_vergeten", R"({"identiteit":"beheerder"})");
  auto onbekend = Post("wachtwoord_vergeten", R"({"identiteit":"niemand@example.org"})");
  VerwachtOk(bestaand);
  EXPECT_EQ(bestaand, onbekend);
  VerwachtFout(Post("wachtwoord_vergeten", R"({"identiteit":"  "})"), "Vul uw gebruikersnaam");
}

// --- signatures -------------------------------------------------------------------------

TEST_F(DemoDienstTest, RegisteredWorkstationMustSignExactly) {
  // Registration is done in an unsigned session; the returned secret is 64 characters long.
  const auto token = Token("klantbeheerder");
  const auto wp = Registreer(token);
  ASSERT_EQ(wp.secret.size(), 64u);

  // A workstation that is still waiting can already sign requests; waiting only affects whether a
  // session is bound to it.
  VerwachtOk(Post("teksten_catalogus", "{}", token, &wp));
  auto status = Post("werkplek_status", Json{{"client_id", wp.clientId}}.dump(), token, &wp);
  VerwachtOk(status);
  EXPECT_EQ(status["status"], "wacht");

  struct Geval {
    const char* naam;
    void (*wijzig)(TAfwijking&);
    const char* fout;
  };
  // Each case changes one part of an otherwise correct request. Any mismatch in key, action, body,
  // token line or nonce format gives "Ongeldige ondertekening.". A missing header gives
  // "Ondertekening ontbreekt.". A time more than 300 seconds off in either direction gives
  // "Ondertekening verlopen".
  const Geval gevallen[] = {
      {"other secret", [](TAfwijking& a) { a.secret = "niet-het-secret"; }, "Ongeldige ondertekening."},
      {"other action", [](TAfwijking& a) { a.actieInSig = "klanten_list"; }, "Ongeldige ondertekening."},
      {"other body", [](TAfwijking& a) { a.bodyInSig = "{ }"; }, "Ongeldige ondertekening."},
      {"token left out", [](TAfwijking& a) { a.tokenWeglaten = true; }, "Ongeldige ondertekening."},
      {"upper-case nonce", [](TAfwijking& a) { a.nonce = "ABCDEF0123456789ABCDEF0123456789"; }, "Ongeldige ondertekening."},
      {"short nonce", [](TAfwijking& a) { a.nonce = "abc"; }, "Ongeldige ondertekening."},
      {"no signature", [](TAfwijking& a) { a.weglaten = "X-Zv-Sig"; }, "Ondertekening ontbreekt."},
      {"no time", [](TAfwijking& a) { a.weglaten = "X-Zv-Tijd"; }, "Ondertekening ontbreekt."},
      {"no nonce", [](TAfwijking& a) { a.weglaten = "X-Zv-Nonce"; }, "Ondertekening ontbreekt."},
      {"time 301 s old", [](TAfwijking& a) { a.tijdVerschuiving = -301; }, "Ondertekening verlopen"},
      {"time 301 s ahead", [](TAfwijking& a) { a.tijdVerschuiving = 301; }, "Ondertekening verlopen"},
  };
  // A fresh TAfwijking per case means only the one change under test applies.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TAfwijking af;
    g.wijzig(af);
    VerwachtFout(Post("teksten_catalogus", "{}", token, &wp, af), g.fout);
  }
  // Within the window a clock difference is accepted.
  TAfwijking scheef;
  // 290 seconds behind is still inside the window, while 301 seconds in either direction is
  // outside it.
  scheef.tijdVerschuiving = -290;
  VerwachtOk(Post("teksten_catalogus", "{}", token, &wp, scheef));

  // A refused signature changed nothing: the same workstation still gets through.
  VerwachtOk(Post("teksten_catalogus", "{}", token, &wp));
}

// The same nonce is accepted once and refused the second time, even when signed correctly.
TEST_F(DemoDienstTest, ReplayedNonceIsRefused) {
  const auto token = Token("beheerder");
  const auto wp = Registreer(token);
  TAfwijking vast;
  vast.nonce = NieuweNonce();
  VerwachtOk(Post("klanten_list", "{}", token, &wp, vast));
  VerwachtFout(Post("klanten_list", "{}", token, &wp, vast), "nonce is al gebruikt");
  // A forged request cannot use up a nonce.
  TAfwijking vervalst;
  // A request with the wrong key and a fresh nonce is refused. The same nonce then succeeds with
  // the right key, so nonces are only recorded after the signature has been checked.
  vervalst.secret = "fout";
  vervalst.nonce = NieuweNonce();
  VerwachtFout(Post("klanten_list", "{}", token, &wp, vervalst), "Ongeldige ondertekening.");
  vervalst.secret.clear();
  VerwachtOk(Post("klanten_list", "{}", token, &wp, vervalst));
}

TEST_F(DemoDienstTest, SignedLoginReportsTheWorkstationAndUsesTheEmptyTokenLine) {
  // These credentials are part of the default data folder; this workstation is active and bound.
  const auto wp = TWp{"zvw_demo_kantoor01", "demo-secret-kantoor01-niet-voor-productie"};  // from the data
  auto r = Login("klantbeheerder", "demo-klantbeheerder", &wp);
  VerwachtOk(r);
  EXPECT_EQ(r["stap"], "klaar");
  EXPECT_EQ(r["werkplek"], (Json{{"status", "actief"}, {"gebonden", true}}));

  // This workstation exists in the data but is still waiting, so the login reports it as not
  // bound.
  const auto wacht = TWp{"zvw_demo_laptop02", "demo-secret-laptop02-niet-voor-productie"};
  EXPECT_EQ(Login("klantgebruiker", "demo-klantgebruiker", &wacht)["werkplek"],
            (Json{{"status", "wacht"}, {"gebonden", false}}));

  // A workstation id this service does not know proves nothing and is handled unsigned.
  const auto onbekend = TWp{"zvw_van_een_vorige_run", "wat-dan-ook"};
  // An unknown client_id is not an error: the login succeeds as if unsigned and the reply has no
  // werkplek member.
  auto r2 = Login("klantgebruiker", "demo-klantgebruiker", &onbekend);
  EXPECT_EQ(r2.value("stap", ""), "klaar");
  EXPECT_FALSE(r2.contains("werkplek"));
}

// Lifecycle of a workstation: a company user registers it, the platform administrator approves it,
// a signed login binds the session, and withdrawal locks out both the session and new logins.
TEST_F(DemoDienstTest, ApprovalBindsTheNextLoginAndWithdrawalEndsIt) {
  const auto beheer = Token("beheerder");
  const auto klantToken = Token("klantgebruiker");
  const auto wp = Registreer(klantToken, "LAPTOP-NIEUW");
  const auto id = WerkplekId(beheer, wp.clientId);

  // werkplek_keur replies with the updated list, so the new status can be checked without another
  // call.
  auto keur = Post("werkplek_keur", Json{{"id", id}}.dump(), beheer);
  VerwachtOk(keur);
  auto rij = Rij(keur["werkplekken"], "client_id", wp.clientId);
  ASSERT_FALSE(rij.is_null());
  EXPECT_EQ(rij["status"], "actief");
  EXPECT_EQ(rij["naam"], "LAPTOP-NIEUW");
  EXPECT_EQ(rij["klant_naam"], "Bakkerij De Korenbloem B.V.");
  EXPECT_EQ(rij["gebruiker"], "klantgebruiker");

  // The login is signed by the approved workstation, so the new session is bound to it.
  auto login = Login("klantgebruiker", "demo-klantgebruiker", &wp);
  EXPECT_EQ(login["werkplek"], (Json{{"status", "actief"}, {"gebonden", true}}));
  const auto token = login.value("token", "");
  auto status = Post("werkplek_status", Json{{"client_id", wp.clientId}}.dump(), token, &wp);
  EXPECT_EQ(status.value("status", ""), "actief");

  // The bound session is refused without that workstation's signature.
  VerwachtFout(Post("teksten_catalogus", "{}", token), "andere werkplek");
  const auto ander = TWp{"zvw_demo_laptop02", "demo-secret-laptop02-niet-voor-productie"};
  VerwachtFout(Post("teksten_catalogus", "{}", token, &ander), "andere werkplek");

  // Withdrawal also returns the updated list.
  auto intrek = Post("werkplek_intrek", Json{{"id", id}}.dump(), beheer);
  VerwachtOk(intrek);
  EXPECT_EQ((Rij(intrek["werkplekken"], "client_id", wp.clientId))["status"], "ingetrokken");
  // After withdrawal even the bound workstation's own signature is refused, and so is a new login
  // from it.
  VerwachtFout(Post("teksten_catalogus", "{}", token, &wp), "ingetrokken");
  VerwachtFout(Login("klantgebruiker", "demo-klantgebruiker", &wp), "ingetrokken");
  // A withdrawn workstation cannot be approved again; the refusal points to registering anew.
  VerwachtFout(Post("werkplek_keur", Json{{"id", id}}.dump(), beheer), "opnieuw registreren");
}

// --- administration ---------------------------------------------------------------------

TEST_F(DemoDienstTest, SavedCompanyShowsOnTheNextLoad) {
  const auto token = Token("beheerder");
  // The name holds a quote, a backslash and a newline, to check that JSON escaping survives a save
  // and a reload.
  const std::string naam = "Bakkerij \"De Korenbloem\"\\Noord\nB.V.";
  // The id is sent as a string and the list then returns it as the number 1.
  const Json body = {{"id", "1"},          {"naam", naam},         {"handelsnaam", "Korenbloem"},
                     {"kvk", "12345678"},  {"straat", "Plein 1"},  {"postcode", "3511 AA"},
                     {"plaats", "Utrecht"}, {"email", "a@b.example"}};
  VerwachtOk(Post("klant_save", body.dump(), token));
  auto lijst = Post("klanten_list", "{}", token);
  auto rij = Rij(lijst["klanten"], "id", 1);
  ASSERT_FALSE(rij.is_null());
  EXPECT_EQ(rij["naam"], naam);
  EXPECT_EQ(rij["straat"], "Plein 1");
  EXPECT_EQ(rij["actief"], true);
  // Saving company 1 changes it in place: the platform administrator still sees three companies.
  EXPECT_EQ(lijst["klanten"].size(), 3u);

  // Each of these saves is refused: a name of blanks only, an unknown id and a non-numeric id. The
  // check after them shows none of them changed the stored name.
  VerwachtFout(Post("klant_save", R"({"id":"1","naam":"  "})", token), "verplicht");
  VerwachtFout(Post("klant_save", R"({"id":"99","naam":"X"})", token), "Onbekende klant");
  VerwachtFout(Post("klant_save", R"({"id":"1x","naam":"X"})", token), "id");
  EXPECT_EQ((Rij(Post("klanten_list", "{}", token)["klanten"], "id", 1))["naam"], naam);
}

// A company administrator only sees their own company. Another company's id is reported as unknown
// rather than forbidden, and an ordinary company user may not save at all.
TEST_F(DemoDienstTest, CompanyAdministratorSeesAndChangesOnlyTheirOwnCompany) {
  const auto token = Token("klantbeheerder");
  auto lijst = Post("klanten_list", "{}", token)["klanten"];
  ASSERT_EQ(lijst.size(), 1u);
  EXPECT_EQ(lijst[0]["id"], 1);
  VerwachtFout(Post("klant_save", R"({"id":"2","naam":"Overgenomen"})", token), "Onbekende klant");
  VerwachtOk(Post("klant_save", R"({"id":"1","naam":"Eigen naam"})", token));
  VerwachtFout(Post("klant_save", R"({"id":"1","naam":"X"})", Token("klantgebruiker")), "Geen toegang");
}

TEST_F(DemoDienstTest, UserListAndRoleChangeFollowTheRole) {
  struct Zicht {
    std::string gebruiker;
    size_t aantal;
  };
  // How many users each role sees: 7 for both platform roles, 3 for the company administrator and
  // 1 for an ordinary company user.
  for (const auto& z : {Zicht{"beheerder", 7}, Zicht{"manager", 7}, Zicht{"klantbeheerder", 3}, Zicht{"klantgebruiker", 1}}) {
    SCOPED_TRACE(z.gebruiker);
    auto r = Post("gebruikers_list", "{}", Token(z.gebruiker));
    VerwachtOk(r);
    EXPECT_EQ(r["gebruikers"].size(), z.aantal);
  }
  const auto beheer = Token("beheerder");
  auto rij = Rij(Post("gebruikers_list", "{}", beheer)["gebruikers"], "username", "mfa");
  // The platform administrator's list row is matched whole, so any extra or missing member fails
  // too.
  EXPECT_EQ(rij, (Json{{"id", 5}, {"username", "mfa"}, {"email", "carla@vandijk-installatie.example"},
                       {"klant_naam", "Installatiebedrijf Van Dijk"}, {"klant_rol", "beheerder"},
                       {"mfa_aan", true}, {"geblokkeerd", false}}));

  const auto klantBeheer = Token("klantbeheerder");
  // The company administrator promotes user 4. The change shows in the platform list and in that
  // user's next login.
  VerwachtOk(Post("gebruiker_rol_save", R"({"id":4,"klant_rol":"beheerder"})", klantBeheer));
  EXPECT_EQ((Rij(Post("gebruikers_list", "{}", beheer)["gebruikers"], "id", 4))["klant_rol"], "beheerder");
  EXPECT_EQ(Login("klantgebruiker", "demo-klantgebruiker").value("klant_rol", ""), "beheerder");

  struct Weigering {
    std::string token, body, fout;
  };
  // Each row must be refused: a company administrator changing their own role, a user of another
  // company, a user outside any company, an unknown role name, an unknown id, and no session.
  const Weigering weigeringen[] = {
      {klantBeheer, R"({"id":3,"klant_rol":"gebruiker"})", "eigen bedrijfsrol"},
      {klantBeheer, R"({"id":6,"klant_rol":"beheerder"})", "Onbekende gebruiker"},  // other company
      {beheer, R"({"id":2,"klant_rol":"beheerder"})", "klantbedrijf"},
      {beheer, R"({"id":6,"klant_rol":"eigenaar"})", "Onbekende bedrijfsrol: eigenaar"},
      {beheer, R"({"id":99,"klant_rol":"beheerder"})", "Onbekende gebruiker"},
      {"", R"({"id":6,"klant_rol":"beheerder"})", "Niet ingelogd"},
  };
  for (const auto& w : weigeringen) {
    SCOPED_TRACE(w.body);
    VerwachtFout(Post("gebruiker_rol_save", w.body, w.token), w.fout);
  }
  // None of the refused attempts changed user 6's role.
  EXPECT_EQ((Rij(Post("gebruikers_list", "{}", beheer)["gebruikers"], "id", 6))["klant_rol"], "gebruiker");
}

TEST_F(DemoDienstTest, WorkstationListFollowsTheRole) {
  // The platform administrator sees all three workstations from the data, in a fixed order with
  // the first one matched in full.
  auto alle = Post("werkplekken_list", "{}", Token("beheerder"));
  ASSERT_EQ(alle["werkplekken"].size(), 3u);
  EXPECT_EQ(alle["werkplekken"][0], (Json{{"id", 1}, {"naam", "KANTOOR-01"},
                                         {"klant_naam", "Bakkerij De Korenbloem B.V."}, {"gebruiker", "klantbeheerder"},
                                         {"status", "actief"}, {"laatst_gebruikt", "2024-05-02 09:14:33"},
                                         {"laatst_ip", "192.0.2.10"}, {"client_id", "zvw_demo_kantoor01"}}));
  const auto klantBeheer = Token("klantbeheerder");
  // The company administrator only sees the two workstations of their own company, and another
  // company's workstation counts as unknown for approval.
  EXPECT_EQ(Post("werkplekken_list", "{}", klantBeheer)["werkplekken"].size(), 2u);
  VerwachtFout(Post("werkplek_keur", R"({"id":3})", klantBeheer), "Onbekende werkplek");  // other company
  auto keur = Post("werkplek_keur", R"({"id":2})", klantBeheer);
  EXPECT_EQ((Rij(keur["werkplekken"], "id", 2))["status"], "actief");
  // The manager role cannot even list workstations, and an ordinary company user cannot withdraw
  // one.
  VerwachtFout(Post("werkplekken_list", "{}", Token("manager")), "Geen toegang");
  VerwachtFout(Post("werkplek_intrek", R"({"id":1})", Token("klantgebruiker")), "Geen toegang");
}

TEST_F(DemoDienstTest, SettingsAreSavedAsTextForThePlatformAdministratorOnly) {
  const auto token = Token("beheerder");
  auto voor = Post("instellingen_get", "{}", token)["instellingen"];
  // The value starts as the number 20 from the data, and after saving "25" it reads back as the
  // string "25".
  EXPECT_EQ(voor["max_upload_mb"], 20);
  VerwachtOk(Post("instellingen_save", R"({"max_upload_mb":"25"})", token));
  auto na = Post("instellingen_get", "{}", token)["instellingen"];
  EXPECT_EQ(na["max_upload_mb"], "25");
  // A save changes values but never adds or removes a setting.
  EXPECT_EQ(na.size(), voor.size());

  // A save that names one unknown key is refused as a whole, so platform_naam keeps its old value
  // as checked below.
  VerwachtFout(Post("instellingen_save", R"({"platform_naam":"X","bestaat_niet":"1"})", token),
               "Onbekende instelling: bestaat_niet");
  VerwachtFout(Post("instellingen_save", "{}", token), "Geen instelling");
  EXPECT_EQ(Post("instellingen_get", "{}", token)["instellingen"]["platform_naam"], "Zalvento demo");

  // The manager and the company administrator can neither read nor save settings.
  for (const char* gebruiker : {"manager", "klantbeheerder"}) {
    SCOPED_TRACE(gebruiker);
    const auto ander = Token(gebruiker);
    VerwachtFout(Post("instellingen_get", "{}", ander), "Geen toegang");
    VerwachtFout(Post("instellingen_save", R"({"platform_naam":"X"})", ander), "Geen toegang");
  }
}

// The theme is stored per user and returned by the next login. An unknown theme is refused, and an
// empty string resets it to the default.
TEST_F(DemoDienstTest, ThemeIsKeptForTheNextLogin) {
  const auto token = Token("manager");
  VerwachtOk(Post("thema_save", R"({"thema":"contrast-donker"})", token));
  EXPECT_EQ(Login("manager", "demo-manager")["ui_thema"], "contrast-donker");
  VerwachtFout(Post("thema_save", R"({"thema":"paars"})", token), "Onbekend thema");
  VerwachtOk(Post("thema_save", R"({"thema":""})", token));
  EXPECT_EQ(Login("manager", "demo-manager")["ui_thema"], "");
}

TEST_F(DemoDienstTest, TextCatalogueCarriesCompanyTexts) {
  // Returns the company-specific text for one fixed key, or "?" when the key is missing so that
  // the comparisons below fail.
  const auto eigen = [&](const std::string& gebruiker) {
    auto r = Post("teksten_catalogus", "{}", Token(gebruiker));
    auto rij = Rij(r["teksten"], "sleutel", "notitie_intern_kop");
    EXPECT_FALSE(rij.is_null()) << r.dump();
    return rij.is_null() ? std::string("?") : rij.value("eigen", "?");
  };
  // The platform administrator has no company, so its own text is empty, while a company user gets
  // the company's text.
  EXPECT_EQ(eigen("beheerder"), "");
  EXPECT_NE(eigen("klantgebruiker"), "");
  auto r = Post("teksten_catalogus", "{}", Token("beheerder"));
  // A catalogue row holds group, key, default text with its placeholders, and the company's own
  // text.
  EXPECT_EQ(Rij(r["teksten"], "sleutel", "rol_wijzigen_vraag"),
            (Json{{"groep", "gebruikers"}, {"sleutel", "rol_wijzigen_vraag"}, {"standaard", "De bedrijfsrol van %s wijzigen naar \"%s\"?"},
                  {"eigen", ""}}));
}

// --- data folder and program ------------------------------------------------------------

std::string VersieVan(int poort) {
  // Returns the body of the version file, or a placeholder that no expected version will match
  // when the request fails.
  httplib::Client client("127.0.0.1", poort);
  auto res = client.Get("/downloads/versie.txt");
  return res && res->status == 200 ? res->body : "<geen antwoord>";
}

// Copies the default data folder into the temporary folder; overwrite_existing lets a second copy
// restore files that a test changed or removed.
void KopieerData(const TTijdelijkeMap& map) {
  std::filesystem::copy(TDemoDienst::DefaultDataMap(), map.Pad(), std::filesystem::copy_options::recursive |
                                                                        std::filesystem::copy_options::overwrite_existing);
}

TEST(DemoDienstData, VersionFileAndDataFolderCanBeChosen) {
  TDemoDienst standaard;
  EXPECT_EQ(VersieVan(standaard.Start(0)), "2.4\n");

  TTijdelijkeMap map;
  KopieerData(map);
  // Surrounding blanks in the file are trimmed and one newline is added, so "  2.7 \n" is served
  // as "2.7\n".
  std::ofstream(map.Pad() / "versie.txt") << "  2.7 \n";
  TDemoDienst eigen(map.Tekst());
  EXPECT_EQ(VersieVan(eigen.Start(0)), "2.7\n");
}

// Both a missing file and a file with invalid content stop the constructor with a runtime_error
// whose text names the file at fault.
TEST(DemoDienstData, BrokenDataFolderNamesTheFile) {
  TTijdelijkeMap map;
  KopieerData(map);
  std::filesystem::remove(map.Pad() / "klanten.json");
  try {
    TDemoDienst dienst(map.Tekst());
    ADD_FAILURE() << "missing file accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("klanten.json"), std::string::npos) << e.what();
  }
  // The fresh copy brings back klanten.json, so only the broken user file can cause the second
  // error.
  KopieerData(map);
  std::ofstream(map.Pad() / "gebruikers.json") << R"({"gebruikers":[{"id":1}]})";
  try {
    TDemoDienst dienst(map.Tekst());
    ADD_FAILURE() << "user without name accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("gebruikers.json"), std::string::npos) << e.what();
  }
}

// Starting a running service throws. Stop sets the port to 0, and a new Start serves again with
// the same data.
TEST(DemoDienstData, StopAndStartAgainKeepsTheState) {
  TDemoDienst dienst;
  const int poort = dienst.Start(0);
  EXPECT_EQ(dienst.Poort(), poort);
  EXPECT_THROW(dienst.Start(0), std::runtime_error);
  dienst.Stop();
  EXPECT_EQ(dienst.Poort(), 0);
  EXPECT_EQ(VersieVan(dienst.Start(0)), "2.4\n");
}

// The program prints its port first, answers, and ends cleanly on SIGTERM.
TEST(DemoDienstProgramma, PrintsThePortAndStopsOnSigterm) {
  // ZV_BUILD_DIR is set by the build and points to where the service program is built.
  const std::string programma = std::string(ZV_BUILD_DIR) + "/zv_demo_service";
  ASSERT_TRUE(std::filesystem::exists(programma)) << programma;
  int pijp[2];
  ASSERT_EQ(pipe(pijp), 0);
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  // In the child, stdout becomes the pipe's write end, the read end is closed, and stderr goes to
  // /dev/null so log output does not mix with the port line.
  posix_spawn_file_actions_adddup2(&acties, pijp[1], 1);
  posix_spawn_file_actions_addclose(&acties, pijp[0]);
  posix_spawn_file_actions_addopen(&acties, 2, "/dev/null", O_WRONLY, 0);
  const std::string data = TDemoDienst::DefaultDataMap();
  const char* argv[] = {programma.c_str(), "--port", "0", "--data", data.c_str(), nullptr};
  pid_t pid = 0;
  const int fout = posix_spawn(&pid, programma.c_str(), &acties, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&acties);
  // The parent closes its own write end, so the read below sees end-of-file if the child exits
  // without printing a line, instead of blocking forever.
  close(pijp[1]);
  ASSERT_EQ(fout, 0);

  std::string regel;
  char c = 0;
  while (read(pijp[0], &c, 1) == 1 && c != '\n') regel += c;
  close(pijp[0]);
  // A missing line gives port 0, which fails the next check without throwing from stoi.
  const int poort = regel.empty() ? 0 : std::stoi(regel);
  EXPECT_GT(poort, 0) << "eerste regel: " << regel;
  if (poort > 0) {
    EXPECT_EQ(VersieVan(poort), "2.4\n");
  }

  // SIGTERM must make the program exit on its own with status 0, not be killed by the signal.
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
