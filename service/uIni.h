// The client's INI text: [section] lines and key=value lines. Section and key names are
// matched with the letters A-Z in either case; keys and values are trimmed when read.
// Changing one value keeps every other line as it was, garbage and comments included.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::detail {

class TIniTekst {
 public:
  // Accepts a byte-order mark and LF, CR LF or CR line ends.
  explicit TIniTekst(const std::string& inhoud);

  // The first value of sleutel in a section named sectie; nullopt when there is none.
  std::optional<std::string> Waarde(const std::string& sectie, const std::string& sleutel) const;
  // Sets the value, adding the key (and the section) when absent. Raises
  // std::invalid_argument for a name or value that cannot be stored as one line of its kind.
  void ZetWaarde(const std::string& sectie, const std::string& sleutel, const std::string& waarde);
  // The text to store: LF after every line, no byte-order mark.
  std::string Tekst() const;

 private:
  std::optional<size_t> ZoekSleutel(const std::string& sectie, const std::string& sleutel) const;
  std::vector<std::string> regels_;
};

// True when sleutel can be written as a key and read back as the same key.
bool IniSleutelBruikbaar(const std::string& sleutel);

}  // namespace zv::detail
