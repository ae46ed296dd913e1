// The files that the demo service hands out or reads: a stored ZIP archive and the minimal
// Excel workbook built on it, a one-page PDF letter, CSV records, and strict Base64 and
// UTF-8 checks for uploaded files. All written here, without outside libraries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv::demo::bestand {

uint32_t Crc32(std::string_view data);

// A ZIP archive whose entries are stored uncompressed, each with its CRC-32.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries);

struct TCel {
  std::string tekst;
  bool getal = false;  // tekst is a plain decimal number ("1234.56")
};
using TRij = std::vector<TCel>;
struct TBlad {
  std::string naam;  // at most 31 characters, none of []:*?/\ .
  std::vector<TRij> rijen;
};
// A workbook in the Office Open XML format (.xlsx) with inline strings and no styles.
std::string Xlsx(const std::vector<TBlad>& bladen);
// Cents as a decimal number for a spreadsheet cell: 123456 -> "1234.56".
std::string CentenAlsGetal(int64_t cent);

// A one-page A4 PDF in Helvetica with a bold title and plain lines of UTF-8 text; characters
// outside the Windows-1252 set show as "?".
std::string Pdf(const std::string& titel, const std::vector<std::string>& regels);

// One CSV field, quoted when it holds the separator, a quote or a line break.
std::string CsvVeld(const std::string& tekst, char scheiding);
// The records of a CSV text: quoted fields may hold separators, doubled quotes and line
// breaks; records end at LF, CR LF or a lone CR.
std::vector<std::vector<std::string>> LeesCsv(std::string_view tekst, char scheiding);

// Standard Base64 with padding; whitespace is skipped. Nothing on any other fault.
std::optional<std::string> Base64Decodeer(std::string_view tekst);
bool IsUtf8(std::string_view tekst);

}  // namespace zv::demo::bestand
