#include "uJson.h"

#include "uJsonScan.h"
#include "uTekstHulp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

// Deeper documents read as unreadable. The reader itself is iterative, but writing a tree
// back (JsonRuw) recurses, and no reply of the service comes anywhere near this.
constexpr std::size_t kMaxDiepte = zv::detail::kMaxJsonDiepte;

// Integers beyond 64 bits are kept as their digits in a binary value with this subtype,
// so that they read as digits instead of as a rounded float. A JSON text never yields a
// binary value otherwise.
constexpr std::uint64_t kGrootGetal = 0x5a76;

bool IsGeheelGetal(std::string_view token) {
  return token.find_first_of(".eE") == std::string_view::npos;
}

// The value types that the library's SAX interface hands to a reader.
struct TSaxSoorten {
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;
};

// Builds the tree through the library's public SAX interface, like its own parse, but
// stops at kMaxDiepte and keeps the digits of over-long integers. A repeated member name
// keeps its last value, as the library's parse does.
class TLezer : public TSaxSoorten {
 public:

  explicit TLezer(Json& root) : root_(root) {}

  bool null() { return Plaats(nullptr); }
  bool boolean(bool b) { return Plaats(b); }
  bool number_integer(number_integer_t v) { return Plaats(v); }
  bool number_unsigned(number_unsigned_t v) { return Plaats(v); }
  bool number_float(number_float_t v, const string_t& token) {
    if (!IsGeheelGetal(token)) return Plaats(v);
    return Plaats(Json::binary(std::vector<std::uint8_t>(token.begin(), token.end()), kGrootGetal));
  }
  bool string(string_t& s) { return Plaats(std::move(s)); }
  bool binary(binary_t&) { return false; }  // never produced by a JSON text
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool key(string_t& k) {
    lid_ = &(*stapel_.back())[std::move(k)];
    return true;
  }
  bool end_object() { return Sluit(); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_array() { return Sluit(); }
  template <class Fout>
  bool parse_error(std::size_t, const std::string&, const Fout&) {
    return false;
  }

 private:
  template <class V>
  Json* Plaats(V&& waarde) {
    if (stapel_.empty()) {
      root_ = Json(std::forward<V>(waarde));
      return &root_;
    }
    Json& ouder = *stapel_.back();
    if (ouder.is_array()) {
      ouder.emplace_back(std::forward<V>(waarde));
      return &ouder.back();
    }
    *lid_ = Json(std::forward<V>(waarde));
    return lid_;
  }
  bool Open(Json::value_t soort) {
    if (stapel_.size() >= kMaxDiepte) return false;
    stapel_.push_back(Plaats(Json(soort)));
    return true;
  }
  bool Sluit() {
    stapel_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> stapel_;
  Json* lid_ = nullptr;
};

// Empty text and white space alone are parse errors of the library as well.
template <class Lezer>
bool Lees(const std::string& json, Lezer& lezer) {
  const char* begin = json.data();
  return Json::sax_parse(begin, begin + json.size(), &lezer);
}

// The root object of the text, or null when there is nothing to read (empty, no JSON,
// too deep, or a root that is no object).
Json ParseJsonObject(const std::string& json) {
  Json root;
  TLezer lezer(root);
  if (!Lees(json, lezer) || !root.is_object()) return Json();
  return root;
}

// J is Json or const Json.
template <class J>
J* Lid(J& obj, const std::string& naam) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(naam);
  return it == obj.end() ? nullptr : &it.value();
}

template <class J>
J* JsonArr(J& obj, const std::string& naam) {
  J* v = Lid(obj, naam);
  return v && v->is_array() ? v : nullptr;
}

template <class J>
J* JsonObj(J& obj, const std::string& naam) {
  J* v = Lid(obj, naam);
  return v && v->is_object() ? v : nullptr;
}

// 12.5 -> 1.2500000000000000E+001: seventeen significant digits, exponent with sign and at
// least three digits (a double never needs more). Locale-independent.
std::string Wetenschappelijk(double v) {
  char buf[64];
  auto [eind, fout] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16);
  std::string_view s(buf, fout == std::errc() ? std::size_t(eind - buf) : 0);
  std::size_t e = s.find('e');
  if (e == std::string_view::npos || e + 2 >= s.size()) return std::string(s);
  std::string uit(s.substr(0, e));
  uit += 'E';
  uit += s[e + 1];
  std::string_view cijfers = s.substr(e + 2);
  if (cijfers.size() < 3) uit.append(3 - cijfers.size(), '0');
  uit += cijfers;
  return uit;
}

// The readers' conversion error. It stays the library's type_error, so that every handler of
// that (or of std::exception) still catches it, but its message is the client's own: the
// user sees it in the error box or on a status line.
class EJsonVorm : public Json::type_error {
 public:
  explicit EJsonVorm(const std::string& melding)
      : Json::type_error(Json::type_error::create(302, melding, nullptr)), melding_(melding) {}
  const char* what() const noexcept override { return melding_.what(); }

 private:
  std::runtime_error melding_;  // copies without throwing, as an exception must
};

std::string SoortTekst(Json::value_t soort) {
  switch (soort) {
    case Json::value_t::object: return "een object";
    case Json::value_t::array: return "een lijst";
    default: return "leeg (null)";
  }
}

// Raised for a value of the given kind where a text is wanted: member naam, or with element
// set, an element of the array naam.
[[noreturn]] void GeenTekst(Json::value_t soort, const std::string& naam, bool element = false) {
  throw EJsonVorm("Het antwoord van de server heeft een onverwachte vorm: " +
                  std::string(element ? "een element van " : "") + "\"" + naam + "\" is " + SoortTekst(soort) +
                  ", geen tekst.");
}

// The one text rule. Null, objects and arrays raise the conversion error, naming where the
// value was read (see GeenTekst).
std::string Tekst(const Json& v, const std::string& naam, bool element = false) {
  switch (v.type()) {
    case Json::value_t::string: return v.get_ref<const std::string&>();
    case Json::value_t::boolean: return v.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
    case Json::value_t::number_float: return Wetenschappelijk(v.get<double>());
    case Json::value_t::binary: {
      const auto& b = v.get_binary();
      return std::string(b.begin(), b.end());
    }
    default: GeenTekst(v.type(), naam, element);
  }
}

// A member read by name: absent or null gives the default.
std::string JsonStr(const Json& obj, const std::string& naam, const std::string& standaard) {
  const Json* v = Lid(obj, naam);
  return v && !v->is_null() ? Tekst(*v, naam) : standaard;
}

// The elements of an array; naam is the array read by the caller, for the conversion error.
TJsonRij Teksten(const Json& lijst, const std::string& naam) {
  TJsonRij rij;
  rij.reserve(lijst.size());
  for (const Json& v : lijst) rij.push_back(Tekst(v, naam, true));
  return rij;
}

void Schrijf(const Json& v, std::string& uit);

void SchrijfTekst(const std::string& s, std::string& uit) {
  uit += '"';
  uit += JsonEscape(s);
  uit += '"';
}

void Schrijf(const Json& v, std::string& uit) {
  switch (v.type()) {
    case Json::value_t::null: uit += "null"; return;
    case Json::value_t::boolean: uit += v.get<bool>() ? "true" : "false"; return;
    case Json::value_t::string: SchrijfTekst(v.get_ref<const std::string&>(), uit); return;
    case Json::value_t::object: {
      uit += '{';
      bool eerste = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!eerste) uit += ',';
        eerste = false;
        SchrijfTekst(it.key(), uit);
        uit += ':';
        Schrijf(it.value(), uit);
      }
      uit += '}';
      return;
    }
    case Json::value_t::array: {
      uit += '[';
      bool eerste = true;
      for (const Json& e : v) {
        if (!eerste) uit += ',';
        eerste = false;
        Schrijf(e, uit);
      }
      uit += ']';
      return;
    }
    default: uit += Tekst(v, {}); return;  // numbers: they always have a text
  }
}

// A field of a list row: a plain member name, or (only inside JsonNaarRijenIn) "sub.naam"
// for member naam of the element's sub-object sub.
struct TVeld {
  std::string naam;
  std::string lid;
  bool inSub = false;
  bool enig = true;  // asked for once, so its text may be moved out of the tree
  std::string gevraagd;  // the field as the caller wrote it, for the conversion error
};

std::vector<TVeld> MaakVelden(const std::vector<std::string>& velden, bool puntIsSub) {
  std::vector<TVeld> uit;
  uit.reserve(velden.size());
  for (const auto& v : velden) {
    std::size_t punt = puntIsSub ? v.find('.') : std::string::npos;
    bool enig = std::count(velden.begin(), velden.end(), v) == 1;
    if (punt == std::string::npos)
      uit.push_back({v, {}, false, enig, v});
    else
      uit.push_back({v.substr(0, punt), v.substr(punt + 1), true, enig, v});
  }
  return uit;
}

// The tree is dropped once the rows are cut, so a string that only one field reads is
// moved into its row instead of copied; this keeps JsonNaarRijen close to a bare parse.
std::string VeldTekst(Json& element, const TVeld& veld) {
  Json* v = nullptr;
  if (!veld.inSub) {
    v = Lid(element, veld.naam);
  } else if (Json* sub = JsonObj(element, veld.naam)) {
    v = Lid(*sub, veld.lid);
  }
  if (!v || v->is_null()) return std::string();
  if (veld.enig && v->is_string()) return std::move(v->get_ref<std::string&>());
  return Tekst(*v, veld.gevraagd);
}

TJsonRijen Rijen(Json* lijst, const std::vector<TVeld>& velden) {
  TJsonRijen rijen;
  if (!lijst) return rijen;
  rijen.reserve(lijst->size());
  for (Json& element : *lijst) {
    TJsonRij& rij = rijen.emplace_back(velden.size());
    if (!element.is_object()) continue;
    for (std::size_t i = 0; i < velden.size(); ++i) rij[i] = VeldTekst(element, velden[i]);
  }
  return rijen;
}

// JsonNaarRijen without building the tree: the rows are cut while the text is read, which
// halves the cost of a long list. It gives what Rijen gives over the parsed document: the
// last value of a repeated member counts (also for the list itself), an element that is no
// object gives an empty row, and a field whose value is an object or array raises the
// conversion error (the first such field in row and field order), but only once the
// whole text has been read, since an unreadable text has no rows at all.
class TRijLezer : public TSaxSoorten {
 public:

  TRijLezer(const std::string& lijst, const std::vector<std::string>& velden) : lijst_(lijst), velden_(velden) {}

  bool null() {
    return Waarde([] { return std::string(); });
  }
  bool boolean(bool b) {
    return Waarde([b] { return std::string(b ? "True" : "False"); });
  }
  bool number_integer(number_integer_t v) {
    return Waarde([v] { return std::to_string(v); });
  }
  bool number_unsigned(number_unsigned_t v) {
    return Waarde([v] { return std::to_string(v); });
  }
  bool number_float(number_float_t v, const string_t& token) {
    return Waarde([&] { return IsGeheelGetal(token) ? token : Wetenschappelijk(v); });
  }
  bool string(string_t& s) {
    return Waarde([&s] { return std::move(s); });
  }
  bool binary(binary_t&) { return false; }  // never produced by a JSON text
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Sluit(); }
  bool end_array() { return Sluit(); }
  bool key(string_t& k) {
    if (diepte_ == 1) {
      bijLijst_ = k == lijst_;
    } else if (inLijst_ && diepte_ == 3) {
      doelen_.clear();
      for (std::size_t i = 0; i < velden_.size(); ++i)
        if (velden_[i] == k) doelen_.push_back(i);
    }
    return true;
  }
  template <class Fout>
  bool parse_error(std::size_t, const std::string&, const Fout&) {
    return false;
  }

  // The rows, once the text has been read to its end.
  TJsonRijen Uitkomst() {
    if (!rootIsObject_) return {};
    if (eersteFout_ != Json::value_t::null) GeenTekst(eersteFout_, velden_[foutVeld_]);
    return std::move(rijen_);
  }

 private:
  // Every value passes here before it is stored or opened: the root member lijst starts or
  // drops the rows, a value in the list starts a row.
  void NieuweWaarde(bool isLijst) {
    if (diepte_ == 1 && bijLijst_) {
      rijen_.clear();
      eersteFout_ = Json::value_t::null;
      inLijst_ = isLijst;
      bijLijst_ = false;
    } else if (inLijst_ && diepte_ == 2) {
      rijen_.emplace_back(velden_.size());
      fouten_.assign(velden_.size(), Json::value_t::null);
    }
  }

  // The text of a value is made only for a field that reads it.
  template <class Tekst>
  bool Waarde(Tekst&& maakTekst) {
    NieuweWaarde(false);
    if (inLijst_ && diepte_ == 3 && !doelen_.empty()) {
      std::string tekst = maakTekst();
      for (std::size_t i = 0; i + 1 < doelen_.size(); ++i) Zet(doelen_[i], tekst, Json::value_t::null);
      Zet(doelen_.back(), std::move(tekst), Json::value_t::null);
      doelen_.clear();
    }
    return true;
  }

  void Zet(std::size_t veld, std::string tekst, Json::value_t fout) {
    rijen_.back()[veld] = std::move(tekst);
    fouten_[veld] = fout;
  }

  bool Open(Json::value_t soort) {
    if (diepte_ == 0) rootIsObject_ = soort == Json::value_t::object;
    NieuweWaarde(soort == Json::value_t::array);
    if (inLijst_ && diepte_ == 3) {
      for (std::size_t veld : doelen_) Zet(veld, std::string(), soort);
      doelen_.clear();
    }
    return ++diepte_ <= kMaxDiepte;
  }

  bool Sluit() {
    if (inLijst_ && diepte_ == 3) OnthoudFout();
    if (inLijst_ && diepte_ == 2) inLijst_ = false;
    --diepte_;
    return true;
  }

  // At the end of an element: its first field that holds an object or array, if it is the
  // first of all rows.
  void OnthoudFout() {
    if (eersteFout_ != Json::value_t::null) return;
    for (std::size_t veld = 0; veld < fouten_.size(); ++veld) {
      if (fouten_[veld] != Json::value_t::null) {
        eersteFout_ = fouten_[veld];
        foutVeld_ = veld;
        return;
      }
    }
  }

  const std::string& lijst_;
  const std::vector<std::string>& velden_;
  TJsonRijen rijen_;
  std::vector<Json::value_t> fouten_;  // per field of the open element: object/array, else null
  std::vector<std::size_t> doelen_;    // the fields that the member being read fills
  Json::value_t eersteFout_ = Json::value_t::null;
  std::size_t foutVeld_ = 0;  // the field of eersteFout_
  std::size_t diepte_ = 0;
  bool rootIsObject_ = false;
  bool bijLijst_ = false;  // the root member being read is lijst
  bool inLijst_ = false;   // reading the elements of the list that counts so far
};

// The array lijst in the root (obj empty) or in the root's object member obj.
const Json* ZoekLijst(const Json& root, const std::string& obj, const std::string& lijst) {
  if (obj.empty()) return JsonArr(root, lijst);
  const Json* o = JsonObj(root, obj);
  return o ? JsonArr(*o, lijst) : nullptr;
}

}  // namespace

std::string JsonTekst(const std::string& json, const std::string& naam, const std::string& standaard) {
  return JsonStr(ParseJsonObject(json), naam, standaard);
}

namespace {
bool AlsBool(const std::string& tekst, bool standaard) {
  const std::string t = zv::detail::KleineLetters(tekst);
  if (t.empty()) return standaard;
  return t == "true" || t == "1";
}
}  // namespace

bool JsonBool(const std::string& json, const std::string& naam, bool standaard) {
  return AlsBool(JsonTekst(json, naam, ""), standaard);
}

std::string JsonTekstIn(const std::string& json, const std::string& obj, const std::string& naam,
                        const std::string& standaard) {
  Json root = ParseJsonObject(json);
  const Json* o = JsonObj(root, obj);
  return o ? JsonStr(*o, naam, standaard) : standaard;
}

std::string JsonPad(const std::string& json, const std::vector<std::string>& pad, const std::string& standaard) {
  if (pad.empty()) return standaard;
  Json root = ParseJsonObject(json);
  const Json* o = &root;
  for (std::size_t i = 0; i + 1 < pad.size() && o; ++i) o = JsonObj(*o, pad[i]);
  return o ? JsonStr(*o, pad.back(), standaard) : standaard;
}

std::string JsonRuw(const std::string& json, const std::string& naam) {
  Json root = ParseJsonObject(json);
  const Json* v = Lid(root, naam);
  std::string uit;
  if (v) Schrijf(*v, uit);
  return uit;
}

TJsonRijen JsonNaarRijen(const std::string& json, const std::string& lijst, const std::vector<std::string>& velden) {
  TRijLezer lezer(lijst, velden);
  if (!Lees(json, lezer)) return {};
  return lezer.Uitkomst();
}

TJsonRijen JsonNaarRijenIn(const std::string& json, const std::string& obj, const std::string& lijst,
                           const std::vector<std::string>& velden) {
  Json root = ParseJsonObject(json);
  Json* o = JsonObj(root, obj);
  return Rijen(o ? JsonArr(*o, lijst) : nullptr, MaakVelden(velden, true));
}

TJsonRijen JsonObjNaarParen(const std::string& json, const std::string& obj) {
  Json root = ParseJsonObject(json);
  TJsonRijen paren;
  const Json* o = JsonObj(root, obj);
  if (!o) return paren;
  paren.reserve(o->size());
  for (auto it = o->begin(); it != o->end(); ++it) paren.push_back({it.key(), Tekst(it.value(), it.key())});
  return paren;
}

TJsonRij JsonLijst(const std::string& json, const std::string& obj, const std::string& lijst) {
  Json root = ParseJsonObject(json);
  const Json* l = ZoekLijst(root, obj, lijst);
  return l ? Teksten(*l, lijst) : TJsonRij();
}

TJsonRijen JsonMatrix(const std::string& json, const std::string& obj, const std::string& lijst) {
  Json root = ParseJsonObject(json);
  TJsonRijen rijen;
  const Json* l = ZoekLijst(root, obj, lijst);
  if (!l) return rijen;
  rijen.reserve(l->size());
  for (const Json& element : *l) rijen.push_back(element.is_array() ? Teksten(element, lijst) : TJsonRij());
  return rijen;
}

namespace zv::detail {

TAntwoordStatus LeesAntwoordStatus(const std::string& json, const std::string& standaardFout) {
  const TJsonScan scan = ScanJson(json, "ok", "error");
  if (!scan.Leesbaar || !scan.RootIsObject) return {false, standaardFout};
  // Only the two member values are read into a tree, each by the same reader as the rest.
  const auto tekst = [](const std::optional<std::string_view>& ruw, const std::string& naam,
                        const std::string& standaard) {
    if (!ruw) return standaard;
    Json waarde;
    TLezer lezer(waarde);
    Json::sax_parse(ruw->data(), ruw->data() + ruw->size(), &lezer);
    return waarde.is_null() ? standaard : Tekst(waarde, naam);
  };
  if (AlsBool(tekst(scan.Leden[0], "ok", ""), false)) return {true, {}};
  return {false, tekst(scan.Leden[1], "error", standaardFout)};
}

}  // namespace zv::detail

std::string JsonEscape(const std::string& s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string uit;
  uit.reserve(s.size());
  for (char c : s) {
    unsigned char b = static_cast<unsigned char>(c);
    switch (b) {
      case '"': uit += "\\\""; break;
      case '\\': uit += "\\\\"; break;
      case 8: uit += "\\b"; break;
      case 9: uit += "\\t"; break;
      case 10: uit += "\\n"; break;
      case 12: uit += "\\f"; break;
      case 13: uit += "\\r"; break;
      default:
        if (b < 32) {
          uit += "\\u00";
          uit += kHex[b >> 4];
          uit += kHex[b & 15];
        } else {
          uit += c;
        }
    }
  }
  return uit;
}
