#include "uFormaat.h"

#include "uTekstHulp.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

struct TGetal {
  bool negatief = false;
  std::uint64_t grootte = 0;  // absolute value, so the lowest 64-bit value fits too
};

// Decimal digits with an optional sign, within the signed 64-bit range.
std::optional<TGetal> LeesGetal(const std::string& t) {
  TGetal g;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) g.negatief = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  const std::uint64_t grens =
      std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (g.negatief ? 1 : 0);
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    unsigned cijfer = unsigned(t[i] - '0');
    if (g.grootte > (grens - cijfer) / 10) return std::nullopt;
    g.grootte = g.grootte * 10 + cijfer;
  }
  if (g.grootte == 0) g.negatief = false;
  return g;
}

// 1234567 -> 1.234.567
std::string MetPunten(const std::string& cijfers) {
  std::string uit;
  uit.reserve(cijfers.size() + cijfers.size() / 3);
  for (std::size_t i = 0; i < cijfers.size(); ++i) {
    if (i > 0 && (cijfers.size() - i) % 3 == 0) uit += '.';
    uit += cijfers[i];
  }
  return uit;
}

}  // namespace

// The lowest 64-bit value is written like any other negative amount
// (-92.233.720.368.547.758,08): the sign is taken off before the division.
std::string FormatBedrag(const std::string& centen) {
  std::string t = zv::detail::Trim(centen);
  if (t.empty()) return t;
  std::optional<TGetal> g = LeesGetal(t);
  if (!g) return centen;
  std::string uit = g->negatief ? "-" : "";
  uit += MetPunten(std::to_string(g->grootte / 100));
  uit += ',';
  const unsigned cent = unsigned(g->grootte % 100);
  uit += char('0' + cent / 10);
  uit += char('0' + cent % 10);
  return uit;
}

std::string FormatDatum(const std::string& datum) {
  std::string t = zv::detail::Trim(datum);
  if (t.size() > 9 && t[4] == '-' && t[7] == '-') return t.substr(8, 2) + "-" + t.substr(5, 2) + "-" + t.substr(0, 4);
  return t;
}
