// Debtors with their search, invoices, the work queue of active dossiers and the internal
// notes per debtor. Every user sees the debtors of the companies they may see; notes are
// added and deleted in memory.
#include "demo_staat.h"

#include "uTekstHulp.h"

#include <algorithm>

namespace zv::demo {

namespace {

using namespace hulp;

// Both limits are checked on the trimmed text and counted with size(), in bytes, so a multi-byte
// UTF-8 character uses more than one.
constexpr size_t kMaxZoekTekst = 200;
constexpr size_t kMaxNotitie = 4000;

// Only tekst is lowered here; klein must already be in lower case.
bool Bevat(const std::string& tekst, const std::string& klein) {
  return zv::detail::KleineLetters(tekst).find(klein) != std::string::npos;
}

// An empty search text matches every debtor.
bool PastBijZoektekst(const TDebiteur& d, const std::string& klein) {
  return klein.empty() || Bevat(d.naam, klein) || Bevat(d.nummer, klein) || Bevat(d.plaats, klein) ||
         Bevat(d.email, klein);
}

// "q" matches name, debtor number, town or e-mail address, without regard to case.
TAntwoord DebiteurenList(TDemoStaat& s, TVerzoek& v) {
  // Trimming comes before the length check, so surrounding whitespace does not count toward the
  // 200.
  const auto q = zv::detail::Trim(TekstLid(v.body, "q"));
  if (q.size() > kMaxZoekTekst) throw EDemoFout("De zoektekst is te lang (maximaal 200 tekens).");
  const auto klein = zv::detail::KleineLetters(q);
  Json rijen = Json::array();
  // Rows keep the order of ZichtbareDebiteuren; only debtors that match the search text are
  // included.
  for (const auto* d : ZichtbareDebiteuren(s, *v.gebruiker)) {
    if (!PastBijZoektekst(*d, klein)) continue;
    rijen.push_back({{"id", d->id},
                     {"debiteurnummer", d->nummer},
                     {"naam", d->naam},
                     {"plaats", d->plaats},
                     {"email", d->email},
                     {"klant_naam", s.KlantNaam(d->klantId)},
                     {"open_facturen", s.zaken.OpenFacturen(d->id)},
                     {"openstaand_cent", s.zaken.OpenCent(d->id)}});
  }
  return Json{{"debiteuren", rijen}};
}

// Newest invoice first.
TAntwoord FacturenList(TDemoStaat& s, TVerzoek& v) {
  const auto& z = s.zaken;
  std::vector<const TFactuur*> lijst;
  for (const auto& f : z.facturen) {
    // An invoice is visible when the company of its debtor is visible to the user.
    const auto* d = s.zaken.ZoekDebiteur(f.debiteurId);
    if (ZietKlant(*v.gebruiker, d->klantId)) lijst.push_back(&f);
  }
  // Sorted on the invoice date, newest first; invoices with the same date keep their stored order.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) { return a->datum > b->datum; });
  Json rijen = Json::array();
  for (const auto* f : lijst)
    rijen.push_back({{"factuurnummer", f->nummer},
                     {"debiteur_id", f->debiteurId},
                     {"debiteur_naam", s.zaken.ZoekDebiteur(f->debiteurId)->naam},
                     {"factuurdatum", DatumTekst(f->datum)},
                     {"vervaldatum", DatumTekst(f->vervaldatum)},
                     {"bedrag_cent", f->bedragCent},
                     {"openstaand_cent", f->OpenCent()},
                     {"status", f->Status(z.vandaag)}});
  return Json{{"facturen", rijen}};
}

// Active dossiers, the one whose next action is due first on top.
TAntwoord ActiesWerkvoorraad(TDemoStaat& s, TVerzoek& v) {
  auto& z = s.zaken;
  std::vector<const TDossier*> lijst;
  // Only dossiers with status "actief" whose debtor belongs to a visible company enter the queue.
  for (const auto& d : z.dossiers)
    if (d.status == "actief" && ZietKlant(*v.gebruiker, z.ZoekDebiteur(d.debiteurId)->klantId)) lijst.push_back(&d);
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) {
    // Sorts on the date of the next step (stap + 1), earliest first; ties keep the stored order.
    return a->StapDatum(a->stap + 1) < b->StapDatum(b->stap + 1);
  });
  Json rijen = Json::array();
  for (const auto* d : lijst) {
    // oudste starts at today. A dossier with no open overdue invoice therefore reports today as
    // its oldest due date and 0 invoices.
    TDag oudste = z.vandaag;
    int64_t facturen = 0;
    for (const auto& f : z.facturen)
      if (f.debiteurId == d->debiteurId && f.OpenCent() > 0 && f.vervaldatum < z.vandaag)
        oudste = std::min(oudste, f.vervaldatum), ++facturen;
    rijen.push_back({{"dossier_id", d->id},
                     {"debiteur_id", d->debiteurId},
                     {"debiteur_naam", z.ZoekDebiteur(d->debiteurId)->naam},
                     {"aantal_facturen", facturen},
                     {"openstaand_cent", z.OpenCent(d->debiteurId)},
                     {"oudste_vervaldatum", DatumTekst(oudste)},
                     {"volgende_actie_op", DatumTekst(d->StapDatum(d->stap + 1))},
                     {"volgende_stap", std::min(d->stap + 1, kAantalStappen)},
                     {"aantal_stappen", kAantalStappen},
                     {"voorbij_laatste", d->VoorbijLaatste()}});
  }
  return Json{{"werkvoorraad", rijen}};
}

Json NotitieRij(const TNotitie& n) {
  return {{"id", n.id}, {"created_at", n.tijdstip}, {"door", n.door}, {"tekst", n.tekst}};
}

// Newest note first.
TAntwoord NotitieLijst(TDemoStaat& s, TVerzoek& v) {
  // The debtor is resolved through ZichtbareDebiteur for this user before any note is collected.
  const auto& d = ZichtbareDebiteur(s, *v.gebruiker, IdLid(v.body, "debiteur_id"));
  std::vector<const TNotitie*> lijst;
  for (const auto& n : s.zaken.notities)
    if (n.debiteurId == d.id) lijst.push_back(&n);
  // Sorted on the tijdstip text, highest first; notes with equal text keep their insertion order.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) { return a->tijdstip > b->tijdstip; });
  Json rijen = Json::array();
  for (const auto* n : lijst) rijen.push_back(NotitieRij(*n));
  return Json{{"notities", rijen}};
}

TAntwoord NotitieToevoegen(TDemoStaat& s, TVerzoek& v) {
  const auto& d = ZichtbareDebiteur(s, *v.gebruiker, IdLid(v.body, "debiteur_id"));
  const auto tekst = zv::detail::Trim(TekstLid(v.body, "tekst"));
  if (tekst.empty()) throw EDemoFout("De notitie is leeg.");
  if (tekst.size() > kMaxNotitie) throw EDemoFout("De notitie is te lang (maximaal 4000 tekens).");
  // The id comes from VolgendNotitieId, the time from the request's clock through LokaleTijdTekst,
  // and the author is the logged-in username.
  TNotitie n{s.zaken.VolgendNotitieId(), d.id, LokaleTijdTekst(v.nu), v.gebruiker->username, tekst};
  s.zaken.notities.push_back(n);
  // Returns the stored note in the same shape that NotitieLijst uses.
  return Json{{"notitie", NotitieRij(n)}};
}

TAntwoord NotitieVerwijderen(TDemoStaat& s, TVerzoek& v) {
  const auto id = IdLid(v.body, "id");
  auto& notities = s.zaken.notities;
  const auto it = std::find_if(notities.begin(), notities.end(), [&](const TNotitie& n) { return n.id == id; });
  const auto* d = it == notities.end() ? nullptr : s.zaken.ZoekDebiteur(it->debiteurId);
  // An unknown id and a note of a debtor the user may not see give the same message, so the reply
  // does not show whether the note exists.
  if (!d || !ZietKlant(*v.gebruiker, d->klantId)) throw EDemoFout("Onbekende notitie.");
  // The note is removed only from the in-memory list, and only after the visibility check.
  notities.erase(it);
  return Json{{"id", id}};
}

}  // namespace

// All six actions require a logged-in session.
void RegistreerDebiteurActies(TActieTabel& t) {
  t["debiteuren_list"] = {DebiteurenList, true};
  t["facturen_list"] = {FacturenList, true};
  t["acties_werkvoorraad"] = {ActiesWerkvoorraad, true};
  t["notitie_lijst"] = {NotitieLijst, true};
  t["notitie_toevoegen"] = {NotitieToevoegen, true};
  t["notitie_verwijderen"] = {NotitieVerwijderen, true};
}

}  // namespace zv::demo
