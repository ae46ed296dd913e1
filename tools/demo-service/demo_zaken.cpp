/*
 * Reads the business data files into TZaken and derives a year of history from them. Every date is
 * a TDag counting days from 1970-01-01, and every date in the files is given as a number of days
 * before the loading day, so the demo stays current. References between files are checked as they
 * load, which is why LaadZaken reads debtors first. Statistics must be loaded before
 * MaakHerinneringen spreads reminders over months from each company profile; logins and dossier
 * views are derived afterwards by fixed arithmetic, so every load of the same data on the same day
 * gives the same history. The TZaken methods answer lookups, open amounts and ageing buckets.
 */
#include "demo_staat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace zv::demo {

namespace {

using namespace std::chrono;

// TDag 0 is 1970-01-01, since sys_days counts from the Unix epoch.
year_month_day Kalender(TDag dag) { return year_month_day{sys_days{days{dag}}}; }

// Inverse of Kalender, so Dag(Kalender(d)) == d for every day d.
TDag Dag(year_month_day ymd) { return sys_days{ymd}.time_since_epoch().count(); }

using hulp::GetalOf;
using hulp::TekstOf;

// Reference errors name the file, as the JSON errors of the data folder do.
[[noreturn]] void DataFout(const std::string& bestand, const std::string& wat) {
  // Uses the same "Demo-gegevens onleesbaar" prefix as LeesJson.
  throw std::runtime_error("Demo-gegevens onleesbaar: " + bestand + ": " + wat);
}

// Each invoice is a positional array [number, days ago, term in days, amount, paid, optional days
// ago paid]; with ["F1", 40, 30, 10000, 0] it is dated 40 days ago and fell due 10 days ago.
void LeesDebiteuren(const Json& j, TZaken& z) {
  for (const auto& d : j.at("debiteuren")) {
    TDebiteur deb{d.at("id").get<int64_t>(), d.at("klant_id").get<int64_t>(), d.at("debiteurnummer").get<std::string>(),
                  d.at("naam").get<std::string>(), TekstOf(d, "email"), TekstOf(d, "telefoon"), TekstOf(d, "straat"),
                  TekstOf(d, "postcode"), TekstOf(d, "plaats"), TekstOf(d, "tier"), TekstOf(d, "verzuim")};
    for (const auto& f : d.value("facturen", Json::array())) {
      TFactuur fac;
      fac.debiteurId = deb.id;
      fac.nummer = f.at(0).get<std::string>();
      fac.datum = z.vandaag - f.at(1).get<int64_t>();
      fac.vervaldatum = fac.datum + f.at(2).get<int64_t>();
      fac.bedragCent = f.at(3).get<int64_t>();
      fac.betaaldCent = f.at(4).get<int64_t>();
      // Without the sixth element betaaldOp stays empty, and the bank reports then show no
      // transaction for the invoice, whatever was paid.
      if (f.size() > 5) fac.betaaldOp = z.vandaag - f.at(5).get<int64_t>();
      z.facturen.push_back(fac);
    }
    z.debiteuren.push_back(deb);
  }
}

// Must run after LeesDebiteuren, since every dossier and arrangement must name a debtor that is
// already loaded.
void LeesDossiers(const Json& j, TZaken& z) {
  for (const auto& d : j.at("dossiers")) {
    TDossier dos{d.at("id").get<int64_t>(), d.at("debiteur_id").get<int64_t>(), d.at("status").get<std::string>(),
                 static_cast<int>(d.at("stap").get<int64_t>()), z.vandaag - d.at("gestart_dagen").get<int64_t>()};
    if (!z.ZoekDebiteur(dos.debiteurId)) DataFout("dossiers.json", "onbekende debiteur bij dossier " + std::to_string(dos.id));
    // Steps outside 1..kAantalStappen are pulled in, so 0 becomes 1.
    dos.stap = std::clamp(dos.stap, 1, kAantalStappen);
    z.dossiers.push_back(dos);
  }
  for (const auto& r : j.at("regelingen")) {
    // The members are read in the order of TRegeling's fields, so that order must match the
    // struct.
    TRegeling reg{r.at("id").get<int64_t>(),
                  r.at("debiteur_id").get<int64_t>(),
                  r.at("status").get<std::string>(),
                  static_cast<int>(r.at("termijnen").get<int64_t>()),
                  r.at("termijn_cent").get<int64_t>(),
                  static_cast<int>(r.at("betaald_termijnen").get<int64_t>()),
                  z.vandaag - r.at("gestart_dagen").get<int64_t>()};
    if (!z.ZoekDebiteur(reg.debiteurId)) DataFout("dossiers.json", "onbekende debiteur bij regeling " + std::to_string(reg.id));
    z.regelingen.push_back(reg);
  }
}

void LeesCorrespondentie(const Json& j, TZaken& z) {
  for (const auto& b : j.at("berichten")) {
    TBericht ber;
    ber.id = b.at("id").get<int64_t>();
    ber.klantId = b.at("klant_id").get<int64_t>();
    ber.debiteurId = GetalOf(b, "debiteur_id");
    // A message may have no debtor (0); when it names one, that debtor must exist and belong to
    // the message's company.
    const auto* deb = ber.debiteurId ? z.ZoekDebiteur(ber.debiteurId) : nullptr;
    if (ber.debiteurId && (!deb || deb->klantId != ber.klantId))
      DataFout("correspondentie.json", "debiteur van bericht " + std::to_string(ber.id) + " hoort niet bij het bedrijf");
    ber.richting = b.at("richting").get<std::string>();
    ber.dag = z.vandaag - b.at("dagen").get<int64_t>();
    ber.tijdstip = DatumTekst(ber.dag) + " " + TekstOf(b, "tijd") + ":00";
    ber.van = TekstOf(b, "van_email");
    ber.naar = TekstOf(b, "naar_email");
    ber.onderwerp = TekstOf(b, "onderwerp");
    ber.body = TekstOf(b, "body");
    z.berichten.push_back(ber);
  }
  for (const auto& n : j.at("notities")) {
    TNotitie notitie{n.at("id").get<int64_t>(), n.at("debiteur_id").get<int64_t>(),
                     DatumTekst(z.vandaag - n.at("dagen").get<int64_t>()) + " " + TekstOf(n, "tijd") + ":00",
                     TekstOf(n, "door"), TekstOf(n, "tekst")};
    if (!z.ZoekDebiteur(notitie.debiteurId)) DataFout("correspondentie.json", "onbekende debiteur bij notitie");
    z.notities.push_back(notitie);
  }
}

// Missing "dagen" counts as 0, which dates the entry today.
void LeesImportEnBank(const Json& j, TZaken& z) {
  for (const auto& b : j.at("batches"))
    z.batches.push_back({b.at("klant_id").get<int64_t>(), b.at("publieke_ref").get<std::string>(), TekstOf(b, "type"),
                         TekstOf(b, "status"), GetalOf(b, "verwerkt"), GetalOf(b, "bevestigd"), GetalOf(b, "geweigerd"),
                         GetalOf(b, "duplicaten"), z.vandaag - GetalOf(b, "dagen")});
  // Unlinked entries get the status "niet gekoppeld"; any status other than "gekoppeld" makes the
  // bank file report "deels gekoppeld".
  for (const auto& m : j.at("ongekoppeld"))
    z.ongekoppeld.push_back({m.at("klant_id").get<int64_t>(), z.vandaag - GetalOf(m, "dagen"), TekstOf(m, "tegenrekening"),
                             TekstOf(m, "omschrijving"), m.at("bedrag_cent").get<int64_t>(), "niet gekoppeld"});
}

void LeesStatistiek(const Json& j, TZaken& z) {
  for (const auto& p : j.at("seizoen")) z.seizoen.push_back(p.get<int>());
  // Exactly twelve values are needed, because MaakHerinneringen indexes them by month number minus
  // one.
  if (z.seizoen.size() != 12) DataFout("statistiek.json", "\"seizoen\" heeft geen 12 maanden");
  for (const auto& b : j.at("bedrijven")) {
    TBedrijfsProfiel p;
    p.klantId = b.at("klant_id").get<int64_t>();
    p.code = b.at("code").get<std::string>();
    p.aiBronnen = b.at("ai_bronnen").get<std::string>();
    for (int f = 0; f < 3; ++f) {
      p.herinneringen[f] = b.at("herinneringen").at(kFaseSleutels[f]).get<int>();
      p.betaaldNaPct[f] = b.at("betaald_na_pct").at(kFaseSleutels[f]).get<int>();
    }
    z.profielen.push_back(p);
  }
}

// The integer average of the debtor's invoice amounts, truncated; a debtor without invoices gets
// 10000 cents.
int64_t GemiddeldBedrag(const TZaken& z, int64_t debiteurId) {
  int64_t som = 0, aantal = 0;
  for (const auto& f : z.facturen)
    if (f.debiteurId == debiteurId) som += f.bedragCent, ++aantal;
  return aantal ? som / aantal : 10000;
}

// Twelve months of reminders per company from its monthly averages and the season: spread
// over the days of each month (the running month up to today), cycling through the
// company's debtors. Whether a debtor paid afterwards follows the company's share per phase.
void MaakHerinneringen(TZaken& z) {
  const auto vandaag = Kalender(z.vandaag);
  const year_month deze{vandaag.year(), vandaag.month()};
  int64_t volgnummer = 0;
  for (const auto& p : z.profielen) {
    std::vector<int64_t> debiteuren;
    for (const auto& d : z.debiteuren)
      if (d.klantId == p.klantId) debiteuren.push_back(d.id);
    if (debiteuren.empty()) continue;
    // Runs from eleven months back to the current month, so the reminders come out in date order
    // per company.
    for (int terug = 11; terug >= 0; --terug) {
      const year_month maand = deze - months{terug};
      const auto eerste = Dag(maand / day{1});
      const int lengte = static_cast<int>(unsigned((maand / last).day()));
      // In the current month only the days up to today count, and the month's share shrinks by the
      // same fraction.
      const int dagen = terug == 0 ? static_cast<int>(unsigned(vandaag.day())) : lengte;
      const int seizoen = z.seizoen[unsigned(maand.month()) - 1];
      for (int f = 0; f < 3; ++f) {
        // With 40 reminders a month, season 110 and day 15 of a 30-day month: 40*110/100 = 44,
        // then 44*15/30 = 22.
        const int aantal = static_cast<int>(std::lround(p.herinneringen[f] * seizoen / 100.0 * dagen / lengte));
        for (int i = 0; i < aantal; ++i) {
          ++volgnummer;
          THerinnering h;
          h.klantId = p.klantId;
          // Walks the company's debtors in steps of 7, offset by phase and month, so the reminders
          // spread over all of them.
          h.debiteurId = debiteuren[(i * 7 + f * 3 + terug * 5) % debiteuren.size()];
          // Spreads the reminders evenly from the first of the month; the last offset
          // (aantal-1)*dagen/aantal stays below dagen, so no reminder falls after today, and the
          // loop never runs when aantal is 0.
          h.dag = eerste + (static_cast<int64_t>(i) * dagen) / aantal;
          h.fase = f;
          // GemiddeldBedrag scans every invoice, once for each reminder.
          h.bedragCent = GemiddeldBedrag(z, h.debiteurId) + f * 4000;  // later phases add costs
          // Because 37 and 100 share no factor, every 100 consecutive sequence numbers hit each
          // remainder once, so exactly pct of them count as paid.
          h.daarnaBetaald = (volgnummer * 37) % 100 < p.betaaldNaPct[f];
          char nummer[32];
          // The sequence number runs across all companies, so numbers stay unique; the 42nd
          // reminder becomes "H" + the year + "-00042".
          std::snprintf(nummer, sizeof nummer, "H%s-%05lld", MaandTekst(h.dag).substr(0, 4).c_str(),
                        static_cast<long long>(volgnummer));
          h.nummer = nummer;
          z.herinneringen.push_back(h);
        }
      }
    }
  }
}

// Thirty days of logins: staff every working day, company users on most working days and
// now and then in a weekend; blocked accounts never.
void MaakLogins(TZaken& z, const std::vector<TGebruiker>& gebruikers) {
  for (const auto& g : gebruikers) {
    if (g.geblokkeerd) continue;
    for (int64_t terug = 0; terug < 30; ++terug) {
      const TDag dag = z.vandaag - terug;
      // ISO encoding 6 and 7 are Saturday and Sunday.
      const bool weekend = weekday{sys_days{days{dag}}}.iso_encoding() >= 6;
      const int64_t k = g.id * 3 + terug * 5;
      // Staff (klantId 0) log in every weekday; company users log in on a weekday when (3*id +
      // 5*terug) % 7 < 4, and at a weekend when (id + terug) % 9 == 0.
      const bool ingelogd = g.klantId == 0 ? !weekend : (weekend ? (g.id + terug) % 9 == 0 : k % 7 < 4);
      if (ingelogd) z.logins.push_back({g.id, g.klantId, dag, 1 + (g.id + terug) % 3});
    }
  }
}

void MaakBekeken(TZaken& z) {
  for (const auto& d : z.dossiers) {
    const auto* deb = z.ZoekDebiteur(d.debiteurId);
    // Since 7 and 10 share no factor, 30 days cover every remainder three times, so each dossier
    // gets exactly 6 view days; the debtor was checked when the dossiers loaded, so deb is never
    // null here.
    for (int64_t terug = 0; terug < 30; ++terug)
      if ((d.id * 3 + terug * 7) % 10 < 2) z.bekeken.push_back({0, deb->klantId, z.vandaag - terug, 1});
  }
}

}  // namespace

// Takes the local calendar date, so near midnight it can differ from the UTC date of the same
// moment.
TDag Vandaag(int64_t unixTijd) {
  const std::time_t t = static_cast<std::time_t>(unixTijd);
  std::tm tm{};
  localtime_r(&t, &tm);
  return Dag(year{tm.tm_year + 1900} / month{unsigned(tm.tm_mon + 1)} / day{unsigned(tm.tm_mday)});
}

// Day 0 gives "1970-01-01".
std::string DatumTekst(TDag dag) {
  const auto ymd = Kalender(dag);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
  return buf;
}

// The "yyyy-mm" prefix sorts as text in time order, which BankBestanden relies on as a map key.
std::string MaandTekst(TDag dag) { return DatumTekst(dag).substr(0, 7); }

// Local time, unlike hulp::TijdTekst, which formats in UTC.
std::string LokaleTijdTekst(int64_t unixTijd) {
  const std::time_t t = static_cast<std::time_t>(unixTijd);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Order decides: fully paid wins, any partial payment counts as "deels betaald" even when overdue,
// and an unpaid invoice is "vervallen" only from the day after its due date.
std::string TFactuur::Status(TDag vandaag) const {
  if (OpenCent() <= 0) return "betaald";
  if (betaaldCent > 0) return "deels betaald";
  return vandaag > vervaldatum ? "vervallen" : "open";
}

TDebiteur* TZaken::ZoekDebiteur(int64_t id) {
  // Delegates to the const lookup so the search lives in one place.
  return const_cast<TDebiteur*>(std::as_const(*this).ZoekDebiteur(id));
}

const TDebiteur* TZaken::ZoekDebiteur(int64_t id) const {
  for (const auto& d : debiteuren)
    if (d.id == id) return &d;
  return nullptr;
}

// Returns 0 for an unknown debtor, which ZietKlant then grants only to platform staff.
int64_t TZaken::KlantVan(int64_t debiteurId) const {
  const auto* d = ZoekDebiteur(debiteurId);
  return d ? d->klantId : 0;
}

const TDossier* TZaken::DossierVan(int64_t debiteurId) const {
  for (const auto& d : dossiers)
    if (d.debiteurId == debiteurId) return &d;
  return nullptr;
}

// nullptr for a company without a statistics profile; BankBestanden then uses the code "KL".
const TBedrijfsProfiel* TZaken::Profiel(int64_t klantId) const {
  for (const auto& p : profielen)
    if (p.klantId == klantId) return &p;
  return nullptr;
}

int64_t TZaken::OpenCent(int64_t debiteurId) const {
  int64_t som = 0;
  for (const auto& f : facturen)
    if (f.debiteurId == debiteurId) som += f.OpenCent();
  return som;
}

int64_t TZaken::OpenFacturen(int64_t debiteurId) const {
  return std::count_if(facturen.begin(), facturen.end(),
                       [&](const TFactuur& f) { return f.debiteurId == debiteurId && f.OpenCent() > 0; });
}

TOuderdom TZaken::Ouderdom(int64_t debiteurId) const {
  TOuderdom o;
  for (const auto& f : facturen) {
    if (f.debiteurId != debiteurId || f.OpenCent() <= 0) continue;
    const auto over = vandaag - f.vervaldatum;
    // Days past due pick the bucket: up to 30, including invoices not yet due, go in d0_30; for
    // example 45 days overdue lands in d31_60 and 91 in d90_plus.
    auto& vak = over > 90 ? o.d90_plus : over > 60 ? o.d61_90 : over > 30 ? o.d31_60 : o.d0_30;
    vak += f.OpenCent();
    o.totaal += f.OpenCent();
  }
  return o;
}

void LaadZaken(const std::string& dataMap, TDemoStaat& s, TDag vandaag) {
  auto& z = s.zaken;
  z.vandaag = vandaag;
  // Debtors must load first, since dossiers and correspondence are checked against them.
  hulp::LeesDataBestand(dataMap, "debiteuren.json", [&](const Json& j) { LeesDebiteuren(j, z); });
  hulp::LeesDataBestand(dataMap, "dossiers.json", [&](const Json& j) { LeesDossiers(j, z); });
  hulp::LeesDataBestand(dataMap, "correspondentie.json", [&](const Json& j) { LeesCorrespondentie(j, z); });
  hulp::LeesDataBestand(dataMap, "import_bank.json", [&](const Json& j) { LeesImportEnBank(j, z); });
  hulp::LeesDataBestand(dataMap, "statistiek.json", [&](const Json& j) { LeesStatistiek(j, z); });
  // The three derivations run after all files are loaded, since they read debtors, dossiers,
  // profiles and the season.
  MaakHerinneringen(z);
  MaakLogins(z, s.gebruikers);
  MaakBekeken(z);
}

}  // namespace zv::demo
