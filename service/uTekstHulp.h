// Small text rules shared by the whole client.
#pragma once

#include <string>

namespace zv::detail {

// Removes every leading and trailing byte whose code is 32 or lower.
std::string Trim(const std::string& s);

// Lower-cases only the letters A to Z; every other byte stays as it is.
std::string KleineLetters(std::string s);

}  // namespace zv::detail
