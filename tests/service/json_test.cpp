/*
 * Checks the readers that pick text out of a server reply: single members, rows of lists, member
 * pairs, lists and matrices, escaping, and the session's one-pass reply check. They share one text
 * rule for scalars and give their default when the text is not one readable JSON object or the
 * member is absent. When a value that must become text is of the wrong kind, they raise the
 * library's type_error with a Dutch message naming the member. Random, truncated, deeply nested
 * and very large inputs check that no other exception comes out.
 */
#include "api_melding.h"
#include "uJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using TypeError = nlohmann::json::type_error;

// A reply whose member "v" holds the given JSON value.
std::string MetV(const std::string& waarde) { return "{\"v\":" + waarde + "}"; }

struct TGeval {
  std::string in, uit;
};

// --- the text rule -------------------------------------------------------------------

TEST(JsonTekst, TextRule) {
  // Strings are unescaped to UTF-8 with surrogate pairs joined, and integers keep their digits
  // even past 64 bits, with "-0" becoming "0". Floats get 17 significant digits and a signed
  // three-digit exponent, so 12.5 gives "1.2500000000000000E+001" and 0.1 shows its binary
  // rounding. Booleans give "True" and "False", and null gives the default.
  const TGeval gevallen[] = {
      {R"("abc")", "abc"},
      {R"("")", ""},
      {R"("a\"b\\c\/d\n\t")", "a\"b\\c/d\n\t"},
      {R"("\u00e9\u20ac")", "\xc3\xa9\xe2\x82\xac"},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
      {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
      {"42", "42"},
      {"-7", "-7"},
      {"0", "0"},
      {"-0", "0"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"18446744073709551615", "18446744073709551615"},
      // Beyond 64 bits the digits stay as written instead of turning into a float.
      {"18446744073709551616", "18446744073709551616"},
      {"-9223372036854775809", "-9223372036854775809"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"12.5", "1.2500000000000000E+001"},
      {"-12.5", "-1.2500000000000000E+001"},
      {"0.1", "1.0000000000000001E-001"},
      {"0.0", "0.0000000000000000E+000"},
      {"-0.0", "-0.0000000000000000E+000"},
      {"1.0", "1.0000000000000000E+000"},
      {"1e2", "1.0000000000000000E+002"},
      {"1E-7", "9.9999999999999995E-008"},
      {"2.5e+10", "2.5000000000000000E+010"},
      {"1.5e300", "1.5000000000000001E+300"},
      {"1.7976931348623157e308", "1.7976931348623157E+308"},
      {"5e-324", "4.9406564584124654E-324"},
      {"-2.2250738585072014e-308", "-2.2250738585072014E-308"},
      {"true", "True"},
      {"false", "False"},
      {"null", "standaard"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonTekst(MetV(g.in), "v", "standaard"), g.uit) << g.in;
}

// An object or array has no text form, so both readers raise instead of returning the default.
TEST(JsonTekst, ObjectOrArrayRaisesTheReadersConversionError) {
  for (const char* waarde : {"{}", "{\"a\":1}", "[]", "[1]"}) {
    EXPECT_THROW(JsonTekst(MetV(waarde), "v", "d"), TypeError) << waarde;
    EXPECT_THROW(JsonBool(MetV(waarde), "v", true), TypeError) << waarde;
  }
}

// The default comes back unless the text is one complete JSON object holding the member. An array
// or scalar at the top, trailing text or commas, bare names, invalid UTF-8, a number too large to
// hold, or a name differing only in case all count as nothing to read.
TEST(JsonTekst, NothingToReadGivesTheDefault) {
  const std::string gevallen[] = {
      "",
      "   \n\t ",
      "geen json",
      "[1,2,3]",
      "\"tekst\"",
      "42",
      "null",
      "{}",
      "{\"a\":1",
      "{\"v\":1} rest",
      "{\"v\":1,}",
      "{v:1}",
      "{\"v\":\"\xff\"}",        // no UTF-8
      "{\"v\":1e400}",           // number the reader cannot hold
      "{\"V\":1}",               // names are matched with regard to case
      "{\"w\":1}",
  };
  for (const auto& in : gevallen) EXPECT_EQ(JsonTekst(in, "v", "d"), "d") << "[" << in << "]";
}

// Names are looked up literally, so the dot does not step into "a".
TEST(JsonTekst, DotIsAnOrdinaryCharacter) {
  EXPECT_EQ(JsonTekst(R"({"a.b":"ja","a":{"b":"nee"}})", "a.b", "d"), "ja");
}

TEST(JsonTekst, SurroundingWhitespaceIsRead) {
  EXPECT_EQ(JsonTekst(" \r\n {\"v\" : \"x\"} \n", "v", "d"), "x");
}

// --- JsonBool ------------------------------------------------------------------------

TEST(JsonBool, Cases) {
  // True only for JSON true, the number 1, or the text "1" or "true" in any case. The values 2,
  // 1.0, "ja" and " true" are false, while null, "", an absent member and unreadable text give the
  // default.
  struct {
    std::string waarde;
    bool standaard, uit;
  } gevallen[] = {
      {"true", false, true},     {"\"TRUE\"", false, true}, {"\"True\"", false, true},
      {"\"1\"", false, true},    {"1", false, true},        {"false", true, false},
      {"\"0\"", true, false},    {"\"ja\"", true, false},   {"2", true, false},
      {"1.0", true, false},      {"\" true\"", true, false}, {"null", true, true},
      {"null", false, false},    {"\"\"", true, true},      {"\"\"", false, false},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(JsonBool(MetV(g.waarde), "v", g.standaard), g.uit) << g.waarde << " standaard " << g.standaard;
  EXPECT_TRUE(JsonBool("{}", "v", true));
  EXPECT_FALSE(JsonBool("kapot", "v", false));
}

// --- JsonTekstIn and JsonPad -----------------------------------------------------------

TEST(JsonTekstIn, Cases) {
  // A missing obj, one that is text or an array, an empty obj name, or a missing or null member
  // gives the default, and numbers follow the text rule.
  const std::string json = R"({"o":{"a":"x","n":null,"g":3},"s":"tekst","l":[1]})";
  struct {
    std::string obj, naam, uit;
  } gevallen[] = {
      {"o", "a", "x"}, {"o", "g", "3"}, {"o", "n", "d"}, {"o", "z", "d"},
      {"s", "a", "d"}, {"l", "a", "d"}, {"x", "a", "d"}, {"", "a", "d"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonTekstIn(json, g.obj, g.naam, "d"), g.uit) << g.obj << "/" << g.naam;
  EXPECT_EQ(JsonTekstIn("", "o", "a", "d"), "d");
}

TEST(JsonPad, Cases) {
  // One name per level. An empty path, a missing step, a step through a text value or a null end
  // gives the default, while ending on an object raises as JsonTekst does.
  const std::string json = R"({"a":{"b":{"c":"diep","n":null}},"t":"top","s":"x"})";
  struct {
    std::vector<std::string> pad;
    std::string uit;
  } gevallen[] = {
      {{}, "d"},
      {{"t"}, "top"},
      {{"a", "b", "c"}, "diep"},
      {{"a", "b", "n"}, "d"},
      {{"a", "b", "x"}, "d"},
      {{"a", "x", "c"}, "d"},
      {{"s", "c"}, "d"},
      {{"t", "c"}, "d"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonPad(json, g.pad, "d"), g.uit) << ::testing::PrintToString(g.pad);
  EXPECT_EQ(JsonPad("", {"t"}, "d"), "d");
  EXPECT_THROW(JsonPad(json, {"a", "b"}, "d"), TypeError);
}

TEST(JsonPad, OneNameBehavesAsJsonTekst) {
  for (const char* waarde : {"\"x\"", "12.5", "true", "null", "-7"})
    EXPECT_EQ(JsonPad(MetV(waarde), {"v"}, "d"), JsonTekst(MetV(waarde), "v", "d")) << waarde;
}

// --- JsonRuw -------------------------------------------------------------------------

TEST(JsonRuw, WritesTheMemberBack) {
  const TGeval gevallen[] = {
      {R"("a\"b\\c")", R"("a\"b\\c")"},
      {R"("\u0001\/\u00e9")", "\"\\u0001/\xc3\xa9\""},
      {"true", "true"},
      {"false", "false"},
      {"null", "null"},
      {"42", "42"},
      {"-0", "0"},
      {"12.5", "1.2500000000000000E+001"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"{ }", "{}"},
      {"[ ]", "[]"},
      {R"({ "z" : 1, "a" : [ 0.1, "s", null, { "q\"" : false } ] })",
       R"({"z":1,"a":[1.0000000000000001E-001,"s",null,{"q\"":false}]})"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonRuw(MetV(g.in), "v"), g.uit) << g.in;
}

TEST(JsonRuw, AbsentOrUnreadableIsEmpty) {
  EXPECT_EQ(JsonRuw("{}", "v"), "");
  EXPECT_EQ(JsonRuw("{\"v\":", "v"), "");
  EXPECT_EQ(JsonRuw("[1]", "v"), "");
  EXPECT_EQ(JsonRuw("", "v"), "");
}

TEST(JsonRuw, ModeratelyDeepMemberIsWrittenBack) {
  std::string diep = std::string(200, '[') + "1" + std::string(200, ']');
  EXPECT_EQ(JsonRuw(MetV(diep), "v"), diep);
}

// --- rows -----------------------------------------------------------------------------

TEST(JsonNaarRijen, OneRowPerElementWithEveryField) {
  // One row per list element, with one cell per field in the order the fields are asked for, not
  // the member order. An element that is not an object gives a row of empty cells, and a missing
  // or null field gives "".
  const std::string json =
      R"({"lijst":[{"a":"x","b":1,"c":true},{"c":null,"a":2.5,"z":"?"},3,"s",null,[1]],"ander":7})";
  TJsonRijen verwacht = {
      {"x", "1", "True"},
      {"2.5000000000000000E+000", "", ""},
      {"", "", ""},
      {"", "", ""},
      {"", "", ""},
      {"", "", ""},
  };
  EXPECT_EQ(JsonNaarRijen(json, "lijst", {"a", "b", "c"}), verwacht);
}

TEST(JsonNaarRijen, SpecEdgeThreeFieldsTwoObjectsAndANumber) {
  TJsonRijen rijen = JsonNaarRijen(R"({"r":[{"a":1},{"b":2},3]})", "r", {"a", "b", "c"});
  TJsonRijen verwacht = {{"1", "", ""}, {"", "2", ""}, {"", "", ""}};
  EXPECT_EQ(rijen, verwacht);
}

TEST(JsonNaarRijen, NoRows) {
  // No rows for unreadable text, a list that is missing, not an array or empty, or one found only
  // inside a top-level array.
  const std::string gevallen[] = {"", "kapot", "{}", R"({"r":{}})", R"({"r":"x"})", R"({"r":null})",
                                  R"({"r":[]})", R"([{"r":[{"a":1}]}])"};
  for (const auto& in : gevallen) EXPECT_TRUE(JsonNaarRijen(in, "r", {"a"}).empty()) << in;
}

TEST(JsonNaarRijen, FieldsAreLiteralNamesAndMayRepeat) {
  // "a.b" is read as one literal name, and repeated fields repeat their cell. With no fields, each
  // element still gives one empty row.
  TJsonRijen rijen = JsonNaarRijen(R"({"r":[{"a.b":"p","a":{"b":"q"},"c":"r"}]})", "r", {"a.b", "c", "c", "x"});
  TJsonRijen verwacht = {{"p", "r", "r", ""}};
  EXPECT_EQ(rijen, verwacht);
  EXPECT_EQ(JsonNaarRijen(R"({"r":[{"a":1}]})", "r", {}), TJsonRijen{TJsonRij{}});
}

TEST(JsonNaarRijen, ObjectFieldRaises) {
  EXPECT_THROW(JsonNaarRijen(R"({"r":[{"a":{}}]})", "r", {"a"}), TypeError);
  EXPECT_THROW(JsonNaarRijen(R"({"r":[{"a":[]}]})", "r", {"a"}), TypeError);
}

// Random documents built to hit the cases of a long list: repeated members (of the list and
// of its elements), elements that are no object, nested values, every kind of scalar, and
// text cut off anywhere. The rows cut while reading must equal the rows cut from the whole
// tree (the same text one level down, read by the tree reader), conversion errors included.
class TWillekeurigeJson {
 public:
  explicit TWillekeurigeJson(unsigned zaad) : gen_(zaad) {}

  // Zero to four top-level members, named "r" twice as often as "x", so many documents hold the
  // list member more than once.
  std::string Document() {
    std::string s = "{";
    const int leden = Getal(0, 4);
    for (int i = 0; i < leden; ++i) s += (i ? "," : "") + Sleutel({"r", "r", "x"}) + ":" + Waarde(0, true);
    return s + "}";
  }

 private:
  int Getal(int van, int tot) { return std::uniform_int_distribution<int>(van, tot)(gen_); }
  // Picks uniformly, so a name listed twice comes twice as often.
  std::string Sleutel(std::initializer_list<const char*> namen) {
    return "\"" + std::string(*(namen.begin() + Getal(0, int(namen.size()) - 1))) + "\"";
  }
  std::string Scalair() {
    static const char* const soorten[] = {"null", "true", "false", "0", "-17", "18446744073709551615",
                                          "99999999999999999999999", "1.5", "-2e-3", "\"tekst\"", "\"\\u20ac\"", "\"\""};
    return soorten[Getal(0, 11)];
  }
  // Kind 0 is a scalar, 1 an object and anything higher an array. With lijstKans the range 0..3
  // makes an array as likely as both others together, below the top each kind is equally likely,
  // and past depth 3 only scalars come, which bounds the nesting. Element keys list "a" twice to
  // produce duplicate members.
  std::string Waarde(int diepte, bool lijstKans) {
    const int soort = Getal(0, diepte > 3 ? 0 : (lijstKans ? 3 : 2));
    if (soort == 0) return Scalair();
    if (soort == 1) {
      std::string s = "{";
      const int leden = Getal(0, 4);
      for (int i = 0; i < leden; ++i) s += (i ? "," : "") + Sleutel({"a", "b", "a", "z"}) + ":" + Waarde(diepte + 1, false);
      return s + "}";
    }
    std::string s = "[";
    const int n = Getal(0, 4);
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + Waarde(diepte + 1, false);
    return s + "]";
  }
  std::mt19937 gen_;
};

// Turns rows into text, with "|" after each cell and a line feed after each row, or into the
// type_error's message, so two readers' outcomes compare as one string, errors included.
std::string RijenOfFout(const std::function<TJsonRijen()>& lees) {
  try {
    std::string uit;
    for (const auto& rij : lees()) {
      for (const auto& t : rij) uit += t + "|";
      uit += "\n";
    }
    return uit;
  } catch (const TypeError& fout) {
    return std::string("type_error: ") + fout.what();
  }
}

// Every fifth of the 20000 documents is cut to two thirds of its length. JsonNaarRijen reads the
// document itself and JsonNaarRijenIn reads it as member "o" of a wrapper, and both must give the
// same rows or the same error.
TEST(JsonNaarRijen, RowsCutWhileReadingEqualRowsCutFromTheTree) {
  TWillekeurigeJson maker(20261212);
  const std::vector<std::string> velden = {"a", "b", "a"};
  int metRijen = 0, metFout = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string doc = maker.Document();
    if (i % 5 == 0) doc.resize(doc.size() * 2 / 3);  // cut off: unreadable
    const std::string gelezen = RijenOfFout([&] { return JsonNaarRijen(doc, "r", velden); });
    const std::string uitBoom = RijenOfFout([&] { return JsonNaarRijenIn("{\"o\":" + doc + "}", "o", "r", velden); });
    ASSERT_EQ(gelezen, uitBoom) << doc;
    metRijen += !gelezen.empty() && gelezen.rfind("type_error", 0) != 0;
    metFout += gelezen.rfind("type_error", 0) == 0;
  }
  // The documents really reach both outcomes.
  EXPECT_GT(metRijen, 1000);
  EXPECT_GT(metFout, 100);
}

TEST(JsonNaarRijenIn, DottedFieldsReadSubObjects) {
  // The part before a field's first dot names a sub-object, so "cellen.x.y" reads member "x.y" of
  // cellen ("diep"), not y inside x. A cellen that is text or missing, or a null naam, gives "".
  // The top-level "r" is ignored because only o's list is read.
  const std::string json = R"({"o":{"r":[
      {"id":1,"cellen":{"naam":"A","x.y":"diep","x":{"y":"niet"}}},
      {"id":2,"cellen":"geen object"},
      {"id":3},
      {"id":4,"cellen":{"naam":null}}
    ]},"r":[{"id":9}]})";
  TJsonRijen verwacht = {
      {"1", "A", "diep"},
      {"2", "", ""},
      {"3", "", ""},
      {"4", "", ""},
  };
  EXPECT_EQ(JsonNaarRijenIn(json, "o", "r", {"id", "cellen.naam", "cellen.x.y"}), verwacht);
  TJsonRijen dubbel = {{"A", "A"}, {"", ""}, {"", ""}, {"", ""}};
  EXPECT_EQ(JsonNaarRijenIn(json, "o", "r", {"cellen.naam", "cellen.naam"}), dubbel);
}

TEST(JsonNaarRijenIn, NoRowsWhenObjOrListMissing) {
  // Only the list inside obj gives rows, although a top-level "r" exists. A missing obj, one that
  // is an array, a missing list or an empty obj name gives none, and a dotted field ending on an
  // array raises.
  const std::string json = R"({"o":{"r":[{"a":1}]},"p":[{"r":[{"a":1}]}],"r":[{"a":1}]})";
  EXPECT_EQ(JsonNaarRijenIn(json, "o", "r", {"a"}), (TJsonRijen{{"1"}}));
  EXPECT_TRUE(JsonNaarRijenIn(json, "x", "r", {"a"}).empty());
  EXPECT_TRUE(JsonNaarRijenIn(json, "p", "r", {"a"}).empty());
  EXPECT_TRUE(JsonNaarRijenIn(json, "o", "x", {"a"}).empty());
  EXPECT_TRUE(JsonNaarRijenIn(json, "", "r", {"a"}).empty());
  EXPECT_THROW(JsonNaarRijenIn(R"({"o":{"r":[{"s":{"t":[]}}]}})", "o", "r", {"s.t"}), TypeError);
}

TEST(JsonObjNaarParen, MembersInReplyOrder) {
  // One name and text pair per member, in the reply's order rather than sorted; a missing obj, an
  // array or an empty object gives none.
  const std::string json = R"({"o":{"z":"laatst","a":1,"m":false,"q":0.5}})";
  TJsonRijen verwacht = {{"z", "laatst"}, {"a", "1"}, {"m", "False"}, {"q", "5.0000000000000000E-001"}};
  EXPECT_EQ(JsonObjNaarParen(json, "o"), verwacht);
  EXPECT_TRUE(JsonObjNaarParen(json, "x").empty());
  EXPECT_TRUE(JsonObjNaarParen(R"({"o":[1]})", "o").empty());
  EXPECT_TRUE(JsonObjNaarParen(R"({"o":{}})", "o").empty());
  EXPECT_TRUE(JsonObjNaarParen("", "o").empty());
}

// Unlike the row readers, a null member raises here, as do object and array members.
TEST(JsonObjNaarParen, NullObjectOrArrayValueRaises) {
  for (const char* waarde : {"null", "{}", "[]"})
    EXPECT_THROW(JsonObjNaarParen(std::string(R"({"o":{"a":1,"b":)") + waarde + "}}", "o"), TypeError) << waarde;
}

TEST(JsonLijst, Cases) {
  // An empty obj reads the list at the top, otherwise the list inside obj. A missing obj, one that
  // is not an object, or a missing or non-array list gives an empty row.
  const std::string json = R"({"l":["s",1,true,-0.5],"o":{"l":["binnen"]},"leeg":[],"x":"s"})";
  struct {
    std::string obj, lijst;
    TJsonRij uit;
  } gevallen[] = {
      {"", "l", {"s", "1", "True", "-5.0000000000000000E-001"}},
      {"o", "l", {"binnen"}},
      {"", "leeg", {}},
      {"", "x", {}},
      {"", "z", {}},
      {"z", "l", {}},
      {"x", "l", {}},
      {"l", "l", {}},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonLijst(json, g.obj, g.lijst), g.uit) << g.obj << "/" << g.lijst;
}

TEST(JsonLijst, NullObjectOrArrayElementRaises) {
  for (const char* element : {"null", "{}", "[1]"})
    EXPECT_THROW(JsonLijst(std::string(R"({"l":["a",)") + element + "]}", "", "l"), TypeError) << element;
}

// Each list element gives one row: an array gives its elements' text, anything else an empty row.
// With obj empty only the top-level list is looked at, so the one inside "o" is not found. A null
// or nested array inside a row raises.
TEST(JsonMatrix, ArraysGiveRowsOtherElementsEmptyRows) {
  const std::string json = R"({"o":{"m":[[1,2],"s",[],{"a":1},null,["x",true]]}})";
  TJsonRijen verwacht = {{"1", "2"}, {}, {}, {}, {}, {"x", "True"}};
  EXPECT_EQ(JsonMatrix(json, "o", "m"), verwacht);
  EXPECT_EQ(JsonMatrix(R"({"m":[[1,2],"s",[]]})", "", "m"), (TJsonRijen{{"1", "2"}, {}, {}}));
  EXPECT_TRUE(JsonMatrix(json, "", "m").empty());
  EXPECT_THROW(JsonMatrix(R"({"m":[[null]]})", "", "m"), TypeError);
  EXPECT_THROW(JsonMatrix(R"({"m":[[[1]]]})", "", "m"), TypeError);
}

// --- the conversion error's message ------------------------------------------------------

// The message of the conversion error that lees raises, caught as the library's type_error.
std::string Vormfout(const std::function<void()>& lees) { return FoutMelding<TypeError>(lees, "type_error"); }

// Every raising case says in Dutch which member (or which list's element) had no text.
TEST(JsonConversieFout, DutchMessageNamesTheMember) {
  // Each message is this prefix plus a phrase naming the member, or the list whose element, was an
  // object, a list or null; a dotted field keeps its full name.
  const std::string kop = "Het antwoord van de server heeft een onverwachte vorm: ";
  struct TFout {
    const char* geval;
    std::function<void()> lees;
    std::string melding;
  };
  const TFout gevallen[] = {
      {"JsonTekst, object", [] { JsonTekst(MetV("{\"a\":1}"), "v", "d"); }, "\"v\" is een object, geen tekst."},
      {"JsonTekst, array", [] { JsonTekst(MetV("[1]"), "v", "d"); }, "\"v\" is een lijst, geen tekst."},
      {"JsonBool", [] { JsonBool(R"({"actief":{}})", "actief", true); }, "\"actief\" is een object, geen tekst."},
      {"JsonTekstIn", [] { JsonTekstIn(R"({"rapport":{"nieuw":{"aantal":2}}})", "rapport", "nieuw", "0"); },
       "\"nieuw\" is een object, geen tekst."},
      {"JsonPad", [] { JsonPad(R"({"a":{"b":{"c":[]}}})", {"a", "b", "c"}, "d"); }, "\"c\" is een lijst, geen tekst."},
      {"JsonNaarRijen", [] { JsonNaarRijen(R"({"r":[{"a":1,"b":2},{"a":3,"b":{}}]})", "r", {"a", "b"}); },
       "\"b\" is een object, geen tekst."},
      {"JsonNaarRijenIn", [] { JsonNaarRijenIn(R"({"o":{"r":[{"a":[]}]}})", "o", "r", {"a"}); },
       "\"a\" is een lijst, geen tekst."},
      {"JsonNaarRijenIn, sub-object", [] { JsonNaarRijenIn(R"({"o":{"r":[{"s":{"t":{}}}]}})", "o", "r", {"id", "s.t"}); },
       "\"s.t\" is een object, geen tekst."},
      {"JsonObjNaarParen, null", [] { JsonObjNaarParen(R"({"o":{"a":1,"b":null}})", "o"); },
       "\"b\" is leeg (null), geen tekst."},
      {"JsonObjNaarParen, array", [] { JsonObjNaarParen(R"({"o":{"x":[]}})", "o"); }, "\"x\" is een lijst, geen tekst."},
      {"JsonLijst, null", [] { JsonLijst(R"({"l":["a",null]})", "", "l"); },
       "een element van \"l\" is leeg (null), geen tekst."},
      {"JsonLijst in obj, object", [] { JsonLijst(R"({"o":{"k":[{}]}})", "o", "k"); },
       "een element van \"k\" is een object, geen tekst."},
      {"JsonMatrix, null", [] { JsonMatrix(R"({"m":[[1,null]]})", "", "m"); },
       "een element van \"m\" is leeg (null), geen tekst."},
      {"JsonMatrix, array", [] { JsonMatrix(R"({"o":{"m":[[[1]]]}})", "o", "m"); },
       "een element van \"m\" is een lijst, geen tekst."},
      {"reply check, ok", [] { zv::detail::LeesAntwoordStatus(R"({"ok":{}})", "d"); },
       "\"ok\" is een object, geen tekst."},
      {"reply check, error", [] { zv::detail::LeesAntwoordStatus(R"({"ok":false,"error":[1]})", "d"); },
       "\"error\" is een lijst, geen tekst."},
  };
  for (const TFout& g : gevallen) {
    SCOPED_TRACE(g.geval);
    const std::string melding = Vormfout(g.lees);
    EXPECT_EQ(melding, kop + g.melding);
    // The library's own message text must not show through.
    EXPECT_EQ(melding.find("json.exception"), std::string::npos);
    // Still the library's exception for everyone who catches that, or any exception.
    EXPECT_THROW(g.lees(), nlohmann::ordered_json::type_error);
    EXPECT_THROW(g.lees(), nlohmann::json::exception);
    EXPECT_THROW(g.lees(), std::exception);
  }
}

// --- JsonEscape ------------------------------------------------------------------------

TEST(JsonEscape, Cases) {
  const TGeval gevallen[] = {
      {"", ""},
      {"gewoon / tekst", "gewoon / tekst"},
      {"a\"b", "a\\\"b"},
      {"a\\b", "a\\\\b"},
      {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
      {std::string(1, '\0'), "\\u0000"},
      {"\x01", "\\u0001"},
      {"\x0b", "\\u000b"},
      {"\x1b", "\\u001b"},
      {"\x1f", "\\u001f"},
      {"\x7f", "\x7f"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"\xff\x80", "\xff\x80"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(JsonEscape(g.in), g.uit) << g.in;
}

// Every ASCII byte but NUL, plus two multi-byte characters, survives escaping and reading back.
TEST(JsonEscape, RoundTripsThroughTheReader) {
  std::string alles;
  for (int b = 1; b < 128; ++b) alles += char(b);
  alles += "\xc3\xa9\xe2\x82\xac";
  EXPECT_EQ(JsonTekst("{\"v\":\"" + JsonEscape(alles) + "\"}", "v", "d"), alles);
}

// --- bad input ---------------------------------------------------------------------------

// Every reader on the text; only the reader's conversion error may come out.
void LeesAlles(const std::string& json) {
  // A type_error is swallowed, and any other exception escapes and fails the EXPECT_NO_THROW
  // around the call.
  auto mag = [](auto&& f) {
    try {
      f();
    } catch (const TypeError&) {
    }
  };
  mag([&] { JsonTekst(json, "a", "d"); });
  mag([&] { JsonBool(json, "a", true); });
  mag([&] { JsonTekstIn(json, "a", "b", "d"); });
  mag([&] { JsonPad(json, {"a", "b"}, "d"); });
  mag([&] { JsonRuw(json, "a"); });
  mag([&] { JsonNaarRijen(json, "a", {"b"}); });
  mag([&] { JsonNaarRijenIn(json, "a", "b", {"c.d"}); });
  mag([&] { JsonObjNaarParen(json, "a"); });
  mag([&] { JsonLijst(json, "", "a"); });
  mag([&] { JsonMatrix(json, "", "a"); });
}

// Unclosed arrays, a closed 100000-deep array beside a readable "a", and unclosed objects all
// count as unreadable, so even the "x" in the second text is not returned.
TEST(JsonBadInput, DeepNestingIsUnreadable) {
  const std::size_t diepte = 100000;
  std::string arrays = std::string(diepte, '[');
  std::string gesloten = "{\"a\":\"x\",\"b\":" + std::string(diepte, '[') + std::string(diepte, ']') + "}";
  std::string objecten;
  for (std::size_t i = 0; i < diepte; ++i) objecten += "{\"a\":";
  for (const auto* in : {&arrays, &gesloten, &objecten}) {
    EXPECT_NO_THROW(LeesAlles(*in));
    EXPECT_EQ(JsonTekst(*in, "a", "d"), "d");
    EXPECT_EQ(JsonRuw(*in, "a"), "");
  }
}

// The ASSERT shows the whole text reads. Each shorter prefix must give the default and raise
// nothing but type_error in any reader.
TEST(JsonBadInput, EveryTruncationReadsAsNothing) {
  const std::string json = R"({"a":{"b":"x\u00e9"},"l":[1,2.5,true,null,{"c":"d"}],"n":-12})";
  ASSERT_EQ(JsonTekstIn(json, "a", "b", "d"), "x\xc3\xa9");
  for (std::size_t n = 0; n < json.size(); ++n) {
    std::string stuk = json.substr(0, n);
    EXPECT_EQ(JsonTekst(stuk, "n", "d"), "d") << stuk;
    EXPECT_NO_THROW(LeesAlles(stuk)) << stuk;
  }
}

// 300 random strings of 0 to 199 bytes; every other one starts with an object opening and member
// "a", so the readers get further in.
TEST(JsonBadInput, RandomBytesNeverCrash) {
  std::mt19937 rnd(20240315);
  for (int i = 0; i < 300; ++i) {
    std::string ruis(rnd() % 200, '\0');
    for (char& c : ruis) c = char(rnd());
    if (i % 2) ruis.insert(0, "{\"a\":");
    EXPECT_NO_THROW(LeesAlles(ruis));
  }
}

TEST(JsonBadInput, FiftyMegabyteReply) {
  // About 50 MiB of roughly 4 KB elements plus a closing empty object, which gives a row of empty
  // cells, and every element must become a row. After that, 50 MiB of random bytes must give the
  // default.
  const std::size_t grootte = 50u << 20;
  const std::string element = R"({"id":123456,"bedrag":1.5,"tekst":")" + std::string(4000, 'x') + "\"},";
  std::string json = "{\"r\":[";
  std::size_t aantal = 0;
  while (json.size() + element.size() < grootte) {
    json += element;
    ++aantal;
  }
  json += "{}]}";
  TJsonRijen rijen = JsonNaarRijen(json, "r", {"id", "bedrag"});
  ASSERT_EQ(rijen.size(), aantal + 1);
  EXPECT_EQ(rijen.front(), (TJsonRij{"123456", "1.5000000000000000E+000"}));

  std::string ruis(grootte, '\0');
  std::mt19937_64 rnd(7);
  for (std::size_t i = 0; i + 8 <= ruis.size(); i += 8) {
    std::uint64_t w = rnd();
    std::memcpy(&ruis[i], &w, 8);
  }
  EXPECT_EQ(JsonTekst(ruis, "r", "d"), "d");
}

}  // namespace

namespace {

// The session's one-pass reply check gives what JsonBool and JsonTekst give on the whole tree.
TEST(LeesAntwoordStatus, AgreesWithTheReaders) {
  const std::string standaard = "Onbekende fout van de server.";
  // The replies cover duplicate keys, an escaped name, a nested "ok", trailing text, a BOM, lone
  // surrogates, invalid UTF-8, a NUL, malformed or out-of-range numbers, and nesting 510 and 600
  // deep. For each, Ok must equal JsonBool's result and, when false, Fout must equal JsonTekst's.
  const std::vector<std::string> antwoorden = {
      R"({"ok":true})", R"({"ok":1})", R"({"ok":"TRUE"})", R"({"ok":"1"})", R"({"ok":1.0,"error":"f"})",
      R"({"ok":false,"error":"Geen toegang."})", R"({"ok":false,"error":""})", R"({"ok":false,"error":null})",
      R"({"ok":false,"error":12.5})", R"({"ok":false,"error":123456789012345678901234567890})",
      R"({"ok":"ja","error":true})", R"({})", R"([{"ok":true}])", "<html>fout</html>", "", "   ",
      R"({"ok":true,"ok":false,"error":"laatste telt"})", R"({"ok":false,"ok":true})",
      R"({"o\u006b":true})", R"({"a":{"ok":true},"error":"alleen de root"})", R"({"ok":true} x)",
      R"({"ok":true,"x":"\ud800"})", R"({"ok":true,"x":"\udc00"})", R"({"ok":true,"x":"\ud800\udc00"})",
      "{\"ok\":true,\"x\":\"\xC3\"}", "{\"ok\":true,\"x\":\"\xED\xA0\x80\"}", "\xEF\xBB\xBF{\"ok\":true}",
      std::string("{\"ok\":true,\"x\":\"\0\"}", 18), R"({"ok":true,"x":1e999})", R"({"ok":true,"x":-0.0e-999})",
      R"({"ok":true,"x":01})", R"({"ok":true,"x":1.})", R"({"ok":true,"x":tru})", R"({"ok":true,})",
      "{\"ok\":true,\"x\":" + std::string(600, '[') + std::string(600, ']') + "}",
      "{\"ok\":true,\"x\":" + std::string(510, '[') + std::string(510, ']') + "}",
  };
  for (const std::string& json : antwoorden) {
    const auto status = zv::detail::LeesAntwoordStatus(json, standaard);
    const bool ok = JsonBool(json, "ok", false);
    EXPECT_EQ(status.Ok, ok) << json.substr(0, 80);
    if (!ok) {
      EXPECT_EQ(status.Fout, JsonTekst(json, "error", standaard)) << json.substr(0, 80);
    }
  }
}

// Object or array values for ok or error raise as in JsonBool and JsonTekst, but an object error
// does not raise when ok is true.
TEST(LeesAntwoordStatus, ObjectOrArrayRaisesLikeTheReaders) {
  for (const std::string json : {R"({"ok":{}})", R"({"ok":[1]})", R"({"ok":false,"error":{"a":1}})"})
    EXPECT_THROW(zv::detail::LeesAntwoordStatus(json, "d"), TypeError) << json;
  EXPECT_TRUE(zv::detail::LeesAntwoordStatus(R"({"ok":true,"error":{}})", "d").Ok);
}

}  // namespace

namespace {
// The JSON library reads a NUL byte as the end of the text; the reply check must agree.
TEST(LeesAntwoordStatus, ANulByteEndsTheTextAsForTheReaders) {
  // The explicit lengths 16 and 14 keep the NUL and the bytes after it, which building from the
  // literal alone would cut off. A NUL after the object and one inside the "ok" string must both
  // give JsonBool's answer.
  for (const std::string& json : {std::string("{\"ok\":true}\0rest", 16), std::string("{\"ok\":\"tr\0ue\"}", 14)}) {
    EXPECT_EQ(zv::detail::LeesAntwoordStatus(json, "d").Ok, JsonBool(json, "ok", false));
  }
}
}  // namespace
