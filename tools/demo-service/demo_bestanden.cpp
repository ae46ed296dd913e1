/*
 * Builds export files in memory: ZIP archives with uncompressed entries, XLSX workbooks,
 * single-page PDFs, and CSV fields, along with parsers for CSV, base64 and UTF-8 input. Xlsx
 * writes one XML part per sheet through Werkblad and XmlTekst, puts the fixed package parts in
 * front, and hands everything to Zip, which takes a CRC from Crc32 for each entry. Pdf turns UTF-8
 * text into WinAnsi bytes through VolgendTeken, WinAnsi and PdfTekst, and records each object's
 * byte offset for the cross-reference table. All output is deterministic for the same input.
 */
#include "demo_bestanden.h"

#include <array>
#include <cstdio>

#include "uTekstHulp.h"

namespace zv::demo::bestand {

namespace {

using zv::detail::Base64Waarde;

// Little-endian, low byte first: 0x1234 is written as 0x34 then 0x12.
void Le16(std::string& uit, uint32_t waarde) {
  uit += static_cast<char>(waarde & 0xff);
  uit += static_cast<char>((waarde >> 8) & 0xff);
}

// Low half first, so the four bytes come out least significant first.
void Le32(std::string& uit, uint32_t waarde) {
  Le16(uit, waarde & 0xffff);
  Le16(uit, waarde >> 16);
}

// DOS date layout: years since 1980 in bits 9-15, month in bits 5-8, day in bits 0-4.
constexpr uint16_t kDosDatum = (2024 - 1980) << 9 | 1 << 5 | 1;  // a fixed stamp keeps archives reproducible

// The fields that the local header and the central directory share, from "version needed" on.
void GedeeldeKop(std::string& uit, const std::string& naam, const std::string& data, uint32_t crc) {
  Le16(uit, 20);  // version needed: 2.0
  Le16(uit, 0);   // flags
  Le16(uit, 0);   // method: stored
  Le16(uit, 0);   // time
  Le16(uit, kDosDatum);
  Le32(uit, crc);
  // With method "stored", the compressed and uncompressed sizes are both the data length.
  Le32(uit, static_cast<uint32_t>(data.size()));
  Le32(uit, static_cast<uint32_t>(data.size()));
  Le16(uit, static_cast<uint32_t>(naam.size()));
  Le16(uit, 0);  // extra field length
}

// Escapes the characters that are special in element text and double-quoted attributes. Bytes of
// 128 and above pass through, so UTF-8 survives, and forbidden control characters are dropped
// silently.
std::string XmlTekst(const std::string& s) {
  std::string uit;
  for (char c : s) {
    switch (c) {
      case '&': uit += "&amp;"; break;
      case '<': uit += "&lt;"; break;
      case '>': uit += "&gt;"; break;
      case '"': uit += "&quot;"; break;
      default:
        // Control characters other than tab and line breaks are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\n' || c == '\r') uit += c;
    }
  }
  return uit;
}

// Bijective base 26: index 0 gives A, 25 gives Z, 26 gives AA. Tracing index 27: n=28 gives 'B',
// then n=(27)/26=1 gives 'A', so the result is "AB".
std::string KolomLetters(size_t index) {
  std::string letters;
  for (size_t n = index + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

const char* const kXmlKop = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Row numbers start at 1 and every cell gets an explicit reference such as B3. Numeric cells write
// their text unchanged as the value, while text cells are inline strings with xml:space="preserve"
// so surrounding spaces survive.
std::string Werkblad(const TBlad& blad) {
  std::string xml = std::string(kXmlKop) + "<worksheet xmlns=\"" + kMainNs + "\"><sheetData>";
  for (size_t r = 0; r < blad.rijen.size(); ++r) {
    const auto rij = std::to_string(r + 1);
    xml += "<row r=\"" + rij + "\">";
    for (size_t k = 0; k < blad.rijen[r].size(); ++k) {
      const auto& cel = blad.rijen[r][k];
      const auto ref = KolomLetters(k) + rij;
      if (cel.getal) xml += "<c r=\"" + ref + "\"><v>" + XmlTekst(cel.tekst) + "</v></c>";
      else xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlTekst(cel.tekst) + "</t></is></c>";
    }
    xml += "</row>";
  }
  return xml + "</sheetData></worksheet>";
}

// One UTF-8 sequence at position i as a code point; advances i. Invalid bytes give U+FFFD.
uint32_t VolgendTeken(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : -1;
  if (extra < 0) return 0xfffd;
  uint32_t cp = b & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

// Windows-1252 as the PDF's WinAnsiEncoding; a handful of the 0x80-0x9f specials is enough here.
char WinAnsi(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xa0 && cp <= 0xff)) return static_cast<char>(cp);
  switch (cp) {
    case 0x20ac: return '\x80';  // euro sign
    case 0x2018: return '\x91';
    case 0x2019: return '\x92';
    case 0x201c: return '\x93';
    case 0x201d: return '\x94';
    case 0x2013: return '\x96';
    case 0x2014: return '\x97';
    default: return '?';
  }
}

// Builds a PDF literal string. Parentheses and backslashes are escaped, and bytes below 32 are
// dropped; WinAnsi bytes of 0x80 and above are kept because the test is on the unsigned value.
std::string PdfTekst(std::string_view s) {
  std::string uit = "(";
  for (size_t i = 0; i < s.size();) {
    const char c = WinAnsi(VolgendTeken(s, i));
    if (c == '(' || c == ')' || c == '\\') uit += '\\';
    if (static_cast<unsigned char>(c) >= 32) uit += c;
  }
  return uit + ")";
}

}  // namespace

// The standard reflected CRC-32 that ZIP uses. The table is built once, on first call, as a
// function-local static; the register starts at all ones and is inverted at the end.
uint32_t Crc32(std::string_view data) {
  static const auto tabel = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : data) crc = tabel[(crc ^ b) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string archief, centraal;
  for (const auto& [naam, data] : entries) {
    const auto crc = Crc32(data);
    // Each local header's offset is taken before it is written, so the matching central record can
    // point back to it.
    const auto offset = static_cast<uint32_t>(archief.size());
    Le32(archief, 0x04034b50);
    GedeeldeKop(archief, naam, data, crc);
    archief += naam;
    archief += data;

    Le32(centraal, 0x02014b50);
    Le16(centraal, 20);  // made by: 2.0
    GedeeldeKop(centraal, naam, data, crc);
    Le16(centraal, 0);  // comment length
    Le16(centraal, 0);  // disk number
    Le16(centraal, 0);  // internal attributes
    Le32(centraal, 0);  // external attributes
    Le32(centraal, offset);
    centraal += naam;
  }
  // The central directory follows all entry data, and the end record gives its size and start.
  // Disk numbers are 0, and the entry count is written twice, for this disk and in total.
  const auto centraalBegin = static_cast<uint32_t>(archief.size());
  archief += centraal;
  Le32(archief, 0x06054b50);
  Le16(archief, 0);
  Le16(archief, 0);
  Le16(archief, static_cast<uint32_t>(entries.size()));
  Le16(archief, static_cast<uint32_t>(entries.size()));
  Le32(archief, static_cast<uint32_t>(centraal.size()));
  Le32(archief, centraalBegin);
  Le16(archief, 0);  // comment length
  return archief;
}

// Sheet i+1 gets the same number in its content-type override, sheetId, rId and file name, so all
// four must stay built in the same loop.
std::string Xlsx(const std::vector<TBlad>& bladen) {
  std::string types = std::string(kXmlKop) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/xl/workbook.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string werkboek = std::string(kXmlKop) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" +
                         "http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  std::string werkboekRels = std::string(kXmlKop) + "<Relationships xmlns=\"" + kRelsNs + "\">";
  std::vector<std::pair<std::string, std::string>> delen;
  for (size_t i = 0; i < bladen.size(); ++i) {
    const auto nr = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + nr +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    werkboek += "<sheet name=\"" + XmlTekst(bladen[i].naam) + "\" sheetId=\"" + nr + "\" r:id=\"rId" + nr + "\"/>";
    werkboekRels += "<Relationship Id=\"rId" + nr + "\" Type=\"" + kRelType + "worksheet\" Target=\"worksheets/sheet" +
                    nr + ".xml\"/>";
    delen.emplace_back("xl/worksheets/sheet" + nr + ".xml", Werkblad(bladen[i]));
  }
  const std::string pakketRels = std::string(kXmlKop) + "<Relationships xmlns=\"" + kRelsNs +
                                 "\"><Relationship Id=\"rId1\" Type=\"" + kRelType +
                                 "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  // The four fixed parts go in front, so [Content_Types].xml is the first entry in the archive.
  delen.insert(delen.begin(), {{"[Content_Types].xml", types + "</Types>"},
                               {"_rels/.rels", pakketRels},
                               {"xl/workbook.xml", werkboek + "</sheets></workbook>"},
                               {"xl/_rels/workbook.xml.rels", werkboekRels + "</Relationships>"}});
  return Zip(delen);
}

// Negating through uint64_t avoids overflow for the most negative value. Examples: -5 gives
// "-0.05" and 12345 gives "123.45".
std::string CentenAlsGetal(int64_t cent) {
  const auto absoluut = cent < 0 ? -static_cast<uint64_t>(cent) : static_cast<uint64_t>(cent);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cent < 0 ? "-" : "", static_cast<unsigned long long>(absoluut / 100),
                static_cast<unsigned long long>(absoluut % 100));
  return buf;
}

// The title is set bold at 16 pt and the lines at 11 pt with 15 pt leading, each T* moving one
// line down. Every line goes on one A4 page (595x842 points) with no page break.
std::string Pdf(const std::string& titel, const std::vector<std::string>& regels) {
  std::string inhoud = "BT /F2 16 Tf 56 780 Td " + PdfTekst(titel) + " Tj ET\nBT /F1 11 Tf 15 TL 56 748 Td\n";
  for (const auto& regel : regels) inhoud += PdfTekst(regel) + " Tj T*\n";
  inhoud += "ET\n";
  // Objects are numbered from 1 in this order, so the references "2 0 R" to "6 0 R" depend on it.
  // /Length is the byte size of the content stream.
  const std::vector<std::string> objecten = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> "
      "/Contents 6 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
      "<< /Length " + std::to_string(inhoud.size()) + " >>\nstream\n" + inhoud + "endstream",
  };
  std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> posities;
  for (size_t i = 0; i < objecten.size(); ++i) {
    posities.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objecten[i] + "\nendobj\n";
  }
  const auto xref = pdf.size();
  // The first xref entry is the free object 0. Each later entry pairs a ten-digit byte offset from
  // posities with generation 0, and startxref points at the table's own offset.
  pdf += "xref\n0 " + std::to_string(objecten.size() + 1) + "\n0000000000 65535 f \n";
  for (auto positie : posities) {
    char regel[24];
    std::snprintf(regel, sizeof regel, "%010zu 00000 n \n", positie);
    pdf += regel;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objecten.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Quotes a field only when it contains the separator, a quote or a line break, and doubles inner
// quotes: a"b becomes "a""b".
std::string CsvVeld(const std::string& tekst, char scheiding) {
  if (tekst.find_first_of(std::string{scheiding, '"', '\n', '\r'}) == std::string::npos) return tekst;
  std::string uit = "\"";
  for (char c : tekst) {
    if (c == '"') uit += '"';
    uit += c;
  }
  return uit + "\"";
}

// A quote opens quoted mode anywhere in a field. Inside quotes, separators and line breaks are
// kept and "" gives one quote. CRLF closes one record, and an empty line gives a record with one
// empty field.
std::vector<std::vector<std::string>> LeesCsv(std::string_view tekst, char scheiding) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string veld;
  bool inQuotes = false, iets = false;
  const auto sluitRecord = [&] {
    record.push_back(std::move(veld));
    records.push_back(std::move(record));
    record.clear();
    veld.clear();
    iets = false;
  };
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (inQuotes) {
      if (c != '"') veld += c;
      else if (i + 1 < tekst.size() && tekst[i + 1] == '"') veld += '"', ++i;
      else inQuotes = false;
    } else if (c == '"') {
      inQuotes = iets = true;
    } else if (c == scheiding) {
      record.push_back(std::move(veld));
      veld.clear();
      iets = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
      sluitRecord();
    } else {
      veld += c;
      iets = true;
    }
  }
  // Closes a last record that has no trailing line break. Text ending in a line break adds no
  // extra empty record.
  if (iets || !veld.empty() || !record.empty()) sluitRecord();
  return records;
}

// Whitespace is removed first, and the rest must be a multiple of 4 long. Padding is counted only
// in the last block and decoded as zero bits. Example: "TWE=" has one pad and yields two bytes.
std::optional<std::string> Base64Decodeer(std::string_view tekst) {
  std::string schoon;
  for (char c : tekst)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') schoon += c;
  if (schoon.size() % 4 != 0) return std::nullopt;
  std::string uit;
  for (size_t i = 0; i < schoon.size(); i += 4) {
    const bool laatste = i + 4 == schoon.size();
    const int opvulling = laatste ? (schoon[i + 3] == '=') + (schoon[i + 2] == '=') : 0;
    // One pad must sit in the fourth position; a pad only in the third position is refused.
    if (opvulling == 1 && schoon[i + 2] == '=') return std::nullopt;  // "x=y=" style padding
    uint32_t blok = 0;
    for (int k = 0; k < 4; ++k) {
      const int w = k >= 4 - opvulling ? 0 : Base64Waarde(schoon[i + k]);
      if (w < 0) return std::nullopt;
      blok = blok << 6 | static_cast<uint32_t>(w);
    }
    uit += static_cast<char>(blok >> 16);
    if (opvulling < 2) uit += static_cast<char>((blok >> 8) & 0xff);
    if (opvulling < 1) uit += static_cast<char>(blok & 0xff);
  }
  return uit;
}

// The lead byte fixes the length, and each following byte must be a continuation byte. Overlong
// forms, values above 0x10FFFF and surrogates are refused. Example: C0 80 decodes to 0, which is
// below the two-byte minimum 0x80, so the check fails.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t lengte = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (lengte == 0 || i + lengte > s.size()) return false;
    uint32_t cp = lengte == 1 ? b : b & (0xff >> (lengte + 1));
    for (size_t k = 1; k < lengte; ++k) {
      const auto volg = static_cast<unsigned char>(s[i + k]);
      if ((volg & 0xc0) != 0x80) return false;
      cp = cp << 6 | (volg & 0x3f);
    }
    // Indexed by sequence length: the smallest code point each length may encode.
    static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[lengte] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;  // overlong, surrogate
    i += lengte;
  }
  return true;
}

}  // namespace zv::demo::bestand
