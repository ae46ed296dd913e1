// Small text rules shared by the whole client.
#pragma once

#include <cstddef>
#include <string>

namespace zv::detail {

// Removes every leading and trailing byte whose code is 32 or lower.
std::string Trim(const std::string& s);

// Lower-cases only the letters A to Z; every other byte stays as it is.
std::string KleineLetters(std::string s);

// True when s holds no byte below 32 or 127, so it can stand as (part of) one header line.
bool IsKopVeilig(const std::string& s);

// The value 0..63 of a character of the standard Base64 alphabet (RFC 4648), else -1.
int Base64Waarde(char c);

// s cut to at most max bytes at the start of a UTF-8 character, with "…" when it was cut.
std::string Ingekort(const std::string& s, std::size_t max);

}  // namespace zv::detail
