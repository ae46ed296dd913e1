// The workstation and device-token files of any content: reading never fails and gives
// trimmed, header-safe values; what is saved reads back.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_hulp.h"
#include "uPaden.h"
#include "uTekstHulp.h"
#include "uWerkplek.h"

namespace {

// Created once per process on the first call; the folder is kept for every later input. The
// client's executable path is set inside it, and the harness relies on the readers finding the
// files it writes there.
const std::string& Map() {
  static const std::string map = [] {
    std::string sjabloon = (std::filesystem::temp_directory_path() / "zvfuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the string's own buffer, so sjabloon holds the real name
    // afterwards.
    if (!mkdtemp(sjabloon.data())) std::abort();
    zv::seam::ZetExePad(sjabloon + "/app");
    return sjabloon;
  }();
  return map;
}

// Binary mode keeps the bytes unchanged; a file that cannot be opened is passed over silently.
void Schrijf(const std::string& pad, const std::string& inhoud) { std::ofstream(pad, std::ios::binary) << inhoud; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);
  // Both files get the whole input anew on each run, replacing what the previous input or save
  // left.
  Schrijf(Map() + "/werkplek.dat", tekst);
  Schrijf(Map() + "/apparaat-jan.dat", tekst);

  std::string id, secret;
  // Values are checked only when the read reports success; a failing read only has to return.
  if (LeesWerkplek(id, secret)) {
    EIS(!id.empty() && !secret.empty());
    EIS(id == zv::detail::Trim(id) && secret == zv::detail::Trim(secret));
    EIS(!HeeftStuurteken(id) && !HeeftStuurteken(secret));
  }
  const std::string token = LeesApparaatBestand("apparaat-jan");
  EIS(token == zv::detail::Trim(token));

  // Split the input into an id and a secret and save them.
  const auto splits = tekst.find('\0');
  const std::string nieuwId = tekst.substr(0, splits);
  // Without a NUL the whole text becomes the id and the secret is fixed. Example: "ab\0cd" gives
  // id "ab" and secret "cd".
  const std::string nieuwSecret = splits == std::string::npos ? "geheim" : tekst.substr(splits + 1);
  if (BewaarWerkplek(nieuwId, nieuwSecret)) {
    const bool gelezen = LeesWerkplek(id, secret);
    const std::string verwachtId = zv::detail::Trim(nieuwId), verwachtSecret = zv::detail::Trim(nieuwSecret);
    // A save that succeeded reads back exactly when both trimmed values are non-empty.
    EIS(gelezen == (!verwachtId.empty() && !verwachtSecret.empty()));
    if (gelezen) EIS(id == verwachtId && secret == verwachtSecret);
  }
  if (SchrijfApparaatBestand("apparaat-jan", nieuwSecret))
    EIS(LeesApparaatBestand("apparaat-jan") == zv::detail::Trim(nieuwSecret));
  return 0;
}
