#include <gtest/gtest.h>

#include "testdienst.h"
#include "uApi.h"
#include "uTeksten.h"

namespace {

class TekstenTest : public ::testing::Test {
 protected:
  void SetUp() override { api.SetServerUrl(dienst.ApiUrl()); }
  void TearDown() override { VrijTeksten(); }

  TTestDienst dienst;
  TZvApi api;
};

TEST_F(TekstenTest, LoadedTextsReplaceDefaults) {
  dienst.Actie("teksten_catalogus", TScriptAntwoord::Json(R"({"ok":true,"teksten":[
      {"sleutel":"KNOP_JA","standaard":"Ja","eigen":"Akkoord"},
      {"sleutel":"knop_nee","standaard":"Nee graag","eigen":""},
      {"sleutel":"leeg","standaard":"","eigen":""},
      {"sleutel":"dubbel","standaard":"eerst"},
      {"sleutel":"Dubbel","standaard":"later"},
      {"sleutel":"later_leeg","standaard":"iets"},
      {"sleutel":"later_leeg","standaard":""}
  ]})"));
  EXPECT_EQ(Tekst("knop_ja", "Ja"), "Ja");  // nothing loaded yet
  LaadTeksten(api);
  EXPECT_EQ(dienst.Laatste().Body, "{}");

  struct {
    const char *sleutel, *standaard, *verwacht;
  } gevallen[] = {
      {"knop_ja", "Ja", "Akkoord"},        {"Knop_Nee", "Nee", "Nee graag"}, {"leeg", "standaard", "standaard"},
      {"dubbel", "x", "later"},            {"later_leeg", "x", "x"},        {"onbekend", "eigen default", "eigen default"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Tekst(g.sleutel, g.standaard), g.verwacht) << g.sleutel;

  VrijTeksten();
  EXPECT_EQ(Tekst("knop_ja", "Ja"), "Ja");
}

TEST_F(TekstenTest, FailedLoadLeavesDefaultsSilently) {
  dienst.Actie("teksten_catalogus", TScriptAntwoord::Json(R"({"ok":true,"teksten":[{"sleutel":"a","eigen":"A"}]})"));
  LaadTeksten(api);
  ASSERT_EQ(Tekst("a", "d"), "A");

  for (const char* antwoord : {R"({"ok":false,"error":"Geen toegang."})", R"({"ok":true,"teksten":[{"sleutel":{}}]})",
                               "<html>fout</html>"}) {
    dienst.Actie("teksten_catalogus", TScriptAntwoord::Json(antwoord));
    EXPECT_NO_THROW(LaadTeksten(api));
    EXPECT_EQ(Tekst("a", "d"), "d") << antwoord;
  }
  TZvApi zonderUrl;
  EXPECT_NO_THROW(LaadTeksten(zonderUrl));
  EXPECT_EQ(Tekst("a", "d"), "d");
}

}  // namespace
