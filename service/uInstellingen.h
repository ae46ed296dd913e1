// The settings file. Where it lies is decided afresh on every access: beside the executable
// (its name with ".ini") when that folder is writable, else $HOME/.config/zalvento/
// ZalventoClient.ini, which starts as a copy of the file beside the executable.
#pragma once

#include <string>

// Full path of the settings file; never fails.
std::string IniPad();
// The value of sleutel in section sectie, or standaard when file, section or key is absent.
// A file that exists but cannot be read raises.
std::string LeesInstelling(const std::string& sectie, const std::string& sleutel, const std::string& standaard);
// Sets one value, keeping every other line, and has stored the file when it returns.
// A file that cannot be read or stored raises.
void SchrijfInstelling(const std::string& sectie, const std::string& sleutel, const std::string& waarde);

// True when a file can be created in map (tried with a short-lived test file).
bool MapSchrijfbaar(const std::string& map);
// Copies bron to doel byte for byte, doel owner-only; failures raise.
void KopieerBestand(const std::string& bron, const std::string& doel);

namespace zv::detail {
// File name of the settings file beside the executable: its name with the extension
// changed to ".ini" (added when it has none).
std::string IniNaamNaastExe();
// Folder of the settings file, ending in "/"; the workstation files live there too.
std::string InstellingenMap();
}  // namespace zv::detail
