// The JSON helpers on any text. References: nlohmann's own parse (acceptance, member texts)
// and the full-tree readers for the session's one-pass reply check.
#include <nlohmann/json.hpp>

#include <optional>

#include "fuzz_hulp.h"
#include "uJson.h"
#include "uJsonScan.h"

namespace {

using Json = nlohmann::ordered_json;
using TypeError = nlohmann::json::type_error;

// Any outcome of f as text; a conversion error is an outcome too.
template <class F>
std::optional<std::string> Uitkomst(F f) {
  try {
    return f();
  } catch (const TypeError&) {
    return std::nullopt;
  }
}

std::string Rijen(const TJsonRijen& rijen) {
  std::string uit;
  for (const auto& rij : rijen) {
    for (const auto& t : rij) uit += t + '\x1f';
    uit += '\x1e';
  }
  return uit;
}

// Nesting depth by the library's own parser, the reference for the client's limit.
std::optional<std::size_t> Diepte(const std::string& tekst) {
  std::size_t diepste = 0;
  const auto terug = [&](int diepte, Json::parse_event_t, Json&) {
    diepste = std::max(diepste, std::size_t(diepte));
    return true;
  };
  const Json doc = Json::parse(tekst, terug, false);
  if (doc.is_discarded()) return std::nullopt;
  return diepste;
}

// The text as the library reads it: a BOM is skipped at the very start only, and a NUL byte
// ends the input. Wrapped inside another value, neither holds any more.
std::string AlsGelezen(const std::string& tekst) {
  std::string gelezen = tekst.substr(0, tekst.find('\0'));
  if (gelezen.starts_with("\xEF\xBB\xBF")) gelezen.erase(0, 3);
  return gelezen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);

  // The scan accepts exactly what the library accepts, within the nesting limit.
  const auto scan = zv::detail::ScanJson(tekst, "ok", "error");
  const bool bibliotheek = Json::accept(tekst);
  if (!bibliotheek) EIS(!scan.Leesbaar);
  if (bibliotheek) {
    const auto diepte = Diepte(tekst);
    EIS(diepte.has_value());
    // The callback counts the depth of the values inside the deepest container.
    if (*diepte + 1 < zv::detail::kMaxJsonDiepte) EIS(scan.Leesbaar);
  }

  // The one-pass reply check gives what the readers give.
  const std::string standaard = "Onbekende fout van de server.";
  const auto status = Uitkomst([&] {
    const auto s = zv::detail::LeesAntwoordStatus(tekst, standaard);
    return std::string(s.Ok ? "ok" : "fout:" + s.Fout);
  });
  const auto lezers = Uitkomst([&] {
    return JsonBool(tekst, "ok", false) ? std::string("ok") : "fout:" + JsonTekst(tekst, "error", standaard);
  });
  EIS(status == lezers);

  // A string member reads as the library reads it.
  if (scan.Leesbaar) {
    const Json doc = Json::parse(tekst, nullptr, false);
    if (doc.is_object()) {
      const auto it = doc.find("a");
      if (it != doc.end() && it->is_string()) EIS(JsonTekst(tekst, "a", "") == it->get<std::string>());
      if (it == doc.end()) EIS(JsonTekst(tekst, "a", "standaard") == "standaard");
    }
  }

  // The other readers never raise anything but the conversion error.
  Uitkomst([&] { return JsonTekstIn(tekst, "a", "b", "d"); });
  Uitkomst([&] { return JsonPad(tekst, {"a", "b", "c"}, "d"); });
  Uitkomst([&] { return JsonRuw(tekst, "a"); });
  // The rows cut while reading equal the rows cut from the whole tree (the same text one
  // level down, where the tree reader serves; that level needs room below the limit).
  const auto rijen = Uitkomst([&] { return Rijen(JsonNaarRijen(tekst, "a", {"b", "c", "b"})); });
  const std::string omhuld = "{\"o\":" + AlsGelezen(tekst) + "}";
  const auto uitBoom = Uitkomst([&] { return Rijen(JsonNaarRijenIn(omhuld, "o", "a", {"b", "c", "b"})); });
  if (scan.Leesbaar) {
    const auto diepte = Diepte(tekst);
    if (diepte && *diepte + 2 < zv::detail::kMaxJsonDiepte) EIS(rijen == uitBoom);
  }
  Uitkomst([&] { return Rijen(JsonNaarRijenIn(tekst, "a", "b", {"c.d", "e"})); });
  Uitkomst([&] { return Rijen(JsonObjNaarParen(tekst, "a")); });
  Uitkomst([&] { return Rijen({JsonLijst(tekst, "", "a")}); });
  Uitkomst([&] { return Rijen(JsonMatrix(tekst, "a", "b")); });

  // Escaped text between quotes reads back unchanged whenever it is valid UTF-8.
  const std::string ingepakt = "{\"v\":\"" + JsonEscape(tekst) + "\"}";
  if (Json::accept(ingepakt)) EIS(JsonTekst(ingepakt, "v", "") == tekst);
  return 0;
}
