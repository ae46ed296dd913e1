#include "uTekstHulp.h"

namespace zv::detail {

std::string Trim(const std::string& s) {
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

}  // namespace zv::detail
