/*
 * Byte-level text helpers. Each one treats a string as raw bytes and changes only ASCII values, so
 * UTF-8 sequences pass through whole. Ingekort is the one helper that looks at UTF-8 structure,
 * and only to avoid cutting a character in half.
 */
#include "uTekstHulp.h"

namespace zv::detail {

std::string Trim(const std::string& s) {
  // An all-blank string leaves begin equal to eind and gives "".
  size_t begin = 0, eind = s.size();
  while (begin < eind && static_cast<unsigned char>(s[begin]) <= 32) ++begin;
  while (eind > begin && static_cast<unsigned char>(s[eind - 1]) <= 32) --eind;
  return s.substr(begin, eind - begin);
}

std::string KleineLetters(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool IsKopVeilig(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

int Base64Waarde(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The result can be up to 3 bytes longer than max because of the appended marker.
std::string Ingekort(const std::string& s, std::size_t max) {
  if (s.size() <= max) return s;
  std::size_t eind = max;
  while (eind > 0 && (static_cast<unsigned char>(s[eind]) & 0xC0) == 0x80) --eind;  // a continuation byte
  return s.substr(0, eind) + "\xE2\x80\xA6";
}

}  // namespace zv::detail
