#include <gtest/gtest.h>

#include "testdienst.h"
#include "uApi.h"

namespace {

const char* const kKlaar =
    R"({"ok":true,"stap":"klaar","token":"tok-1","username":"Anna","rol":"klant","klant_rol":"beheerder",)"
    R"("klant":{"naam":"Bakkerij \"De Molen\""},"verloopt":"2026-12-13 10:00","ui_thema":"donker",)"
    R"("werkplek":{"status":"actief","gebonden":true}})";

class LoginStappenTest : public ::testing::Test {
 protected:
  void SetUp() override { api.SetServerUrl(dienst.ApiUrl()); }

  TTestDienst dienst;
  TZvApi api;
};

TEST_F(LoginStappenTest, KlaarFillsResultAndSession) {
  dienst.Actie("login", TScriptAntwoord::Json(kKlaar));
  const TLoginResultaat r = api.Login("anna", "w8woord", "");

  EXPECT_EQ(r.Stap, "klaar");
  EXPECT_EQ(r.Token, "tok-1");
  EXPECT_EQ(r.Gebruiker, "Anna");
  EXPECT_EQ(r.Rol, "klant");
  EXPECT_EQ(r.KlantNaam, "Bakkerij \"De Molen\"");
  EXPECT_EQ(r.Verloopt, "2026-12-13 10:00");
  EXPECT_EQ(r.WerkplekStatus, "actief");
  EXPECT_TRUE(r.WerkplekGebonden);
  EXPECT_EQ(r.UiThema, "donker");
  EXPECT_TRUE(api.IsIngelogd());
  EXPECT_EQ(api.Gebruiker(), "Anna");
  EXPECT_EQ(api.Rol(), "klant");
  EXPECT_EQ(api.KlantRol(), "beheerder");
  EXPECT_EQ(api.KlantNaam(), "Bakkerij \"De Molen\"");

  const auto v = dienst.Laatste();
  EXPECT_EQ(v.Query, "action=login");
  EXPECT_EQ(v.Body, R"({"username":"anna","password":"w8woord","apparaat_token":""})");
  EXPECT_FALSE(v.HeeftKop("X-Auth-Token"));
  EXPECT_FALSE(v.HeeftKop("X-Zv-Sig"));
}

TEST_F(LoginStappenTest, BodiesEscapeValuesAndEndWithClientIdWhenRegistered) {
  api.ZetWerkplek("wp-9", "geheim");
  dienst.Actie("login", TScriptAntwoord::Json(R"({"ok":true,"stap":"mfa","challenge":"ch-1"})"));
  dienst.Actie("login_mfa", TScriptAntwoord::Json(kKlaar));

  const TLoginResultaat eerste = api.Login(" a\"b\\c\x01 ", "p\tw", "apparaat-tok");
  EXPECT_EQ(eerste.Stap, "mfa");
  EXPECT_EQ(eerste.Challenge, "ch-1");
  EXPECT_FALSE(api.IsIngelogd());
  auto v = dienst.Laatste();
  EXPECT_EQ(v.Body,
            R"({"username":" a\"b\\c\u0001 ","password":"p\tw","apparaat_token":"apparaat-tok","client_id":"wp-9"})");
  EXPECT_TRUE(v.HeeftKop("X-Zv-Sig"));

  const TLoginResultaat tweede = api.LoginMfa("ch-1", "123456");
  EXPECT_EQ(tweede.Stap, "klaar");
  EXPECT_TRUE(api.IsIngelogd());
  v = dienst.Laatste();
  EXPECT_EQ(v.Query, "action=login_mfa");
  EXPECT_EQ(v.Body, R"({"challenge":"ch-1","code":"123456","client_id":"wp-9"})");
  EXPECT_TRUE(v.HeeftKop("X-Zv-Sig"));
  EXPECT_FALSE(v.HeeftKop("X-Auth-Token"));
}

TEST_F(LoginStappenTest, OnlyExactKlaarWithTokenLogsIn) {
  struct {
    const char* antwoord;
    bool ingelogd;
  } gevallen[] = {
      {R"({"ok":true,"stap":"KLAAR","token":"t"})", false},
      {R"({"ok":true,"stap":"telefoon","token":"t","telefoon_masker":"06-****12"})", false},
      {R"({"ok":true,"stap":"klaar"})", false},
      {R"({"ok":true,"stap":"klaar","token":"t"})", true},
  };
  for (const auto& g : gevallen) {
    dienst.Actie("login", TScriptAntwoord::Json(g.antwoord));
    api.Login("u", "p", "");
    EXPECT_EQ(api.IsIngelogd(), g.ingelogd) << g.antwoord;
  }
}

TEST_F(LoginStappenTest, MissingMembersReadEmpty) {
  dienst.Actie("login", TScriptAntwoord::Json(R"({"ok":true,"stap":"klaar","token":"t","klant":null})"));
  const TLoginResultaat r = api.Login("u", "p", "");
  EXPECT_EQ(r.KlantNaam, "");
  EXPECT_EQ(r.WerkplekStatus, "");
  EXPECT_FALSE(r.WerkplekGebonden);
  EXPECT_EQ(api.KlantRol(), "");
}

TEST_F(LoginStappenTest, GebondenRule) {
  struct {
    const char* waarde;
    bool gebonden;
  } gevallen[] = {{"true", true}, {"\"TrUe\"", true}, {"1", true}, {"\"1\"", true}, {"false", false},
                  {"0", false},   {"\"ja\"", false},  {"2", false}, {"null", false}};
  for (const auto& g : gevallen) {
    dienst.Actie("login", TScriptAntwoord::Json(std::string(R"({"ok":true,"stap":"mfa","werkplek":{"gebonden":)") +
                                                g.waarde + "}}"));
    EXPECT_EQ(api.Login("u", "p", "").WerkplekGebonden, g.gebonden) << g.waarde;
  }
}

TEST_F(LoginStappenTest, FailedPasswordStepEndsTheEarlierSession) {
  dienst.Actie("login", TScriptAntwoord::Json(kKlaar));
  api.Login("anna", "goed", "");
  ASSERT_TRUE(api.IsIngelogd());

  dienst.Actie("login", TScriptAntwoord::Json(R"({"ok":false,"error":"Onjuist wachtwoord."})"));
  try {
    api.Login("anna", "fout", "");
    FAIL() << "no EApiError";
  } catch (const EApiError& e) {
    EXPECT_STREQ(e.what(), "Onjuist wachtwoord.");
  }
  EXPECT_FALSE(api.IsIngelogd());
  EXPECT_EQ(api.Gebruiker(), "");
  EXPECT_EQ(api.KlantNaam(), "");
}

TEST_F(LoginStappenTest, CodeStepDoesNotEndTheSessionFirst) {
  dienst.Actie("login", TScriptAntwoord::Json(kKlaar));
  api.Login("anna", "goed", "");
  dienst.Actie("login_mfa", TScriptAntwoord::Json(R"({"ok":true,"stap":"mfa"})"));
  api.LoginMfa("ch", "000000");
  EXPECT_TRUE(api.IsIngelogd());
}

}  // namespace
