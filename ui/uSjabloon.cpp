/*
 * Checks that a template holds exactly as many "%s" as there are values and no other "%", and
 * fills it in one left-to-right pass; a catalogue text that does not fit is replaced by the
 * built-in text.
 */
#include "uSjabloon.h"

namespace zv::detail {

bool PastSjabloon(const std::string& sjabloon, std::size_t n) {
  std::size_t gevonden = 0;
  for (std::size_t i = 0; i < sjabloon.size(); ++i) {
    if (sjabloon[i] != '%') continue;
    // A "%" not followed by "s", including one at the very end, rejects the template: "50%" and
    // "%d" both fail.
    if (i + 1 >= sjabloon.size() || sjabloon[i + 1] != 's') return false;
    ++gevonden;
    // Skips the "s", so "%s%s" counts as two placeholders.
    ++i;
  }
  return gevonden == n;
}

namespace {

std::string Vul(const std::string& sjabloon, const std::vector<std::string>& waarden) {
  std::string uit;
  std::size_t volgende = 0;
  for (std::size_t i = 0; i < sjabloon.size(); ++i) {
    // A value is appended, never rescanned: filling "a %s" with {"%s"} gives "a %s".
    if (sjabloon[i] == '%' && i + 1 < sjabloon.size() && sjabloon[i + 1] == 's' && volgende < waarden.size()) {
      uit += waarden[volgende++];
      ++i;
    } else {
      uit += sjabloon[i];
    }
  }
  return uit;
}

}  // namespace

std::string VulSjabloon(const std::string& sjabloon, const std::vector<std::string>& waarden,
                        const std::string& standaard) {
  return Vul(PastSjabloon(sjabloon, waarden.size()) ? sjabloon : standaard, waarden);
}

}  // namespace zv::detail
