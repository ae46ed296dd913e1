// Shared by the libFuzzer harnesses: a broken property is a finding, reported and aborted
// so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define EIS(voorwaarde)                                                                     \
  do {                                                                                      \
    if (!(voorwaarde)) {                                                                    \
      std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #voorwaarde); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

inline std::string AlsTekst(const unsigned char* data, std::size_t grootte) {
  return std::string(reinterpret_cast<const char*>(data), grootte);
}

inline bool HeeftStuurteken(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 32) return true;
  return false;
}
