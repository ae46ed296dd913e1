// The settings text of any content: reading never fails, a stored value reads back, and the
// written text reads the same values again.
#include <stdexcept>

#include "fuzz_hulp.h"
#include "uIni.h"
#include "uTekstHulp.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);
  const auto splits = tekst.find('\0');
  zv::detail::TIniTekst ini(tekst.substr(0, splits));
  const std::string waarde = splits == std::string::npos ? "waarde" : tekst.substr(splits + 1);

  const auto url = ini.Waarde("server", "url");
  const zv::detail::TIniTekst opnieuw(ini.Tekst());
  EIS(opnieuw.Waarde("server", "url") == url);
  EIS(opnieuw.Waarde("weergave", "thema") == ini.Waarde("weergave", "thema"));

  try {
    ini.ZetWaarde("weergave", "thema", waarde);
  } catch (const std::invalid_argument&) {
    EIS(waarde.find_first_of("\r\n") != std::string::npos);
    return 0;
  }
  const zv::detail::TIniTekst na(ini.Tekst());
  EIS(na.Waarde("weergave", "thema") == zv::detail::Trim(waarde));
  EIS(na.Waarde("server", "url") == url);
  return 0;
}
