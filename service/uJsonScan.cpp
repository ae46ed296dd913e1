/*
 * Checks that a text is JSON the library would accept and notes the raw spans of up to two root
 * members, without building a tree. ScanJson cuts the text at its first NUL byte and hands it to
 * TScanner, whose Scan drops a UTF-8 BOM and runs Document. Document is an iterative state machine
 * over a stack of open brackets, so depth is limited by kMaxJsonDiepte and not by recursion.
 * Root-level keys are matched by Lid; the value of a matched member is recorded as a string_view
 * into the input, so the input must outlive the result.
 */
#include "uJsonScan.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zv::detail {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Callers must have checked four hex digits (see Hex4); OR-ing with 0x20 lowercases a letter, so
// "00Ab" gives 0xAB = 171.
unsigned HexWaarde(const char* p) {
  unsigned w = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = p[i];
    w = w * 16 + unsigned(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return w;
}

// The JSON library converts a number token with strtod and refuses a result that is not
// finite; the same test, independent of the process's locale.
bool IsEindigGetal(const char* begin, const char* eind) {
  // Built once and kept for the process; the "C" numeric locale makes '.' the decimal point
  // whatever locale the program has set.
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
  const std::string token(begin, eind);
  return std::isfinite(strtod_l(token.c_str(), nullptr, c));
}

class TScanner {
 public:
  TScanner(std::string_view tekst, std::string_view naam1, std::string_view naam2)
      : p_(tekst.data()), eind_(tekst.data() + tekst.size()), namen_{naam1, naam2} {}

  TJsonScan Scan() {
    TJsonScan uit;
    if (eind_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;  // the library skips a BOM
    uit.Leesbaar = Document(uit);
    // A failed scan returns a default result, so no spans or RootIsObject value from a partly read
    // text reach the caller.
    if (!uit.Leesbaar) uit = TJsonScan();
    return uit;
  }

 private:
  void Wit() {
    while (p_ < eind_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Is(char c) const { return p_ < eind_ && *p_ == c; }

  bool Document(TJsonScan& uit) {
    // Waarde expects a value, Sleutel a member name, NaWaarde a comma or a closing bracket.
    enum class TStap { Waarde, Sleutel, NaWaarde } stap = TStap::Waarde;
    std::vector<char> stapel;
    int vangst = -1;  // index of the root member whose value is being read
    const char* vangBegin = nullptr;
    for (;;) {
      switch (stap) {
        case TStap::Waarde: {
          Wit();
          if (p_ == eind_) return false;
          // Only a value directly inside the root object whose key matched gets a start, so nested
          // values never start a span.
          if (stapel.size() == 1 && vangst >= 0) vangBegin = p_;
          const char c = *p_;
          if (c == '{' || c == '[') {
            if (stapel.size() >= kMaxJsonDiepte) return false;
            if (stapel.empty()) uit.RootIsObject = c == '{';
            stapel.push_back(c);
            ++p_;
            Wit();
            // An empty container is closed at once; otherwise an object next expects a key and an
            // array a value.
            if (Is(c == '{' ? '}' : ']')) {
              ++p_;
              stapel.pop_back();
              stap = TStap::NaWaarde;
            } else {
              stap = c == '{' ? TStap::Sleutel : TStap::Waarde;
            }
            continue;
          }
          if (!Scalair()) return false;
          stap = TStap::NaWaarde;
          continue;
        }
        case TStap::Sleutel: {
          Wit();
          if (!Is('"')) return false;
          const char* begin = p_;
          bool escape = false;
          if (!Tekst(escape)) return false;
          // Only root-level keys are matched; a key that is not asked for sets vangst back to -1.
          if (stapel.size() == 1) vangst = Lid(std::string_view(begin, size_t(p_ - begin)), escape);
          Wit();
          if (!Is(':')) return false;
          ++p_;
          stap = TStap::Waarde;
          continue;
        }
        case TStap::NaWaarde: {
          // Runs once the whole member value is read, nested containers included, and before the
          // white space after it, so the span holds the value's exact characters; a repeated
          // member overwrites the span, so its last value counts, as in the tree reader.
          if (stapel.size() == 1 && vangst >= 0 && vangBegin) {
            uit.Leden[size_t(vangst)] = std::string_view(vangBegin, size_t(p_ - vangBegin));
            vangst = -1;
            vangBegin = nullptr;
          }
          Wit();
          // After the root value only white space may remain.
          if (stapel.empty()) return p_ == eind_;
          if (p_ == eind_) return false;
          const char c = *p_++;
          if (c == ',') {
            stap = stapel.back() == '{' ? TStap::Sleutel : TStap::Waarde;
          } else if ((c == '}' && stapel.back() == '{') || (c == ']' && stapel.back() == '[')) {
            stapel.pop_back();
          } else {
            return false;
          }
          continue;
        }
      }
    }
  }

  // Index of the asked member named by this raw string token, or -1.
  int Lid(std::string_view token, bool escape) const {
    std::string naam;
    if (escape) {
      // An escaped key is decoded by the library, so an escaped spelling of an asked name still
      // matches it.
      naam = nlohmann::json::parse(token, nullptr, false).get<std::string>();
    } else {
      naam = token.substr(1, token.size() - 2);
    }
    for (size_t i = 0; i < namen_.size(); ++i)
      if (!namen_[i].empty() && naam == namen_[i]) return int(i);
    return -1;
  }

  bool Scalair() {
    switch (*p_) {
      case '"': {
        bool escape = false;
        return Tekst(escape);
      }
      case 't': return Woord("true");
      case 'f': return Woord("false");
      case 'n': return Woord("null");
      default: return Getal();
    }
  }

  bool Woord(std::string_view woord) {
    if (size_t(eind_ - p_) < woord.size() || std::string_view(p_, woord.size()) != woord) return false;
    p_ += woord.size();
    return true;
  }

  bool Cijfers() {
    const char* begin = p_;
    while (p_ < eind_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ > begin;
  }

  bool Getal() {
    const char* begin = p_;
    if (Is('-')) ++p_;
    if (Is('0')) {
      ++p_;
    } else if (p_ < eind_ && *p_ >= '1' && *p_ <= '9') {
      Cijfers();
    } else {
      return false;
    }
    bool alsFloat = false;
    if (Is('.')) {
      ++p_;
      if (!Cijfers()) return false;
      alsFloat = true;
    }
    if (Is('e') || Is('E')) {
      ++p_;
      if (Is('+') || Is('-')) ++p_;
      if (!Cijfers()) return false;
      alsFloat = true;
    }
    // Integers beyond 64 bits are converted as floats by the library as well.
    if (alsFloat || p_ - begin > 18) return IsEindigGetal(begin, p_);
    return true;
  }

  // p_ at the opening quote; afterwards just past the closing one.
  bool Tekst(bool& escape) {
    ++p_;
    for (;;) {
      while (p_ < eind_) {
        const auto b = static_cast<unsigned char>(*p_);
        // Plain printable ASCII is skipped in one loop; only quotes, backslashes, control bytes
        // and non-ASCII bytes stop it.
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
        ++p_;
      }
      if (p_ == eind_) return false;
      const auto b = static_cast<unsigned char>(*p_);
      if (b == '"') {
        ++p_;
        return true;
      }
      // Raw control characters are not allowed inside a JSON string.
      if (b < 0x20) return false;
      if (b == '\\') {
        escape = true;
        if (!Escape()) return false;
      } else if (!Utf8()) {
        return false;
      }
    }
  }

  bool Escape() {
    ++p_;
    if (p_ == eind_) return false;
    const char c = *p_++;
    if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') return true;
    if (c != 'u') return false;
    unsigned code = 0;
    if (!Hex4(code)) return false;
    // A low surrogate without a high one before it is refused.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code < 0xD800 || code > 0xDBFF) return true;
    // A high surrogate must be followed by an escaped low one.
    if (!Woord("\\u")) return false;
    return Hex4(code) && code >= 0xDC00 && code <= 0xDFFF;
  }

  bool Hex4(unsigned& code) {
    if (eind_ - p_ < 4 || !IsHex(p_[0]) || !IsHex(p_[1]) || !IsHex(p_[2]) || !IsHex(p_[3])) return false;
    code = HexWaarde(p_);
    p_ += 4;
    return true;
  }

  // One well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF).
  bool Utf8() {
    const auto b = static_cast<unsigned char>(*p_);
    unsigned char laag = 0x80, hoog = 0xBF;
    int vervolg = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      vervolg = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      vervolg = 2;
      if (b == 0xE0) laag = 0xA0;
      if (b == 0xED) hoog = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      vervolg = 3;
      if (b == 0xF0) laag = 0x90;
      if (b == 0xF4) hoog = 0x8F;
    } else {
      return false;
    }
    ++p_;
    for (int i = 0; i < vervolg; ++i, ++p_) {
      if (p_ == eind_) return false;
      const auto v = static_cast<unsigned char>(*p_);
      if (v < (i == 0 ? laag : 0x80) || v > (i == 0 ? hoog : 0xBF)) return false;
    }
    return true;
  }

  const char* p_;
  const char* eind_;
  std::array<std::string_view, 2> namen_;
};

}  // namespace

// Cutting at the NUL matches the library: a NUL after a complete value ends the text, and one
// inside a string leaves it unclosed, which Tekst refuses.
TJsonScan ScanJson(std::string_view json, std::string_view naam1, std::string_view naam2) {
  // The library's reader takes a NUL byte for the end of the input; inside a string that
  // leaves the string unclosed, which it refuses as well.
  return TScanner(json.substr(0, json.find('\0')), naam1, naam2).Scan();
}

}  // namespace zv::detail
