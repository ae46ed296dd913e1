/*
 * Checks the generated SDK layer over a TZvApi session. A static catalogue lists each action with
 * its name, the method name derived from it and a member-function pointer. Every test sends
 * requests to a local test service and inspects what arrived. Several SDK objects may share one
 * session, so headers set on the session reach all of them, and service errors surface as
 * EApiError. Constructing without a session throws.
 */
#include <gtest/gtest.h>

#include <set>

#include "testdienst.h"
#include "uApi.h"
#include "uZvApiSdk.h"

namespace {

// The method name follows from the action name: split at "_", capitalise, join.
std::string MethodeNaam(const std::string& actie) {
  std::string naam;
  bool hoofdletter = true;
  for (char c : actie) {
    if (c == '_') {
      hoofdletter = true;
      continue;
    }
    // The cast to unsigned char keeps std::toupper defined for bytes above 127. For example,
    // "ai_bronnen_save" becomes "AiBronnenSave".
    naam += hoofdletter ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    hoofdletter = false;
  }
  return naam;
}

// The count and the first and last names pin the catalogue's size and order. The set catches any
// name listed twice.
TEST(ZvApiSdk, CatalogueHoldsEveryActionOnceNamedByTheRule) {
  const auto& acties = TZvApiSdk::Acties();
  ASSERT_EQ(acties.size(), 193u);
  EXPECT_STREQ(acties.front().Naam, "ai_bronnen_save");
  EXPECT_STREQ(acties.back().Naam, "ping");
  std::set<std::string> gezien;
  for (const auto& a : acties) {
    EXPECT_EQ(a.Methode, MethodeNaam(a.Naam));
    EXPECT_TRUE(gezien.insert(a.Naam).second) << a.Naam;
  }
}

// Each body and reply names its own action, so a method wired to the wrong action shows up as a
// mismatch. The final count of 193 requests means each method sent exactly one request.
TEST(ZvApiSdk, EveryMethodSendsItsOwnActionWithTheBodyUnchanged) {
  TTestDienst dienst;
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());
  TZvApiSdk sdk(&api);
  for (const auto& a : TZvApiSdk::Acties()) {
    const std::string body = std::string(R"({"actie": ")") + a.Naam + "\", \"x\": [1, 2]}";
    const std::string antwoord = std::string(R"({"ok":true,"voor":")") + a.Naam + "\"}";
    dienst.Actie(a.Naam, TScriptAntwoord::Json(antwoord));
    // Calls the catalogue entry's member-function pointer on sdk with the body.
    EXPECT_EQ((sdk.*a.Roep)(body), antwoord) << a.Methode;
    const auto v = dienst.Laatste();
    EXPECT_EQ(v.Query, std::string("action=") + a.Naam);
    EXPECT_EQ(v.Body, body);
  }
  EXPECT_EQ(dienst.Verzoeken().size(), 193u);
}

// Two SDK objects over one session: an empty body goes out as "{}", and the workstation id set on
// the session reaches requests made through either object. A failing action raises EApiError
// carrying the service's error text.
TEST(ZvApiSdk, SharesTheSessionAndPassesFailuresOn) {
  TTestDienst dienst;
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());
  api.ZetWerkplek("wp-1", "geheim");
  TZvApiSdk een(&api), twee(&api);
  dienst.Actie("dashboard", TScriptAntwoord::Json(R"({"ok":true})"));
  een.Dashboard("");
  EXPECT_EQ(dienst.Laatste().Body, "{}");
  twee.Dashboard("{}");
  EXPECT_EQ(dienst.Laatste().Kop("X-Zv-Client-Id"), "wp-1");

  dienst.Actie("klanten_list", TScriptAntwoord::Json(R"({"ok":false,"error":"Geen toegang."})"));
  try {
    een.KlantenList("{}");
    FAIL() << "no EApiError";
  } catch (const EApiError& e) {
    EXPECT_STREQ(e.what(), "Geen toegang.");
  }
}

// The constructor refuses a null session with an EApiError, before any request can be made.
TEST(ZvApiSdk, RequiresASession) {
  try {
    TZvApiSdk sdk(nullptr);
    FAIL() << "no EApiError";
  } catch (const EApiError& e) {
    EXPECT_STREQ(e.what(), "TZvApiSdk vereist een TZvApi-instantie.");
  }
}

}  // namespace
