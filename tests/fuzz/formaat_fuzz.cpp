// Money and date text against a plain reading of their rules.
#include <charconv>
#include <cstdint>

#include "fuzz_hulp.h"
#include "uFormaat.h"
#include "uTekstHulp.h"

namespace {

// The input is a count of cents. A leading '+' is skipped because from_chars rejects it, but "+"
// alone, "+-5" or "++5" come back as given. So does text that does not parse whole as an int64,
// untrimmed. Blank text gives "". Example: " -123456 " gives "-1.234,56", and "5" gives "0,05".
std::string BedragReferentie(const std::string& centen) {
  const std::string t = zv::detail::Trim(centen);
  if (t.empty()) return "";
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  if (begin != t.data() && (t.size() == 1 || t[1] == '-' || t[1] == '+')) return centen;
  std::int64_t v = 0;
  const auto [eind, fout] = std::from_chars(begin, t.data() + t.size(), v);
  if (fout != std::errc() || eind != t.data() + t.size()) return centen;
  const bool negatief = v < 0;
  // Negating in unsigned arithmetic also covers the smallest int64, whose absolute value does not
  // fit in int64.
  const std::uint64_t abs = negatief ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
  std::string euro = std::to_string(abs / 100);
  const std::string cent = (abs % 100 < 10 ? "0" : "") + std::to_string(abs % 100);
  // A dot goes in every three digits from the right; inserting at i leaves the positions left of
  // it unchanged. "1234567" becomes "1234.567" at i=4, then "1.234.567" at i=1.
  for (int i = int(euro.size()) - 3; i > 0; i -= 3) euro.insert(std::size_t(i), ".");
  return (negatief ? "-" : "") + euro + "," + cent;
}

std::string DatumReferentie(const std::string& datum) {
  const std::string t = zv::detail::Trim(datum);
  // Trimmed text longer than 9 characters with '-' at indexes 4 and 7 is read as yyyy-mm-dd and
  // given as dd-mm-yyyy. Anything after index 9 is dropped; other text comes back trimmed.
  if (t.size() > 9 && t[4] == '-' && t[7] == '-') return t.substr(8, 2) + "-" + t.substr(5, 2) + "-" + t.substr(0, 4);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);
  EIS(FormatBedrag(tekst) == BedragReferentie(tekst));
  EIS(FormatDatum(tekst) == DatumReferentie(tekst));
  return 0;
}
