/*
 * Keeps INI text as a list of lines and changes only the line it must. Byte-order marks are
 * stripped and the text is split into lines once, in the constructor. ZoekSleutel walks those
 * lines and tracks whether the current section matches. Waarde and ZetWaarde both rely on it, so
 * reading and replacing a key always find the same line. Tekst joins the lines again.
 */
#include "uIni.h"

#include <stdexcept>

#include "uBestand.h"
#include "uTekstHulp.h"

namespace zv::detail {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

bool IsCommentaar(const std::string& getrimd) {
  return !getrimd.empty() && (getrimd[0] == ';' || getrimd[0] == '#');
}

// The section name of a [section] line.
std::optional<std::string> SectieVan(const std::string& regel) {
  const std::string t = Trim(regel);
  // "[]" passes with an empty name; ZetWaarde refuses an empty section, so such a section can only
  // be read.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return Trim(t.substr(1, t.size() - 2));
}

struct TPaar {
  std::string sleutel, waarde;
};

std::optional<TPaar> PaarVan(const std::string& regel) {
  const std::string t = Trim(regel);
  const auto is = t.find('=');
  // "[a=b]" is read as a section and "; x=1" as a comment, so neither becomes a key.
  if (is == std::string::npos || IsCommentaar(t) || SectieVan(t)) return std::nullopt;
  // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c".
  return TPaar{Trim(t.substr(0, is)), Trim(t.substr(is + 1))};
}

bool ZelfdeNaam(const std::string& a, const std::string& b) { return KleineLetters(a) == KleineLetters(b); }

bool HeeftRegeleinde(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool SectieBruikbaar(const std::string& sectie) {
  return !sectie.empty() && Trim(sectie) == sectie && !HeeftRegeleinde(sectie);
}

}  // namespace

bool IniSleutelBruikbaar(const std::string& sleutel) {
  // Each rule keeps PaarVan reading the same key back: surrounding spaces would be trimmed, and a
  // leading ";", "#" or "[" would make the line a comment or a section.
  return !sleutel.empty() && Trim(sleutel) == sleutel && sleutel.find('=') == std::string::npos &&
         !HeeftRegeleinde(sleutel) && !IsCommentaar(sleutel) && sleutel[0] != '[';
}

namespace {
// An editor that adds a mark to a file that has one already leaves several.
std::string ZonderBoms(const std::string& inhoud) {
  size_t begin = 0;
  while (inhoud.compare(begin, kBom.size(), kBom) == 0) begin += kBom.size();
  return inhoud.substr(begin);
}
}  // namespace

TIniTekst::TIniTekst(const std::string& inhoud) : regels_(Regels(ZonderBoms(inhoud))) {}

std::optional<size_t> TIniTekst::ZoekSleutel(const std::string& sectie, const std::string& sleutel) const {
  bool inSectie = false;
  for (size_t i = 0; i < regels_.size(); ++i) {
    // Keys before the first section line never match. When a section name appears twice, both
    // parts are searched and the first hit wins.
    if (const auto naam = SectieVan(regels_[i])) {
      inSectie = ZelfdeNaam(*naam, sectie);
    } else if (inSectie) {
      const auto paar = PaarVan(regels_[i]);
      if (paar && ZelfdeNaam(paar->sleutel, sleutel)) return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> TIniTekst::Waarde(const std::string& sectie, const std::string& sleutel) const {
  const auto i = ZoekSleutel(sectie, sleutel);
  if (!i) return std::nullopt;
  // PaarVan succeeds here because ZoekSleutel returns only lines where it did.
  return PaarVan(regels_[*i])->waarde;
}

void TIniTekst::ZetWaarde(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  // A line break or a stray "=" would let one value write other keys or sections.
  if (!SectieBruikbaar(sectie) || !IniSleutelBruikbaar(sleutel) || HeeftRegeleinde(waarde))
    throw std::invalid_argument("Deze instelling kan niet in het instellingenbestand worden opgeslagen.");
  if (const auto i = ZoekSleutel(sectie, sleutel)) {
    // Keeps the key as spelled in the file, so "Naam" stays when "naam" is set; spaces around "="
    // are dropped.
    regels_[*i] = PaarVan(regels_[*i])->sleutel + "=" + waarde;
    return;
  }
  const std::string nieuw = sleutel + "=" + waarde;
  // After the last non-blank line of the first section of that name.
  std::optional<size_t> laatste;
  bool inSectie = false;
  for (size_t i = 0; i < regels_.size(); ++i) {
    if (const auto naam = SectieVan(regels_[i])) {
      // Only the first section of that name gets the key. Example: in "[A]", "x=1", "", "[B]" the
      // last line kept is 1, so the key goes in at 2, before the blank line.
      if (laatste) break;
      inSectie = ZelfdeNaam(*naam, sectie);
      // The header counts, so an empty section gets the key directly below it.
      if (inSectie) laatste = i;
    } else if (inSectie && !Trim(regels_[i]).empty()) {
      laatste = i;
    }
  }
  if (laatste) {
    regels_.insert(regels_.begin() + std::ptrdiff_t(*laatste + 1), nieuw);
    return;
  }
  // Keeps one blank line between the previous text and the new section.
  if (!regels_.empty() && !Trim(regels_.back()).empty()) regels_.push_back("");
  regels_.push_back("[" + sectie + "]");
  regels_.push_back(nieuw);
}

std::string TIniTekst::Tekst() const {
  std::string uit;
  // A text without a final line end gains one.
  for (const auto& r : regels_) uit += r + "\n";
  return uit;
}

}  // namespace zv::detail
