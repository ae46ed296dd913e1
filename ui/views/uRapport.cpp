/*
 * Builds four tabs, for import batches, bank files with their transactions, outstanding amounts by
 * age with a totals line, and the customer file, and fills their lists through the SDK. LaadBank
 * and LaadOpenstaand read each reply completely before any list changes. File exports go through
 * FApi.Download into the folder ExportMap picks, and the saved path is shown in a status and an
 * information box. The customer CSV import sends the chosen file as base64, then shows the reply's
 * counts and the skipped rows with their reasons.
 */
#include "uRapport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "uApi.h"
#include "uBestand.h"
#include "uBestandDialoog.h"
#include "uFormaat.h"
#include "uInstellingen.h"
#include "uMakers.h"
#include "uPaden.h"
#include "uTekstHulp.h"
#include "uWerkKit.h"
#include "uWerkplek.h"
#include "uZvApiSdk.h"

namespace {

const TKolommen kImport = {Kolom("batch", 130, "publieke_ref"),   Kolom("type", 150, "type"),
                           Kolom("status", 150, "status"),        Kolom("verwerkt", 150, "verwerkt"),
                           Kolom("bevestigd", 150, "bevestigd"),  Kolom("geweigerd", 150, "geweigerd"),
                           Kolom("duplicaten", 150, "duplicaten")};
// The date column hands the first ten characters of created_at to FormatDatum; a shorter text is
// handed over whole.
const TKolommen kBestanden = {Kolom("bestand", 280, "bestandsnaam"),
                              Kolom("ingelezen op", 150, {"created_at"},
                                    [](const std::vector<std::string>& w) { return FormatDatum(w[0].substr(0, 10)); }),
                              Kolom("transacties", 150, "aantal_transacties"), Kolom("status", 150, "status")};
const TKolommen kTransacties = {Kolom("datum", 150, "datum", TWeergave::Datum),
                                Kolom("tegenrekening", 150, "tegenrekening"),
                                Kolom("omschrijving", 260, "omschrijving"),
                                Kolom("bedrag", 150, "bedrag_cent", TWeergave::Bedrag), Kolom("status", 150, "status")};
// Amount columns hold cents. kOuderdomLeden must name members of this table, in the order the
// totals line prints them.
const TKolommen kOpenstaand = {Kolom("debiteur", 240, "naam"),
                               Kolom("totaal", 150, "totaal_cent", TWeergave::Bedrag),
                               Kolom("0-30 dgn", 150, "d0_30", TWeergave::Bedrag),
                               Kolom("31-60 dgn", 150, "d31_60", TWeergave::Bedrag),
                               Kolom("61-90 dgn", 150, "d61_90", TWeergave::Bedrag),
                               Kolom("90+ dgn", 150, "d90_plus", TWeergave::Bedrag)};
// The amount members of an outstanding row, in the order of the totals line.
const std::array<const char*, 5> kOuderdomLeden = {"totaal_cent", "d0_30", "d31_60", "d61_90", "d90_plus"};
const TKolommen kKolomUitleg = {Kolom("kolom", 150, "kop"), Kolom("conventie", 220, "conventie"),
                                Kolom("betekenis", 300, "betekenis"), Kolom("voorbeeld", 130, "voorbeeld")};
const TKolommen kOvergeslagen = {Kolom("rij", 50, "rij"), Kolom("reden", 300, "reden"),
                                 Kolom("naam", 200, "cellen.naam"), Kolom("e-mail", 180, "cellen.email"),
                                 Kolom("debiteurnr.", 90, "cellen.debiteurnummer")};

// Label text until the first import of this session fills the skipped-rows list.
const char kGeenImport[] = "Overgeslagen rijen: (nog geen import in deze sessie)";

// The sums of the totals line: wide enough that no row of 64-bit amounts can overflow them.
using TSom = __int128;

// Builds the digits least significant first and then reverses them. Going through the unsigned
// type makes even the most negative value convertible. -1205 gives "5021-" before the reversal and
// "-1205" after it; 0 gives "0" because the loop runs at least once.
std::string Decimaal(TSom som) {
  const bool negatief = som < 0;
  auto rest = negatief ? -static_cast<unsigned __int128>(som) : static_cast<unsigned __int128>(som);
  std::string uit;
  do {
    uit += static_cast<char>('0' + static_cast<int>(rest % 10));
    rest /= 10;
  } while (rest != 0);
  if (negatief) uit += '-';
  std::reverse(uit.begin(), uit.end());
  return uit;
}

// FormatBedrag receives the sum as decimal cents text, the same form it reads for single cells.
std::string Bedrag(TSom som) { return FormatBedrag(Decimaal(som)); }

std::string MetSlash(const std::string& map) { return map.ends_with('/') ? map : map + "/"; }

// QFile::encodeName turns a Qt path into the local file-system encoding that the std::string file
// functions use.
std::string Pad(const QString& pad) { return QFile::encodeName(pad).toStdString(); }

}  // namespace

// A file that LeesBestand cannot read gives std::system_error with ENOENT and the path as its
// text.
std::string BestandAlsBase64(const std::string& pad) {
  const std::optional<std::string> inhoud = zv::detail::LeesBestand(pad);
  if (!inhoud) throw std::system_error(ENOENT, std::generic_category(), pad);
  return Codeer(*inhoud);  // one line, no white space
}

// Tries the executable's folder, then the user's download folder, then the home folder, taking the
// first two only when MapSchrijfbaar accepts them. The home folder comes from zv::HomeMap, or from
// Qt when that is blank, and is used without a check.
std::string ExportMap() {
  const std::string exe = zv::ExeMap();
  if (MapSchrijfbaar(exe)) return exe;
  const std::string download = Pad(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  if (MapSchrijfbaar(download)) return MetSlash(download);
  const std::string home = zv::HomeMap();
  return MetSlash(zv::detail::Trim(home).empty() ? Pad(QDir::homePath()) : home);
}

TRapportTabs::TRapportTabs(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FApi(AApi), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  BouwImport(NieuwTabblad(APagina, "Import"));
  BouwBank(NieuwTabblad(APagina, "Bank"));
  BouwOpenstaand(NieuwTabblad(APagina, "Openstaand"));
  BouwKlantenbestand(NieuwTabblad(APagina, "Klantenbestand"));
}

TRapportTabs::~TRapportTabs() = default;

// The handler is a member function pointer, so each button calls the named method on this tab set,
// wrapped by Zolang.
void TRapportTabs::Knop(QWidget* blad, const char* tekst, int x, int y, int breedte, void (TRapportTabs::*handler)()) {
  MaakKnop(blad, QString::fromUtf8(tekst), x, y, breedte, Zolang([this, handler] { (this->*handler)(); }));
}

// --- screens -----------------------------------------------------------------------------

void TRapportTabs::BouwImport(QWidget* blad) {
  const TIndeling t(blad, 816, 478);
  Knop(blad, "Vernieuwen", 8, 8, 100, &TRapportTabs::LaadImport);
  MaakLabel(blad, "Importbatches. Nieuwe bestanden inlezen doet u in de webapp (daar zit de wizard met controlestap).",
            116, 13, 660, 18);
  FImportLijst = t.Anker(MaakLijst(blad, kImport, 8, 40, t.W - 16, t.H - 48, nullptr), AlleAnkers);
}

void TRapportTabs::BouwBank(QWidget* blad) {
  const TIndeling t(blad, 816, 478);
  Knop(blad, "Vernieuwen", 8, 8, 100, &TRapportTabs::LaadBank);
  MaakLabel(blad, "Ingelezen bankbestanden", 116, 13, 200, 18);
  FBestandenLijst = t.Anker(MaakLijst(blad, kBestanden, 8, 36, t.W - 16, 150, nullptr), Breed);
  MaakLabel(blad, "Transacties", 8, 194, 200, 18);
  FTransactiesLijst = t.Anker(MaakLijst(blad, kTransacties, 8, 214, t.W - 16, t.H - 222, nullptr), AlleAnkers);
}

void TRapportTabs::BouwOpenstaand(QWidget* blad) {
  const TIndeling t(blad, 816, 478);
  Knop(blad, "Vernieuwen", 8, 8, 100, &TRapportTabs::LaadOpenstaand);
  Knop(blad, "Excel-export...", 112, 8, 120, &TRapportTabs::ExcelExport);
  MaakLabel(blad, "Openstaand per debiteur, ingedeeld naar ouderdom van de vordering.", 242, 13, 520, 18);
  // The list ends 38 pixels above the tab's bottom, so the totals label fits beneath it at H - 30.
  FOpenstaandLijst = t.Anker(MaakLijst(blad, kOpenstaand, 8, 40, t.W - 16, t.H - 78, nullptr), AlleAnkers);
  FTotaalLabel = t.Anker(MaakLabel(blad, "", 8, t.H - 30, t.W - 16, 20), LinksOnder);
}

void TRapportTabs::BouwKlantenbestand(QWidget* blad) {
  const TIndeling t(blad, 836, 506);
  Knop(blad, "Exporteren...", 8, 8, 110, &TRapportTabs::KlantenbestandExporteren);
  Knop(blad, "Importeren...", 124, 8, 110, &TRapportTabs::KlantenbestandImporteren);
  Knop(blad, "Lege template...", 240, 8, 120, &TRapportTabs::LegeTemplate);
  Knop(blad, "Vernieuwen", 366, 8, 100, &TRapportTabs::LaadKolommen);
  MaakLabel(blad, "Uw volledige debiteurenbestand als CSV (met tier en verzuim). De export is 1-op-1 te herimporteren.",
            8, 42, 780, 18);
  MaakLabel(blad, "Kolommen en hun conventies:", 8, 66, 300, 18);
  // Only the column list grows in height; the skipped rows and their label stay anchored to the
  // bottom.
  FKolommenLijst = t.Anker(MaakLijst(blad, kKolomUitleg, 8, 88, t.W - 16, t.H - 274, nullptr), AlleAnkers);
  FOvergeslagenLabel = t.Anker(MaakLabel(blad, kGeenImport, 8, t.H - 178, t.W - 16, 18), LinksOnder);
  FOvergeslagenLijst = t.Anker(MaakLijst(blad, kOvergeslagen, 8, t.H - 158, t.W - 16, 150, nullptr), BreedOnder);
}

// --- loads -------------------------------------------------------------------------------

void TRapportTabs::LaadAlles() {
  LaadImport();
  LaadBank();
  LaadOpenstaand();
  LaadKolommen();
}

void TRapportTabs::LaadImport() {
  const int aantal = LaadLijst(
      FImportLijst, kImport, "Importbatches laden mislukt: ", [this] { return FSdk->ImportBatchesList("{}"); },
      "batches");
  if (aantal >= 0) Meld(std::to_string(aantal) + " importbatch(es) geladen.");
}

void TRapportTabs::LaadBank() {
  TJsonRijen bestanden, transacties;
  // The transactions are asked only once the files have come, and neither list changes
  // unless both have.
  if (!Probeer("Bankgegevens laden mislukt: ", [&] {
        bestanden = JsonNaarRijen(FSdk->BankBestanden("{}"), "bestanden", kBestanden.Leden());
        transacties = JsonNaarRijen(FSdk->BankTransacties("{}"), "transacties", kTransacties.Leden());
      }))
    return;
  const int aantalBestanden = FBestandenLijst->Vul(kBestanden, bestanden);
  const int aantalTransacties = FTransactiesLijst->Vul(kTransacties, transacties);
  Meld(std::to_string(aantalBestanden) + " bankbestand(en), " + std::to_string(aantalTransacties) + " transactie(s).");
}

void TRapportTabs::LaadOpenstaand() {
  // Read in full before the list changes, so a failed request leaves the old rows and totals.
  TJsonRijen rijen;
  if (!Probeer("Openstaand-rapport laden mislukt: ",
               [&] { rijen = JsonNaarRijen(FSdk->RapportOpenstaand("{}"), "rapport", kOpenstaand.Leden()); }))
    return;
  const int aantal = FOpenstaandLijst->Vul(kOpenstaand, rijen);
  // The five sums start at zero, one per entry of kOuderdomLeden in the same order.
  std::array<TSom, kOuderdomLeden.size()> sommen{};
  for (std::size_t i = 0; i < kOuderdomLeden.size(); ++i) {
    // Each member's column is looked up once, and a row too short to hold it is skipped. Trimmed
    // cells "1500", " 250 " and "abc" sum to 1750.
    const auto plek = static_cast<std::size_t>(kOpenstaand.Index(kOuderdomLeden[i]));
    // A cell that is no whole number of cents (as FormatBedrag reads one) adds nothing.
    for (const TJsonRij& rij : rijen)
      if (plek < rij.size()) sommen[i] += AlsHeelGetal<std::int64_t>(zv::detail::Trim(rij[plek]));
  }
  // Labels follow the index order of kOuderdomLeden: index 0 is the total, and 1 to 4 are the age
  // bands.
  FTotaalLabel->ZetTekst("Totaal € " + Bedrag(sommen[0]) + "   |   0-30: € " + Bedrag(sommen[1]) + "   31-60: € " +
                         Bedrag(sommen[2]) + "   61-90: € " + Bedrag(sommen[3]) + "   90+: € " + Bedrag(sommen[4]));
  // The status repeats only the number of rows shown and the grand total.
  Meld(std::to_string(aantal) + " debiteur(en) met openstaand saldo; totaal € " + Bedrag(sommen[0]) + ".");
}

void TRapportTabs::LaadKolommen() {
  const int aantal = LaadLijst(
      FKolommenLijst, kKolomUitleg,
      "Kolomuitleg laden mislukt: ", [this] { return FSdk->KlantenbestandKolommen("{}"); }, "kolommen");
  if (aantal >= 0) Meld(std::to_string(aantal) + " kolom(men) toegelicht.");
}

// --- downloads ---------------------------------------------------------------------------

void TRapportTabs::Download(const std::string& actie, const std::string& mislukt, const std::string& gelukt,
                            const std::string& melding) {
  std::string pad;
  // Every download sends an empty request to the folder ExportMap picks at that moment; pad is the
  // path under which the file was saved.
  if (!Probeer(mislukt, [&] { pad = FApi.Download(actie, "{}", ExportMap()); })) return;
  Meld(gelukt + pad);
  // The information box is attached to the outstanding list, whichever tab started the download.
  ToonInformatie(FOpenstaandLijst, Q(melding + "\n" + pad));
}

void TRapportTabs::ExcelExport() {
  // The three export buttons differ only in the action and their texts.
  Download("dashboard_excel",
           "Excel-export mislukt: ", "Excel-export opgeslagen: ", "Het dashboard is opgeslagen als:");
}

void TRapportTabs::KlantenbestandExporteren() {
  Download("klantenbestand_export",
           "Export mislukt: ", "Klantenbestand geexporteerd: ", "Uw debiteurenbestand is opgeslagen als:");
}

void TRapportTabs::LegeTemplate() {
  Download("klantenbestand_template",
           "Template downloaden mislukt: ", "Lege template opgeslagen: ", "De lege template is opgeslagen als:");
}

// --- import ------------------------------------------------------------------------------

void TRapportTabs::KlantenbestandImporteren() {
  TBestandVraag vraag;
  vraag.titel = "Klantenbestand (CSV) kiezen";
  vraag.filters = {"CSV-bestanden (*.csv)", "Alle bestanden (*.*)"};
  const TBestandKeuze keuze = KiesBestandOpenen(FKolommenLijst, vraag);
  // Cancelling the dialog sends nothing.
  if (!keuze.gekozen) return;

  std::string antwoord;
  // The file is read and encoded inside Probeer, so an unreadable file is reported as an import
  // failure and nothing is sent.
  if (!Probeer("Import mislukt: ", [&] {
        antwoord = FSdk->KlantenbestandImport("{\"csv_base64\":\"" + BestandAlsBase64(Pad(keuze.pad)) + "\"}");
      }))
    return;
  // Reading the accepted reply is not guarded: a count or cell that is no text reaches the
  // standard error box, and nothing below it happens.
  const std::string nieuw = JsonTekstIn(antwoord, "rapport", "nieuw", "0");
  const std::string bijgewerkt = JsonTekstIn(antwoord, "rapport", "bijgewerkt", "0");
  const std::string overgeslagen = JsonTekstIn(antwoord, "rapport", "overgeslagen", "0");
  const std::string totaal = JsonTekstIn(antwoord, "rapport", "totaal", "0");
  // Skipped rows are filled in before the status and the box, so they are already on screen when
  // the box appears.
  ToonOvergeslagenRijen(antwoord);
  Meld("Import klaar: " + nieuw + " nieuw, " + bijgewerkt + " bijgewerkt, " + overgeslagen + " overgeslagen (van " +
       totaal + ").");
  ToonInformatie(FKolommenLijst, Q("Import verwerkt:\n  nieuw        : " + nieuw + "\n  bijgewerkt   : " + bijgewerkt +
                                   "\n  overgeslagen : " + overgeslagen + "\n  totaal regels: " + totaal +
                                   "\n\nOvergeslagen rijen staan met hun reden in de lijst onderaan het tabblad. Vul "
                                   "de ontbrekende velden in de CSV aan en importeer opnieuw."));
}

void TRapportTabs::ToonOvergeslagenRijen(const std::string& antwoord) {
  // Each import refills the list from the reply's rapport.overgeslagen_rijen, replacing the rows
  // of the previous import.
  const int aantal = FOvergeslagenLijst->Vul(
      kOvergeslagen, JsonNaarRijenIn(antwoord, "rapport", "overgeslagen_rijen", kOvergeslagen.Leden()));
  // Zero skipped rows gives the "geen" text, so the session placeholder is gone after the first
  // import.
  FOvergeslagenLabel->ZetTekst(aantal > 0 ? "Overgeslagen rijen: " + std::to_string(aantal) +
                                                " - vul de ontbrekende velden in de CSV aan en importeer opnieuw."
                                          : std::string("Overgeslagen rijen: geen - alle rijen verwerkt."));
}
