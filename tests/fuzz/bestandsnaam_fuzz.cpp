// The file name from a Content-Disposition value: never a path, never hidden, never empty,
// and the same as a plain reading of the rule.
#include <string_view>

#include "fuzz_hulp.h"
#include "uApi.h"

namespace {

// Strips every byte of value 32 or less from both ends, so spaces and all control bytes go; text
// made only of such bytes comes back empty.
std::string Trim(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.erase(0, 1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}

// Plain reading of the rule. The first "filename=" is found case-insensitively in a lowercased
// copy, with no check of what precedes it. Example: `attachment; FILENAME="..\a/b.txt"` gives
// `..\a/b.txt`, then `..ab.txt` once the forbidden characters go, then `ab.txt` once the leading
// dots go.
std::string Referentie(const std::string& waarde, const std::string& standaard) {
  std::string klein = waarde;
  for (char& c : klein)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  const auto plek = klein.find("filename=");
  if (plek == std::string::npos) return standaard;
  // The offset found in the lowercased copy holds in the original, since changing ASCII case keeps
  // the length; the name keeps its own letter case. The 9 skips "filename=".
  std::string naam = Trim(waarde.substr(plek + 9));
  if (!naam.empty() && naam[0] == '"') {
    naam = naam.substr(1);
    // Without a closing quote, find gives npos and the rest of the text is kept.
    naam = naam.substr(0, naam.find('"'));
  }
  std::string schoon;
  for (const char c : naam)
    if (static_cast<unsigned char>(c) >= 32 && std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos)
      schoon += c;
  schoon = Trim(schoon);
  while (!schoon.empty() && schoon[0] == '.') schoon.erase(0, 1);
  // The default comes back both when "filename=" is absent and when nothing survives the cleaning.
  return schoon.empty() ? standaard : schoon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string waarde = AlsTekst(data, grootte);
  const std::string naam = BestandsnaamUitHeader(waarde, "actie_pdf.bin");
  EIS(naam == Referentie(waarde, "actie_pdf.bin"));
  // The emptiness check must come first: EIS aborts on failure, which keeps naam[0] below in
  // range.
  EIS(!naam.empty());
  EIS(naam.find('/') == std::string::npos);
  EIS(naam.find('\\') == std::string::npos);
  EIS(naam[0] != '.');
  EIS(!HeeftStuurteken(naam));
  return 0;
}
