/*
 * Computes the figures that several actions share: money text, the scope code used in file names,
 * the paid-before-reminder test, the visible reminders sorted by day, the labels of the last
 * twelve months and the outstanding rows sorted by total. Each visibility filter goes through
 * hulp::ZietKlant or hulp::ZichtbareDebiteuren for the given user.
 */
#include "demo_cijfers.h"

#include "uTekstHulp.h"

#include <algorithm>
#include <chrono>

namespace zv::demo {

std::string EuroTekst(int64_t cent) {
  // Negating as uint64_t keeps the most negative int64_t from overflowing; -123456 becomes 123456.
  const auto absoluut = cent < 0 ? -static_cast<uint64_t>(cent) : static_cast<uint64_t>(cent);
  std::string euros = std::to_string(absoluut / 100);
  // Inserts a dot every three digits from the right: "1234567" gets one at 4 ("1234.567"), then at
  // 1 ("1.234.567"); stopping at i > 0 keeps a dot off the front.
  for (int i = static_cast<int>(euros.size()) - 3; i > 0; i -= 3) euros.insert(static_cast<size_t>(i), ".");
  const auto centen = absoluut % 100;
  // The three bytes are the UTF-8 euro sign. Cents are padded to two digits, so 5 gives ",05" and
  // -123456 gives "-€ 1.234,56".
  return std::string(cent < 0 ? "-" : "") + "\xe2\x82\xac " + euros + "," + (centen < 10 ? "0" : "") +
         std::to_string(centen);
}

std::string ScopeCode(const TDemoStaat& s, const TGebruiker& g) {
  if (hulp::IsPlatformBeheer(g)) return "alle-klanten";
  const auto* p = s.zaken.Profiel(g.klantId);
  // A company without a profile falls back to "klant-" and its id.
  return p ? zv::detail::KleineLetters(p->code) : "klant-" + std::to_string(g.klantId);
}

bool BetaaldVoorHerinnering(const TFactuur& f) {
  // Nothing may be open, and there must be a payment date. An invoice without betaaldOp never
  // counts.
  return f.OpenCent() <= 0 && f.betaaldOp && *f.betaaldOp <= f.vervaldatum + 7;
}

std::vector<const THerinnering*> ZichtbareHerinneringen(const TDemoStaat& s, const TGebruiker& g) {
  std::vector<const THerinnering*> lijst;
  for (const auto& h : s.zaken.herinneringen)
    if (hulp::ZietKlant(g, h.klantId)) lijst.push_back(&h);
  // stable_sort keeps the stored order among reminders of the same day.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) { return a->dag < b->dag; });
  return lijst;
}

std::vector<std::string> LaatsteTwaalfMaanden(TDag vandaag) {
  using namespace std::chrono;
  const year_month_day nu{sys_days{days{vandaag}}};
  std::vector<std::string> maanden;
  for (int terug = 11; terug >= 0; --terug) {
    // year_month arithmetic rolls over the year, so month 3 minus 11 months is month 4 of the year
    // before.
    const year_month maand = year_month{nu.year(), nu.month()} - months{terug};
    // Formats day 1 of that month and keeps its first seven characters, the year and month.
    maanden.push_back(DatumTekst(sys_days{maand / day{1}}.time_since_epoch().count()).substr(0, 7));
  }
  return maanden;
}

Json OpenstaandRijen(const TDemoStaat& s, const TGebruiker& g) {
  std::vector<std::pair<const TDebiteur*, TOuderdom>> lijst;
  for (const auto* d : hulp::ZichtbareDebiteuren(s, g))
    if (const auto o = s.zaken.Ouderdom(d->id); o.totaal != 0) lijst.emplace_back(d, o);
  // Ties keep the order in which ZichtbareDebiteuren returned the debtors.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto& a, const auto& b) { return a.second.totaal > b.second.totaal; });
  Json rijen = Json::array();
  for (const auto& [d, o] : lijst)
    rijen.push_back({{"debiteur_id", d->id},
                     {"debiteurnummer", d->nummer},
                     {"naam", d->naam},
                     {"totaal_cent", o.totaal},
                     {"d0_30", o.d0_30},
                     {"d31_60", o.d31_60},
                     {"d61_90", o.d61_90},
                     {"d90_plus", o.d90_plus}});
  return rijen;
}

}  // namespace zv::demo
