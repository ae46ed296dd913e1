// Reminder dossiers with their timelines, the reminder letter of a timeline action as PDF,
// and the correspondence with debtors. A dossier's timeline follows from its start and its
// step: one reminder every fourteen days, then the hand-over to collection.
#include "demo_bestanden.h"
#include "demo_cijfers.h"
#include "demo_staat.h"

#include <algorithm>

namespace zv::demo {

namespace {

using namespace hulp;

// Indexed by step minus one, for the reminder steps only. The hand-over step has no entry here;
// Actie returns before it would index this array for that step.
const char* const kStapTypen[] = {"eerste_herinnering", "tussenherinnering", "laatste_herinnering"};
// The step after the last reminder is the hand-over to collection. A dossier only reaches it
// through status "incasso" (see LaatsteStap).
constexpr int kOverdrachtStap = kAantalStappen + 1;
constexpr int64_t kActiesPerDossier = 10;  // a timeline action's id is dossier id * 10 + step

// Needs stap >= 1, because the phase name is taken from kFaseNamen[stap - 1]. A dossier at step 2
// reads "2 van " plus kAantalStappen, followed by the phase name in brackets. A dossier in
// "incasso" gets the fixed text instead.
std::string StapTekst(const TDossier& d) {
  if (d.status == "incasso") return "overgedragen aan incasso";
  return std::to_string(d.stap) + " van " + std::to_string(kAantalStappen) + " (" +
         std::string(kFaseNamen[d.stap - 1]) + ")";
}

// The number of timeline actions a dossier shows. For a running dossier this is its current step.
// A handed-over dossier gets one extra action, so the hand-over appears as its last entry.
int LaatsteStap(const TDossier& d) { return d.status == "incasso" ? kOverdrachtStap : d.stap; }

// One row of a dossier's timeline. Nothing is stored: every request rebuilds the row from the
// dossier, its debtor and the current state.
struct TActie {
  int64_t id = 0;
  int stap = 0;
  std::string type, nummer, verzonden, aan, onderwerp;
  int64_t totaalCent = 0;
};

// Derives action `stap` of a dossier. totaalCent is the debtor's open amount at the time of the
// request, so every action of one debtor shows the same total.
TActie Actie(const TDemoStaat& s, const TDossier& d, const TDebiteur& deb, int stap) {
  TActie a;
  // Dossier 7, step 2 gives id 72. ActiePdf splits it back into 72 / 10 = 7 and 72 % 10 = 2.
  a.id = d.id * kActiesPerDossier + stap;
  a.stap = stap;
  a.totaalCent = s.zaken.OpenCent(deb.id);
  const auto afzender = s.KlantNaam(deb.klantId);
  // The hand-over gets no reminder number. It is dated at 10:00 on its step date and sent to the
  // fixed collection address. It returns early, because kStapTypen has no entry for this step.
  if (stap == kOverdrachtStap) {
    a.type = "incasso_overdracht";
    a.verzonden = DatumTekst(d.StapDatum(stap)) + " 10:00:00";
    a.aan = "dossiers@incassobureau-noord.example";
    a.onderwerp = "Overdracht aan incassobureau - " + deb.naam;
    return a;
  }
  a.type = kStapTypen[stap - 1];
  // The reminder number is "H", the first four characters of the step date, a dash and the action
  // id. For id 72 it ends in "-72".
  a.nummer = "H" + DatumTekst(d.StapDatum(stap)).substr(0, 4) + "-" + std::to_string(a.id);
  // The minute equals the step, so step 2 is sent at 09:02:00. This stays two digits only while
  // the step is a single digit.
  a.verzonden = DatumTekst(d.StapDatum(stap)) + " 09:0" + std::to_string(stap) + ":00";
  a.aan = deb.email;
  a.onderwerp = std::string(kFaseNamen[stap - 1]) + " openstaande facturen - " + afzender;
  return a;
}

// Returns the dossier only if its debtor belongs to a customer the user may see. A dossier that
// exists but is out of sight throws the same error as an unknown id.
const TDossier& ZichtbaarDossier(const TDemoStaat& s, const TGebruiker& g, int64_t id) {
  for (const auto& d : s.zaken.dossiers) {
    if (d.id != id) continue;
    for (const auto& deb : s.zaken.debiteuren)
      if (deb.id == d.debiteurId && ZietKlant(g, deb.klantId)) return d;
  }
  throw EDemoFout("Onbekend dossier.");
}

// Expects every dossier's debtor to be present in the debtor list.
const TDebiteur& DebiteurVan(TDemoStaat& s, const TDossier& d) { return *s.zaken.ZoekDebiteur(d.debiteurId); }

// Lists every dossier whose debtor the user may see. volgende_actie_op is the date of the next
// step for an "actief" dossier, and an empty string for any other status.
TAntwoord DossiersList(TDemoStaat& s, TVerzoek& v) {
  Json rijen = Json::array();
  for (const auto& d : s.zaken.dossiers) {
    const auto& deb = DebiteurVan(s, d);
    if (!ZietKlant(*v.gebruiker, deb.klantId)) continue;
    rijen.push_back({{"id", d.id},
                     {"debiteur_id", deb.id},
                     {"debiteur_naam", deb.naam},
                     {"status", d.status},
                     {"huidige_stap", StapTekst(d)},
                     {"volgende_actie_op", d.status == "actief" ? DatumTekst(d.StapDatum(d.stap + 1)) : ""},
                     {"openstaand_cent", s.zaken.OpenCent(deb.id)}});
  }
  return Json{{"dossiers", rijen}};
}

// Looking at a timeline counts as viewing the dossier (the dashboard shows these).
TAntwoord DossierActies(TDemoStaat& s, TVerzoek& v) {
  // Visibility is checked before anything is built, so a dossier the user may not see yields only
  // the error.
  const auto& d = ZichtbaarDossier(s, *v.gebruiker, IdLid(v.body, "dossier_id"));
  const auto& deb = DebiteurVan(s, d);
  Json rijen = Json::array();
  // Runs from 1 to LaatsteStap inclusive. A handed-over dossier therefore lists all its reminders
  // and then the hand-over.
  for (int stap = 1; stap <= LaatsteStap(d); ++stap) {
    const auto a = Actie(s, d, deb, stap);
    rijen.push_back({{"id", a.id},
                     {"stap_nr", a.stap},
                     {"type", a.type},
                     {"herinneringsnummer", a.nummer},
                     {"verzonden_op", a.verzonden},
                     {"email_naar", a.aan},
                     {"onderwerp", a.onderwerp},
                     {"totaal_cent", a.totaalCent}});
  }
  // Adds one view entry, dated today, on every call. Opening the same timeline twice records two
  // views.
  s.zaken.bekeken.push_back({v.gebruiker->id, deb.klantId, s.zaken.vandaag, 1});
  return Json{{"acties", rijen}};
}

// The letter opens with an address block. Its date is the first ten characters of `verzonden`, the
// date part. The Kenmerk is the reminder number, which stays empty for a hand-over.
std::vector<std::string> Briefregels(const TDemoStaat& s, const TDebiteur& deb, const TActie& a) {
  std::vector<std::string> regels = {deb.naam, deb.straat, deb.postcode + "  " + deb.plaats, "",
                                     "Datum: " + a.verzonden.substr(0, 10), "Kenmerk: " + a.nummer, "", "Geachte heer, mevrouw,", ""};
  if (a.type == "incasso_overdracht") {
    regels.push_back("Ondanks onze herinneringen staan de volgende facturen nog open. Wij hebben uw dossier");
    regels.push_back("daarom overgedragen aan ons incassobureau, dat contact met u opneemt.");
  } else {
    regels.push_back("Volgens onze administratie staan de volgende facturen nog open. Wij verzoeken u het");
    regels.push_back("openstaande bedrag binnen 14 dagen over te maken onder vermelding van het factuurnummer.");
  }
  regels.push_back("");
  // Lists the debtor's invoices that are open at the time of the request, not at the time the
  // letter was sent.
  for (const auto& f : s.zaken.facturen)
    if (f.debiteurId == deb.id && f.OpenCent() > 0)
      regels.push_back("  " + f.nummer + "   vervaldatum " + DatumTekst(f.vervaldatum) + "   " + EuroTekst(f.OpenCent()));
  regels.push_back("");
  regels.push_back("Totaal openstaand: " + EuroTekst(a.totaalCent));
  regels.push_back("");
  regels.push_back("Met vriendelijke groet,");
  regels.push_back(s.KlantNaam(deb.klantId));
  return regels;
}

TAntwoord ActiePdf(TDemoStaat& s, TVerzoek& v) {
  // Decodes the action id built in Actie. For 72 this gives dossier 7 and step 2.
  const auto id = IdLid(v.body, "id");
  const auto& d = ZichtbaarDossier(s, *v.gebruiker, id / kActiesPerDossier);
  const int stap = static_cast<int>(id % kActiesPerDossier);
  // A step of 0, or one beyond the dossier's timeline, is refused with the same message as an
  // unknown dossier.
  if (stap < 1 || stap > LaatsteStap(d)) throw EDemoFout("Onbekend dossier.");
  const auto& deb = DebiteurVan(s, d);
  const auto a = Actie(s, d, deb, stap);
  const auto titel = stap == kOverdrachtStap ? std::string("Overdracht aan incassobureau") : kFaseNamen[stap - 1];
  // The hand-over file is named after the dossier id, because a hand-over has no reminder number.
  // A reminder file is named after its reminder number.
  const auto naam = stap == kOverdrachtStap ? "overdracht-dossier-" + std::to_string(d.id) + ".pdf"
                                            : "herinnering-" + a.nummer + ".pdf";
  return TBestand{bestand::Pdf(titel, Briefregels(s, deb, a)), naam, "application/pdf"};
}

// Newest message first; "ongekoppeld" keeps only messages not yet linked to a debtor.
TAntwoord CorrespondentieList(TDemoStaat& s, TVerzoek& v) {
  // When "ongekoppeld" is set, only messages with debiteurId 0, meaning not linked to a debtor,
  // are kept.
  const bool alleenOngekoppeld = BoolLid(v.body, "ongekoppeld");
  std::vector<const TBericht*> lijst;
  for (const auto& b : s.zaken.berichten)
    if (ZietKlant(*v.gebruiker, b.klantId) && (!alleenOngekoppeld || b.debiteurId == 0)) lijst.push_back(&b);
  // Sorts by tijdstip in descending order. stable_sort keeps the stored order for messages with
  // equal timestamps.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) { return a->tijdstip > b->tijdstip; });
  Json rijen = Json::array();
  for (const auto* b : lijst) {
    // A debiteurId of 0 means not linked, so there is no lookup. debiteur_naam then stays empty.
    const auto* deb = b->debiteurId ? s.zaken.ZoekDebiteur(b->debiteurId) : nullptr;
    Json rij = {{"id", b->id},
                {"richting", b->richting},
                {"created_at", b->tijdstip},
                {"debiteur_naam", deb ? deb->naam : ""},
                {"van_email", b->van},
                {"naar_email", b->naar},
                {"onderwerp", b->onderwerp},
                {"body", b->body}};
    if (deb) rij["debiteur_id"] = deb->id;  // absent, not null, for a message not linked yet
    rijen.push_back(std::move(rij));
  }
  return Json{{"berichten", rijen}};
}

}  // namespace

// All four actions are registered with true, as are the other actions whose handlers use
// v.gebruiker. login, login_mfa, wachtwoord_vergeten and ping are registered with false.
void RegistreerInzageActies(TActieTabel& t) {
  t["dossiers_list"] = {DossiersList, true};
  t["dossier_acties"] = {DossierActies, true};
  t["actie_pdf"] = {ActiePdf, true};
  t["correspondentie_list"] = {CorrespondentieList, true};
}

}  // namespace zv::demo
