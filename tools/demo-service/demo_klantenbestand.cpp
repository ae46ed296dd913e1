// The customer file as CSV: the column explanations, the export of the debtors, an empty
// template and the import. The import checks every row on its own: good rows update the
// debtor with the same number or add a new one, the others are reported with the reason,
// so the user can complete them and import again. An export imports again unchanged.
#include "demo_bestanden.h"
#include "demo_cijfers.h"

#include "uTekstHulp.h"

#include <algorithm>
#include <map>

namespace zv::demo {

namespace {

using namespace hulp;

// Used for the export and the template. The import also accepts a comma, but only when the header
// line has no semicolon.
constexpr char kScheiding = ';';
// Checked in Controleer. The error text there states the limit of 200 itself, so both must change
// together.
constexpr size_t kMaxVeld = 200;
// The UTF-8 byte-order mark. It is written in front of the export and the template, and stripped
// from an import.
const std::string kBom = "\xef\xbb\xbf";

// One CSV column. `veld` is a member pointer into TDebiteur, which lets the export, the import and
// the row check all loop over one table. `verplicht` marks a column that must be in the header and
// filled in every row.
struct TKolom {
  const char* kop;
  std::string TDebiteur::*veld;
  bool verplicht;
  const char* conventie;
  const char* betekenis;
  const char* voorbeeld;
};

// This order sets the export's column order and the order in which Controleer reports problems.
// The import finds its columns by header name, so the order of an imported file may differ.
const TKolom kKolommen[] = {
    {"debiteurnummer", &TDebiteur::nummer, true, "verplicht; uniek binnen uw bedrijf",
     "Uw eigen nummer voor de debiteur; hieraan herkent de import een bestaande debiteur.", "KB-1001"},
    {"naam", &TDebiteur::naam, true, "verplicht", "Naam van het bedrijf of de persoon.", "Lunchroom 't Hoekje"},
    {"email", &TDebiteur::email, true, "verplicht; een geldig e-mailadres", "Adres waarheen de herinneringen gaan.",
     "administratie@voorbeeld.nl"},
    {"telefoon", &TDebiteur::telefoon, false, "optioneel", "Telefoonnummer voor contact.", "030-1234567"},
    {"straat", &TDebiteur::straat, false, "optioneel", "Straat en huisnummer.", "Oudegracht 112"},
    {"postcode", &TDebiteur::postcode, false, "optioneel; 1234 AB", "Postcode.", "3511 AX"},
    {"plaats", &TDebiteur::plaats, false, "optioneel", "Plaats.", "Utrecht"},
    {"tier", &TDebiteur::tier, false, "A, B of C; leeg = B",
     "Betaalgedrag: A betaalt vlot, B gemiddeld, C met verhoogd risico.", "B"},
    {"verzuim", &TDebiteur::verzuim, false, "ja of nee; leeg = nee",
     "Of de debiteur in verzuim is (ingebrekestelling verstuurd).", "nee"},
};

// Puts the separator only between headers: nothing goes before the first one. The line ends in CR
// LF.
std::string KopRegel() {
  std::string regel;
  for (const auto& k : kKolommen) regel += (regel.empty() ? "" : std::string(1, kScheiding)) + k.kop;
  return regel + "\r\n";
}

// Each value passes through bestand::CsvVeld with the active separator, in kKolommen order.
std::string CsvRegel(const TDebiteur& d) {
  std::string regel;
  for (const auto& k : kKolommen)
    regel += (regel.empty() ? "" : std::string(1, kScheiding)) + bestand::CsvVeld(d.*k.veld, kScheiding);
  return regel + "\r\n";
}

// Returns the explanation table to the client: header, convention, meaning and an example for each
// column.
TAntwoord KlantenbestandKolommen(TDemoStaat&, TVerzoek&) {
  Json rijen = Json::array();
  for (const auto& k : kKolommen)
    rijen.push_back({{"kop", k.kop}, {"conventie", k.conventie}, {"betekenis", k.betekenis}, {"voorbeeld", k.voorbeeld}});
  return Json{{"kolommen", rijen}};
}

// UTF-8 with a byte-order mark and CR LF, as spreadsheet programs read it without asking.
TAntwoord KlantenbestandExport(TDemoStaat& s, TVerzoek& v) {
  std::string csv = kBom + KopRegel();
  // Exports only the debtors the user may see. The file name carries the user's scope code and
  // today's date.
  for (const auto* d : ZichtbareDebiteuren(s, *v.gebruiker)) csv += CsvRegel(*d);
  return TBestand{csv, "klantenbestand-" + ScopeCode(s, *v.gebruiker) + "-" + DatumTekst(s.zaken.vandaag) + ".csv",
                  "text/csv; charset=utf-8"};
}

TAntwoord KlantenbestandTemplate(TDemoStaat&, TVerzoek&) {
  // Holds only the byte-order mark and the header line, so a filled-in template passes the
  // import's header check.
  return TBestand{kBom + KopRegel(), "klantenbestand-template.csv", "text/csv; charset=utf-8"};
}

bool IsCijfer(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsEmail(const std::string& e) {
  if (e.empty()) return false;
  const auto apen = std::count(e.begin(), e.end(), '@');
  const auto at = e.find('@');
  return apen == 1 && at > 0 && e.find('.', at) != std::string::npos && e.find('.', at) > at + 1 && e.back() != '.' &&
         e.find_first_of(" \t,;<>\"") == std::string::npos;
}

// Accepts "1234 AB" (seven characters with a space at index 4) or "1234AB" (six characters). Any
// other length leaves `letters` empty, and the && then stops before p[0] is read. The first digit
// must be 1 to 9. The two letters may be in either case, and they are not normalised.
bool IsPostcode(const std::string& p) {
  const auto letters = p.size() == 7 && p[4] == ' ' ? p.substr(5) : p.size() == 6 ? p.substr(4) : std::string();
  return letters.size() == 2 && p[0] >= '1' && p[0] <= '9' && std::all_of(p.begin(), p.begin() + 4, IsCijfer) &&
         std::all_of(letters.begin(), letters.end(), IsLetter);
}

// Changes only ASCII a-z. Other bytes, including multi-byte UTF-8, are left as they are.
std::string Hoofdletters(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The reason a row cannot be applied, or empty; also puts tier and default in their standard form.
std::string Controleer(TDebiteur& d) {
  for (const auto& k : kKolommen) {
    if (k.verplicht && (d.*k.veld).empty()) return std::string("Verplicht veld \"") + k.kop + "\" is leeg.";
    if ((d.*k.veld).size() > kMaxVeld) return std::string("Veld \"") + k.kop + "\" is te lang (maximaal 200 tekens).";
    // A cell that starts like a formula would run as one when the export is opened in a spreadsheet.
    if ((d.*k.veld).starts_with("=") || (d.*k.veld).starts_with("@"))
      return std::string("Veld \"") + k.kop + "\" begint met = of @; een formule wordt niet overgenomen.";
  }
  if (!IsEmail(d.email)) return "Ongeldig e-mailadres: " + d.email;
  // A postcode is optional, so its format is checked only when it is filled in.
  if (!d.postcode.empty() && !IsPostcode(d.postcode)) return "Ongeldige postcode: " + d.postcode + " (verwacht 1234 AB).";
  d.tier = d.tier.empty() ? "B" : Hoofdletters(d.tier);
  if (d.tier != "A" && d.tier != "B" && d.tier != "C") return "Ongeldige tier: " + d.tier + " (A, B of C).";
  d.verzuim = d.verzuim.empty() ? "nee" : zv::detail::KleineLetters(d.verzuim);
  if (d.verzuim != "ja" && d.verzuim != "nee") return "Ongeldige waarde voor verzuim: " + d.verzuim + " (ja of nee).";
  return {};
}

// Keeps the counts for one import. overgeslagen gets one entry per skipped row, holding the row
// number, the reason and the naam, email and debiteurnummer cells.
struct TImport {
  TDemoStaat& s;
  const TGebruiker& g;
  int64_t nieuw = 0, bijgewerkt = 0, totaal = 0, duplicaten = 0;
  Json overgeslagen = Json::array();

  void SlaOver(size_t rij, const std::string& reden, const TDebiteur& d) {
    overgeslagen.push_back(
        {{"rij", rij}, {"reden", reden}, {"cellen", {{"naam", d.naam}, {"email", d.email}, {"debiteurnummer", d.nummer}}}});
  }

  // The debtor with this number in the user's scope; staff match across companies, but only
  // when the number is unambiguous.
  std::vector<TDebiteur*> Bestaande(const std::string& nummer) {
    // Returns every match rather than the first. Pas refuses a number that matches more than one
    // debtor.
    std::vector<TDebiteur*> gevonden;
    for (auto& d : s.zaken.debiteuren)
      if (d.nummer == nummer && ZietKlant(g, d.klantId)) gevonden.push_back(&d);
    return gevonden;
  }

  // The order is: check the row, then look up the number. An update overwrites the whole stored
  // debtor with the row and keeps only its id and klantId. An empty optional cell therefore clears
  // the stored value.
  void Pas(size_t rij, TDebiteur d) {
    if (const auto reden = Controleer(d); !reden.empty()) return SlaOver(rij, reden, d);
    const auto bestaand = Bestaande(d.nummer);
    if (bestaand.size() > 1)
      return SlaOver(rij, "Dit debiteurnummer bestaat bij meer dan een klant; importeer als gebruiker van dat bedrijf.", d);
    if (bestaand.size() == 1) {
      d.id = bestaand[0]->id;
      d.klantId = bestaand[0]->klantId;
      *bestaand[0] = d;
      ++bijgewerkt;
      return;
    }
    // A user with klantId 0 can update existing debtors but cannot add any. A new debtor always
    // gets the importing user's klantId.
    if (g.klantId == 0)
      return SlaOver(rij, "Onbekend debiteurnummer; een nieuwe debiteur voegt een gebruiker van het klantbedrijf toe.", d);
    d.id = s.zaken.VolgendDebiteurId();
    d.klantId = g.klantId;
    s.zaken.debiteuren.push_back(d);
    ++nieuw;
  }
};

// The checks run in this order: field present, valid Base64, byte-order mark stripped, not blank,
// valid UTF-8. A file holding only the mark and whitespace is reported as empty.
std::string Bytes(const Json& body) {
  if (!body.contains("csv_base64")) throw EDemoFout("Geen bestand ontvangen (csv_base64 ontbreekt).");
  auto bytes = bestand::Base64Decodeer(TekstLid(body, "csv_base64"));
  if (!bytes) throw EDemoFout("Het bestand is niet goed overgekomen (ongeldige Base64).");
  if (bytes->starts_with(kBom)) bytes->erase(0, kBom.size());
  if (zv::detail::Trim(*bytes).empty()) throw EDemoFout("Het bestand is leeg.");
  if (!bestand::IsUtf8(*bytes)) throw EDemoFout("Het bestand is geen UTF-8-tekst; sla het op als \"CSV UTF-8\".");
  return *bytes;
}

// A row whose cells are all blank is skipped. It is not counted in totaal and does not appear in
// the report.
bool IsLeeg(const std::vector<std::string>& record) {
  return std::all_of(record.begin(), record.end(), [](const auto& veld) { return zv::detail::Trim(veld).empty(); });
}

TAntwoord KlantenbestandImport(TDemoStaat& s, TVerzoek& v) {
  const auto tekst = Bytes(v.body);
  // Takes the text up to the first CR or LF. Without a line break it takes the whole text.
  const auto eersteRegel = tekst.substr(0, tekst.find_first_of("\r\n"));
  // "debiteurnummer,naam,email" has no ';' but does have a ',', so it is read with commas. A
  // header containing both characters is read with ';'.
  const char scheiding = eersteRegel.find(kScheiding) == std::string::npos && eersteRegel.find(',') != std::string::npos
                             ? ','
                             : kScheiding;
  const auto records = bestand::LeesCsv(tekst, scheiding);

  // Header names are trimmed and lowercased, so " Naam" matches "naam". If a name repeats, emplace
  // keeps its first position. Columns that kKolommen does not know are ignored.
  std::map<std::string, size_t> positie;  // column name -> position in the header
  for (size_t i = 0; i < records[0].size(); ++i)
    positie.emplace(zv::detail::KleineLetters(zv::detail::Trim(records[0][i])), i);
  // Only required columns must be present. A missing optional column leaves its field empty, so
  // tier and verzuim then take their defaults in Controleer.
  for (const auto& k : kKolommen)
    if (k.verplicht && !positie.count(k.kop)) throw EDemoFout(std::string("Kolom ontbreekt in de kopregel: ") + k.kop + ".");

  TImport imp{s, *v.gebruiker};
  std::map<std::string, size_t> eerdere;  // debtor number -> row where it first appeared
  for (size_t r = 1; r < records.size(); ++r) {
    const auto& record = records[r];
    if (IsLeeg(record)) continue;
    // records[1] is row 2. This number appears in the report and in duplicate messages.
    const size_t rij = r + 1;  // the header is row 1, as in a spreadsheet
    ++imp.totaal;
    TDebiteur d;
    // The cells are filled before the width check, so a row skipped for its width still shows
    // naam, email and number in the report.
    for (const auto& k : kKolommen)
      if (const auto it = positie.find(k.kop); it != positie.end() && it->second < record.size())
        d.*k.veld = zv::detail::Trim(record[it->second]);
    if (record.size() != records[0].size()) {
      imp.SlaOver(rij, "De rij heeft " + std::to_string(record.size()) + " kolommen, de kopregel " +
                           std::to_string(records[0].size()) + ".", d);
      continue;
    }
    // A number's first row is remembered even if that row fails later checks, so a repeat of it is
    // always counted as a duplicate. Empty numbers never count as duplicates; Pas rejects them as
    // a missing required field.
    if (const auto [it, nieuw] = eerdere.emplace(d.nummer, rij); !nieuw && !d.nummer.empty()) {
      ++imp.duplicaten;
      imp.SlaOver(rij, "Debiteurnummer " + d.nummer + " staat al op rij " + std::to_string(it->second) + ".", d);
      continue;
    }
    imp.Pas(rij, d);
  }
  // Counts rows skipped for width, for duplicates and in Pas.
  const auto overgeslagen = static_cast<int64_t>(imp.overgeslagen.size());
  // The batch code counts all stored batches plus one, so with two batches stored it ends in "-3".
  // The processed figure is new plus updated.
  s.zaken.batches.push_back({v.gebruiker->klantId, "IMP-KLANTENBESTAND-" + std::to_string(s.zaken.batches.size() + 1),
                             "klantenbestand (CSV)", "verwerkt", imp.totaal, imp.nieuw + imp.bijgewerkt, overgeslagen,
                             imp.duplicaten, s.zaken.vandaag});
  return Json{{"rapport",
               {{"nieuw", imp.nieuw},
                {"bijgewerkt", imp.bijgewerkt},
                {"overgeslagen", overgeslagen},
                {"totaal", imp.totaal},
                {"overgeslagen_rijen", imp.overgeslagen}}}};
}

}  // namespace

// All four actions are registered with true, like the inzage actions.
void RegistreerKlantenbestandActies(TActieTabel& t) {
  t["klantenbestand_kolommen"] = {KlantenbestandKolommen, true};
  t["klantenbestand_export"] = {KlantenbestandExport, true};
  t["klantenbestand_template"] = {KlantenbestandTemplate, true};
  t["klantenbestand_import"] = {KlantenbestandImport, true};
}

}  // namespace zv::demo
