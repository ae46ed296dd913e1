// The AI assistant's service side. Each company chooses which sources may see its debtors'
// data: the platform AI ("anthropic"), a local model on the workstation ("ollama"), or
// both. The demo's platform AI is a fixed set of rules over the debtor's data, so its
// summary, advice and tone are the same for the same data.
#include "demo_cijfers.h"

#include <algorithm>

namespace zv::demo {

namespace {

using namespace hulp;

// System prompt handed to the local model together with the debtor data in AiGegevensDossier.
const char* const kSysteemTekst =
    "Je bent een assistent voor debiteurenbeheer van een Nederlands bedrijf. Je krijgt de gegevens van een debiteur "
    "als JSON. Vat de situatie samen, geef een concreet advies voor de volgende stap en de toon voor het contact. "
    "Je voert nooit zelf acties uit. Antwoord uitsluitend met JSON met de velden \"samenvatting\", \"advies\" en "
    "\"toon\", in het Nederlands.";

// Falls back to "anthropic" when the company has no profile, so without one only the platform AI
// is allowed.
std::string Bronnen(const TDemoStaat& s, int64_t klantId) {
  const auto* p = s.zaken.Profiel(klantId);
  return p ? p->aiBronnen : "anthropic";
}

// Staff may use both sources; for a debtor the choice of the debtor's company decides.
TAntwoord AiStatus(TDemoStaat& s, TVerzoek& v) {
  const auto& g = *v.gebruiker;
  // Platform staff always get "beide"; anyone else gets their own company's choice.
  // anthropic_beschikbaar is always true here.
  return Json{{"bronnen", IsPlatformBeheer(g) ? std::string("beide") : Bronnen(s, g.klantId)},
              {"anthropic_beschikbaar", true}};
}

// The debtor's company decides, not the caller's, so platform staff are also refused a source that
// the company does not allow. Access passes when the company's setting equals bron or is "beide";
// otherwise EDemoFout is thrown with the given refusal text.
const TDebiteur& DebiteurVoorBron(TDemoStaat& s, TVerzoek& v, const std::string& bron, const char* weigering) {
  const auto& d = ZichtbareDebiteur(s, *v.gebruiker, IdLid(v.body, "debiteur_id"));
  const auto bronnen = Bronnen(s, d.klantId);
  if (bronnen != bron && bronnen != "beide") throw EDemoFout(weigering);
  return d;
}

// Facts derived from the debtor's data. The pointers refer into s.zaken and stay valid only while
// those lists are unchanged.
struct TFeiten {
  const TDebiteur* debiteur = nullptr;
  const TDossier* dossier = nullptr;
  const TRegeling* regeling = nullptr;  // the active one, if any
  const TNotitie* laatsteNotitie = nullptr;
  // oudsteDagenOver starts at 0, so invoices that are not yet due never make it negative.
  int64_t openFacturen = 0, openCent = 0, oudsteDagenOver = 0;
};

TFeiten Feiten(const TDemoStaat& s, const TDebiteur& d) {
  const auto& z = s.zaken;
  TFeiten f;
  f.debiteur = &d;
  f.dossier = z.DossierVan(d.id);
  // If several arrangements are active, the last one in the list wins.
  for (const auto& r : z.regelingen)
    if (r.debiteurId == d.id && r.status == "actief") f.regeling = &r;
  // The latest note is chosen by comparing tijdstip with >, and on a tie the earlier note in the
  // list is kept.
  for (const auto& n : z.notities)
    if (n.debiteurId == d.id && (!f.laatsteNotitie || n.tijdstip > f.laatsteNotitie->tijdstip)) f.laatsteNotitie = &n;
  // Only invoices with a positive open amount count. Example: with vandaag at day 100 and open
  // invoices due on days 60 and 110, the differences are 40 and -10, so oudsteDagenOver becomes
  // 40.
  for (const auto& fac : z.facturen) {
    if (fac.debiteurId != d.id || fac.OpenCent() <= 0) continue;
    ++f.openFacturen;
    f.openCent += fac.OpenCent();
    f.oudsteDagenOver = std::max(f.oudsteDagenOver, z.vandaag - fac.vervaldatum);
  }
  return f;
}

// Unlike Feiten, this lists all of the debtor's invoices, paid ones included, and every note with
// only the first 10 characters of its timestamp.
Json GegevensMet(const TDemoStaat& s, const TDebiteur& d) {
  const auto& z = s.zaken;
  Json facturen = Json::array();
  for (const auto& f : z.facturen)
    if (f.debiteurId == d.id)
      facturen.push_back({{"factuurnummer", f.nummer},
                          {"factuurdatum", DatumTekst(f.datum)},
                          {"vervaldatum", DatumTekst(f.vervaldatum)},
                          {"bedrag", EuroTekst(f.bedragCent)},
                          {"openstaand", EuroTekst(f.OpenCent())},
                          {"status", f.Status(z.vandaag)}});
  const auto feiten = Feiten(s, d);
  Json notities = Json::array();
  for (const auto& n : z.notities)
    if (n.debiteurId == d.id) notities.push_back({{"datum", n.tijdstip.substr(0, 10)}, {"tekst", n.tekst}});
  Json gegevens = {{"vandaag", DatumTekst(z.vandaag)},
                   {"schuldeiser", s.KlantNaam(d.klantId)},
                   {"debiteur",
                    {{"naam", d.naam}, {"debiteurnummer", d.nummer}, {"plaats", d.plaats}, {"email", d.email},
                     {"tier", d.tier}, {"verzuim", d.verzuim}}},
                   {"openstaand_totaal", EuroTekst(feiten.openCent)},
                   {"facturen", facturen},
                   {"interne_notities", notities}};
  // The dossier and arrangement blocks are added only when Feiten found them, so the model sees no
  // empty objects.
  if (feiten.dossier)
    gegevens["dossier"] = {{"status", feiten.dossier->status},
                           {"stap", feiten.dossier->stap},
                           {"aantal_stappen", kAantalStappen},
                           {"gestart", DatumTekst(feiten.dossier->gestart)}};
  if (feiten.regeling)
    gegevens["betalingsregeling"] = {{"termijnen", feiten.regeling->termijnen},
                                     {"betaalde_termijnen", feiten.regeling->betaaldeTermijnen},
                                     {"termijnbedrag", EuroTekst(feiten.regeling->termijnCent)}};
  return gegevens;
}

TAntwoord AiGegevensDossier(TDemoStaat& s, TVerzoek& v) {
  const auto& d = DebiteurVoorBron(s, v, "ollama", "Dit klantbedrijf staat de lokale AI niet toe.");
  return Json{{"systeem", kSysteemTekst}, {"gegevens_met", GegevensMet(s, d)}};
}

// With no open invoices it returns early, so the dossier, arrangement and note are left out.
// Example: 2 open invoices, the oldest 40 days late, give "... heeft 2 openstaande facturen voor
// in totaal ...; de oudste is 40 dagen over de vervaldatum."
std::string Samenvatting(const TFeiten& f) {
  const auto& d = *f.debiteur;
  std::string tekst = d.naam + " (" + d.nummer + ", " + d.plaats + ") ";
  if (f.openFacturen == 0) return tekst + "heeft geen openstaande facturen.";
  tekst += "heeft " + std::to_string(f.openFacturen) + (f.openFacturen == 1 ? " openstaande factuur" : " openstaande facturen") +
           " voor in totaal " + EuroTekst(f.openCent) + "; ";
  tekst += f.oudsteDagenOver > 0 ? "de oudste is " + std::to_string(f.oudsteDagenOver) + " dagen over de vervaldatum."
                                 : "nog niets is vervallen.";
  if (f.dossier)
    tekst += f.dossier->status == "incasso" ? " Het dossier is overgedragen aan incasso."
                                            : " Herinneringsdossier: stap " + std::to_string(f.dossier->stap) + " van " +
                                                  std::to_string(kAantalStappen) + " (" + f.dossier->status + ").";
  if (f.regeling)
    tekst += " Er loopt een betalingsregeling (" + std::to_string(f.regeling->betaaldeTermijnen) + " van " +
             std::to_string(f.regeling->termijnen) + " termijnen betaald).";
  if (f.laatsteNotitie) tekst += " Laatste interne notitie: \"" + f.laatsteNotitie->tekst + "\"";
  return tekst;
}

// The first matching branch decides, in this order: nothing open, incasso, active arrangement,
// then the age bands. Example: 45 days late without a dossier or arrangement falls into the
// over-30 band and gets the second-reminder advice.
std::string Advies(const TFeiten& f) {
  std::string advies;
  if (f.openFacturen == 0) advies = "Geen actie nodig: er staat niets open.";
  else if (f.dossier && f.dossier->status == "incasso")
    advies = "Stem contact af met het incassobureau en stuur zelf geen herinneringen meer.";
  else if (f.regeling) advies = "Bewaak de termijnen van de regeling; herinner pas als een termijn uitblijft.";
  else if (f.oudsteDagenOver > 90)
    advies = "Bel de debiteur deze week en kondig overdracht aan incasso aan als er binnen 14 dagen niet is betaald.";
  else if (f.oudsteDagenOver > 30)
    advies = "Stuur de volgende herinnering volgens het proces en bel als er binnen 7 dagen geen reactie komt.";
  else if (f.oudsteDagenOver > 0) advies = "Wacht de eerste herinnering af; de achterstand is nog kort.";
  else advies = "Nog niets vervallen: geen actie nodig tot de vervaldatum.";
  // The risk and default additions are appended only when something is open.
  if (f.openFacturen > 0 && f.debiteur->tier == "C") advies += " Let op: verhoogd risico (tier C).";
  if (f.openFacturen > 0 && f.debiteur->verzuim == "ja")
    advies += " De debiteur is in verzuim; wettelijke rente en incassokosten mogen worden gerekend.";
  return advies;
}

// Urgency comes first, so tier A at 70 days is "dringend maar correct". Tier A at 45 days is past
// 30 and falls through to "zakelijk".
std::string Toon(const TFeiten& f) {
  if (f.oudsteDagenOver > 60 || f.debiteur->tier == "C") return "dringend maar correct";
  if (f.debiteur->tier == "A" && f.oudsteDagenOver <= 30) return "vriendelijk";
  return "zakelijk";
}

// The answer has the same three fields the system prompt asks the local model for, and the model
// name marks it as produced by these rules.
TAntwoord AiSamenvatting(TDemoStaat& s, TVerzoek& v) {
  const auto& d = DebiteurVoorBron(s, v, "anthropic", "Dit klantbedrijf staat de platform-AI niet toe.");
  const auto f = Feiten(s, d);
  return Json{{"resultaat",
               {{"met", {{"samenvatting", Samenvatting(f)}, {"advies", Advies(f)}, {"toon", Toon(f)}}},
                {"model", "demo-regels"}}}};
}

}  // namespace

void RegistreerAiActies(TActieTabel& t) {
  t["ai_status"] = {AiStatus, true};
  t["ai_gegevens_dossier"] = {AiGegevensDossier, true};
  t["ai_samenvatting"] = {AiSamenvatting, true};
}

}  // namespace zv::demo
