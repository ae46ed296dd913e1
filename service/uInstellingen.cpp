/*
 * Finds the settings file and reads or writes one value at a time. IniPad prefers the INI named
 * after the executable beside it when that folder accepts a new file. Otherwise it uses a file
 * under the home folder, seeded once from the file beside the executable. Each call finds the path
 * again and reads the whole file; a write replaces the whole file.
 */
#include "uInstellingen.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "uBestand.h"
#include "uIni.h"
#include "uPaden.h"
#include "uTekstHulp.h"

namespace {

const char* const kSchrijftest = "zvw-schrijftest.tmp";

std::string MetSlash(const std::string& map) {
  return !map.empty() && map.back() == '/' ? map : map + "/";
}

// The executable's path with its extension changed to ".ini" (added when it has none).
std::string NaamNaastExe() { return zv::ExeMap() + zv::detail::IniNaamNaastExe(); }

std::string HomeIniMap() { return MetSlash(zv::HomeMap()) + ".config/zalvento"; }

// A missing file reads as an empty one.
zv::detail::TIniTekst LeesIni(const std::string& pad) {
  try {
    return zv::detail::TIniTekst(zv::detail::LeesBestand(pad).value_or(""));
  } catch (const std::system_error& e) {
    throw std::runtime_error("Instellingenbestand kan niet worden gelezen: " + std::string(e.what()));
  }
}

}  // namespace

bool MapSchrijfbaar(const std::string& map) {
  if (zv::detail::Trim(map).empty()) return false;
  const std::string pad = MetSlash(map) + kSchrijftest;
  // Never through a link planted under the test name; no truncation needed, it goes at once.
  const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  // The test file goes whether or not it was there before.
  zv::detail::VerwijderBestand(pad);
  return true;
}

void KopieerBestand(const std::string& bron, const std::string& doel) {
  const auto inhoud = zv::detail::LeesBestand(bron);
  if (!inhoud) throw std::system_error(ENOENT, std::generic_category(), bron);
  zv::detail::SchrijfEigenBestand(doel, *inhoud);
}

std::string IniPad() {
  const std::string naast = NaamNaastExe();
  // Checked on every call, so a change in the folder's rights moves the file between calls.
  if (MapSchrijfbaar(zv::ExeMap())) return naast;

  const std::string map = HomeIniMap();
  std::error_code ec;
  // Errors are ignored here; they surface when the file is read or written.
  std::filesystem::create_directories(map, ec);
  const std::string pad = map + "/ZalventoClient.ini";
  // An existing home file is never overwritten by the copy.
  if (!std::filesystem::exists(pad, ec) && std::filesystem::exists(naast, ec)) {
    try {
      KopieerBestand(naast, pad);
    } catch (const std::exception&) {
      // Tried again on the next access.
    }
  }
  return pad;
}

std::string LeesInstelling(const std::string& sectie, const std::string& sleutel, const std::string& standaard) {
  // A missing file or key gives standaard.
  return LeesIni(IniPad()).Waarde(sectie, sleutel).value_or(standaard);
}

void SchrijfInstelling(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  const std::string pad = IniPad();
  auto ini = LeesIni(pad);
  // A name or value ZetWaarde refuses leaves as std::invalid_argument, and the file stays
  // untouched.
  ini.ZetWaarde(sectie, sleutel, waarde);
  try {
    zv::detail::SchrijfEigenBestand(pad, ini.Tekst());
  } catch (const std::system_error& e) {
    throw std::runtime_error("Instellingenbestand kan niet worden opgeslagen: " + std::string(e.what()));
  }
}

namespace zv::detail {
std::string IniNaamNaastExe() {
  const std::string naam = zv::ExeNaam();
  const auto punt = naam.rfind('.');
  // "zv.bin" gives "zv.ini", "a.b.c" gives "a.b.ini" and a name without a dot gets ".ini"
  // appended.
  return (punt == std::string::npos ? naam : naam.substr(0, punt)) + ".ini";
}

std::string InstellingenMap() {
  const std::string pad = IniPad();
  return pad.substr(0, pad.rfind('/') + 1);
}
}  // namespace zv::detail
