// Import batches, bank files with their transactions and the outstanding amounts by age.
// The linked bank transactions are the payments of the invoices, so what the bank tab shows
// matches the paid amounts of the invoice list; each company gets one statement file a month.
#include "demo_cijfers.h"

#include <algorithm>
#include <map>

namespace zv::demo {

namespace {

using namespace hulp;

// Lists the import batches of every company the user may see, newest day first; stable_sort keeps
// the data file's order among batches of the same day.
TAntwoord ImportBatchesList(TDemoStaat& s, TVerzoek& v) {
  std::vector<const TImportBatch*> lijst;
  for (const auto& b : s.zaken.batches)
    if (ZietKlant(*v.gebruiker, b.klantId)) lijst.push_back(&b);
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) { return a->dag > b->dag; });
  Json rijen = Json::array();
  for (const auto* b : lijst)
    rijen.push_back({{"publieke_ref", b->publiekeRef},
                     {"klant_naam", s.KlantNaam(b->klantId)},
                     {"type", b->type},
                     {"status", b->status},
                     {"created_at", DatumTekst(b->dag)},
                     {"verwerkt", b->verwerkt},
                     {"bevestigd", b->bevestigd},
                     {"geweigerd", b->geweigerd},
                     {"duplicaten", b->duplicaten}});
  return Json{{"batches", rijen}};
}

// Builds a counter-account text from the debtor id alone, so the same debtor always shows the same
// one; for id 3: 3*7%90+10 = 31, kBanken[3], 3*7919 = 23757, giving "NL31" + kBanken[3] +
// "0000023757".
std::string Iban(int64_t debiteurId) {
  static const char* const kBanken[] = {"INGB", "RABO", "ABNA", "SNSB", "TRIO"};
  char buf[40];
  std::snprintf(buf, sizeof buf, "NL%02lld%s0%09lld", static_cast<long long>(debiteurId * 7 % 90 + 10),
                kBanken[debiteurId % 5], static_cast<long long>(debiteurId * 7919 % 1000000000));
  return buf;
}

// Every transaction the user may see, newest first: invoice payments, then the unlinked ones.
std::vector<TBankMutatie> Mutaties(const TDemoStaat& s, const TGebruiker& g) {
  std::vector<TBankMutatie> lijst;
  for (const auto& f : s.zaken.facturen) {
    const auto klant = s.zaken.KlantVan(f.debiteurId);
    // Only invoices with a payment day and a positive paid amount become a linked transaction,
    // dated on the payment day and carrying the paid amount.
    if (!f.betaaldOp || f.betaaldCent <= 0 || !ZietKlant(g, klant)) continue;
    const auto* d = s.zaken.ZoekDebiteur(f.debiteurId);
    lijst.push_back({klant, *f.betaaldOp, Iban(d->id), "Betaling factuur " + f.nummer + " " + d->naam, f.betaaldCent,
                     "gekoppeld"});
  }
  for (const auto& m : s.zaken.ongekoppeld)
    if (ZietKlant(g, m.klantId)) lijst.push_back(m);
  // Sorting by day after joining both lists interleaves linked and unlinked transactions;
  // stable_sort keeps invoices before unlinked ones on the same day.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto& a, const auto& b) { return a.datum > b.datum; });
  return lijst;
}

// Groups the visible transactions into one statement file per month and company code, counting
// them and remembering the latest day.
TAntwoord BankBestanden(TDemoStaat& s, TVerzoek& v) {
  struct TBestandInfo {
    int64_t aantal = 0;
    bool ongekoppeld = false;
    TDag laatste = 0;
  };
  std::map<std::pair<std::string, std::string>, TBestandInfo> bestanden;  // (month, company code)
  for (const auto& m : Mutaties(s, *v.gebruiker)) {
    const auto* p = s.zaken.Profiel(m.klantId);
    // A company without a profile falls back to the code "KL".
    auto& b = bestanden[{MaandTekst(m.datum), p ? p->code : "KL"}];
    ++b.aantal;
    // A single transaction whose status is not "gekoppeld" marks the whole file as partly linked.
    b.ongekoppeld = b.ongekoppeld || m.status != "gekoppeld";
    b.laatste = std::max(b.laatste, m.datum);
  }
  Json rijen = Json::array();
  // Reverse map order puts the newest "yyyy-mm" first; within a month, company codes come in
  // descending order.
  for (auto it = bestanden.rbegin(); it != bestanden.rend(); ++it) {
    const auto& [sleutel, b] = *it;
    rijen.push_back({{"bestandsnaam", "camt053-" + sleutel.second + "-" + sleutel.first + ".xml"},
                     {"created_at", DatumTekst(std::min(b.laatste + 1, s.zaken.vandaag)) + " 07:15:00"},
                     {"aantal_transacties", b.aantal},
                     {"status", b.ongekoppeld ? "deels gekoppeld" : "verwerkt"}});
  }
  return Json{{"bestanden", rijen}};
}

TAntwoord BankTransacties(TDemoStaat& s, TVerzoek& v) {
  Json rijen = Json::array();
  for (const auto& m : Mutaties(s, *v.gebruiker))
    rijen.push_back({{"datum", DatumTekst(m.datum)},
                     {"tegenrekening", m.tegenrekening},
                     {"omschrijving", m.omschrijving},
                     {"bedrag_cent", m.bedragCent},
                     {"status", m.status}});
  return Json{{"transacties", rijen}};
}

TAntwoord RapportOpenstaand(TDemoStaat& s, TVerzoek& v) { return Json{{"rapport", OpenstaandRijen(s, *v.gebruiker)}}; }

}  // namespace

// All four actions are marked sessieNodig, and each dereferences v.gebruiker without a check.
void RegistreerRapportActies(TActieTabel& t) {
  t["import_batches_list"] = {ImportBatchesList, true};
  t["bank_bestanden"] = {BankBestanden, true};
  t["bank_transacties"] = {BankTransacties, true};
  t["rapport_openstaand"] = {RapportOpenstaand, true};
}

}  // namespace zv::demo
