// Filling "%s" placeholders of texts that may come from the service's text catalogue.
// Service text never reaches printf-style formatting: the placeholders are replaced here,
// left to right in one pass, so a "%s" inside a value stays as it is.
#pragma once

#include <string>
#include <vector>

namespace zv::detail {

// True when sjabloon holds exactly n "%s" and no other "%".
bool PastSjabloon(const std::string& sjabloon, std::size_t n);

// sjabloon with its "%s" replaced by waarden in order; when sjabloon does not fit the number of
// waarden, standaard (the built-in text, which must fit) is filled instead.
std::string VulSjabloon(const std::string& sjabloon, const std::vector<std::string>& waarden,
                        const std::string& standaard);

}  // namespace zv::detail
