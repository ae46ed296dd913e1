// The results of the reminder process: figures per phase and per month, payments before a
// reminder, collection and payment arrangements, and the detail rows behind each figure.
// Figures and details are counted from the same lists, so a tile's count is always the
// number of its detail rows.
#include "demo_cijfers.h"

#include "uTekstHulp.h"

#include <algorithm>
#include <functional>
#include <map>

namespace zv::demo {

namespace {

using namespace hulp;

// Indexed by month number minus one; MaandDetails turns "03" into "maart".
const char* const kMaandNamen[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                   "juli",    "augustus", "september", "oktober", "november", "december"};

// Keeps the items whose debtor's customer the user may see and that `hoort` accepts. The pointers
// point into the state's vectors.
template <typename T, typename F>
std::vector<const T*> Zichtbaar(const TDemoStaat& s, const TGebruiker& g, const std::vector<T>& alle, F hoort) {
  std::vector<const T*> lijst;
  for (const auto& x : alle)
    if (ZietKlant(g, s.zaken.KlantVan(x.debiteurId)) && hoort(x)) lijst.push_back(&x);
  return lijst;
}

std::vector<const TFactuur*> BetaaldVoor(const TDemoStaat& s, const TGebruiker& g) {
  return Zichtbaar(s, g, s.zaken.facturen, BetaaldVoorHerinnering);
}

std::vector<const TDossier*> TerIncasso(const TDemoStaat& s, const TGebruiker& g) {
  return Zichtbaar(s, g, s.zaken.dossiers, [](const TDossier& d) { return d.status == "incasso"; });
}

std::vector<const TRegeling*> Regelingen(const TDemoStaat& s, const TGebruiker& g, const std::string& status) {
  return Zichtbaar(s, g, s.zaken.regelingen, [&](const TRegeling& r) { return r.status == status; });
}

}  // namespace

// The aantal, bedrag and betaald arrays are indexed by h->fase, so every reminder's fase must be
// 0, 1 or 2.
Json RapportageCijfers(const TDemoStaat& s, const TGebruiker& g) {
  const auto& z = s.zaken;
  Json perFase = Json::object(), betaaldNa = Json::object(), perMaand = Json::array();
  int64_t aantal[3] = {0, 0, 0}, bedrag[3] = {0, 0, 0}, betaald[3] = {0, 0, 0};
  std::map<std::string, int64_t> maanden;
  for (const auto* h : ZichtbareHerinneringen(s, g)) {
    ++aantal[h->fase];
    bedrag[h->fase] += h->bedragCent;
    betaald[h->fase] += h->daarnaBetaald;
    // Months are counted for every visible reminder, but only the last twelve months are returned.
    // Older months are counted and then dropped.
    ++maanden[MaandTekst(h->dag)];
  }
  for (int f = 0; f < 3; ++f) {
    perFase[kFaseSleutels[f]] = {{"aantal", aantal[f]}, {"bedrag_cent", bedrag[f]}};
    betaaldNa[kFaseSleutels[f]] = betaald[f];
  }
  // maanden[maand] inserts a zero for a month without reminders, so each of the twelve months
  // appears in the output.
  for (const auto& maand : LaatsteTwaalfMaanden(z.vandaag)) perMaand.push_back({{"maand", maand}, {"aantal", maanden[maand]}});

  int64_t voorBedrag = 0, incassoBedrag = 0, regelingBedrag = 0;
  const auto voor = BetaaldVoor(s, g);
  for (const auto* f : voor) voorBedrag += f->bedragCent;
  const auto incasso = TerIncasso(s, g);
  for (const auto* d : incasso) incassoBedrag += z.OpenCent(d->debiteurId);
  const auto actief = Regelingen(s, g, "actief");
  for (const auto* r : actief) regelingBedrag += r->OpenCent();
  // Every count is the size of the same list that the matching detail function turns into rows.
  return {{"herinneringen_per_fase", perFase},
          {"betaald_na_fase", betaaldNa},
          {"betaald_voor_herinneren", {{"aantal", voor.size()}, {"bedrag_cent", voorBedrag}}},
          {"ter_incasso", {{"aantal", incasso.size()}, {"bedrag_cent", incassoBedrag}}},
          {"betalingsregelingen",
           {{"actief", {{"aantal", actief.size()}, {"bedrag_cent", regelingBedrag}}},
            {"afgerond", {{"aantal", Regelingen(s, g, "afgerond").size()}}},
            {"vervallen", {{"aantal", Regelingen(s, g, "vervallen").size()}}}}},
          {"herinneringen_per_maand", perMaand}};
}

namespace {

TAntwoord Rapportage(TDemoStaat& s, TVerzoek& v) { return Json{{"rapport", RapportageCijfers(s, *v.gebruiker)}}; }

// Gives every detail request the same shape: a title, the column headers and rows of plain text.
Json Details(const std::string& titel, Json kolommen, Json rijen) {
  return Json{{"details", {{"titel", titel}, {"kolommen", std::move(kolommen)}, {"rijen", std::move(rijen)}}}};
}

std::string DebiteurNaam(const TDemoStaat& s, int64_t id) {
  const auto* d = s.zaken.ZoekDebiteur(id);
  // A missing debtor gives an empty name rather than an error.
  return d ? d->naam : "";
}

Json HerinneringDetails(const TDemoStaat& s, const TGebruiker& g, const std::string& titel,
                        const std::function<bool(const THerinnering&)>& hoort) {
  Json rijen = Json::array();
  for (const auto* h : ZichtbareHerinneringen(s, g))
    if (hoort(*h))
      rijen.push_back({DatumTekst(h->dag), h->nummer, DebiteurNaam(s, h->debiteurId), kFaseNamen[h->fase],
                       EuroTekst(h->bedragCent), h->daarnaBetaald ? "ja" : "nee"});
  // The title ends with the row count, for example " (4)".
  return Details(titel + " (" + std::to_string(rijen.size()) + ")",
                 {"Datum", "Herinnering", "Debiteur", "Fase", "Bedrag", "Daarna betaald"}, rijen);
}

Json MaandDetails(const TDemoStaat& s, const TGebruiker& g, const std::string& maand) {
  const auto maanden = LaatsteTwaalfMaanden(s.zaken.vandaag);
  // The month is checked against the last twelve months before substr and stoi read it, so only a
  // listed "jjjj-mm" value is parsed.
  if (std::find(maanden.begin(), maanden.end(), maand) == maanden.end())
    throw EDemoFout("Onbekende maand: " + maand + " (verwacht jjjj-mm uit de laatste twaalf maanden).");
  const auto naam = std::string(kMaandNamen[std::stoi(maand.substr(5, 2)) - 1]) + " " + maand.substr(0, 4);
  return HerinneringDetails(s, g, "Herinneringen verzonden in " + naam,
                            [&](const THerinnering& h) { return MaandTekst(h.dag) == maand; });
}

// The key must match one of kFaseSleutels. The filter then keeps the reminders of that phase
// index.
Json FaseDetails(const TDemoStaat& s, const TGebruiker& g, const std::string& sleutel) {
  for (int f = 0; f < 3; ++f)
    if (sleutel == kFaseSleutels[f])
      return HerinneringDetails(s, g, std::string(kFaseNamen[f]) + " - laatste 12 maanden",
                                [f](const THerinnering& h) { return h.fase == f; });
  throw EDemoFout("Onbekende fase: " + sleutel + " (eerste, tussen of laatste).");
}

// Dereferences betaaldOp, so it expects every invoice that BetaaldVoorHerinnering selects to have
// a payment date.
Json BetaaldVoorDetails(const TDemoStaat& s, const TGebruiker& g) {
  Json rijen = Json::array();
  for (const auto* f : BetaaldVoor(s, g))
    rijen.push_back({f->nummer, DebiteurNaam(s, f->debiteurId), DatumTekst(f->datum), DatumTekst(f->vervaldatum),
                     DatumTekst(*f->betaaldOp), EuroTekst(f->bedragCent)});
  return Details("Betaald voor herinnering", {"Factuur", "Debiteur", "Factuurdatum", "Vervaldatum", "Betaald op", "Bedrag"},
                 rijen);
}

Json IncassoDetails(const TDemoStaat& s, const TGebruiker& g) {
  Json rijen = Json::array();
  for (const auto* d : TerIncasso(s, g))
    rijen.push_back({std::to_string(d->id), DebiteurNaam(s, d->debiteurId),
                     DatumTekst(d->StapDatum(kAantalStappen + 1)), EuroTekst(s.zaken.OpenCent(d->debiteurId))});
  return Details("Dossiers ter incasso", {"Dossier", "Debiteur", "Overgedragen op", "Openstaand"}, rijen);
}

Json RegelingDetails(const TDemoStaat& s, const TGebruiker& g) {
  Json rijen = Json::array();
  for (const auto* r : Regelingen(s, g, "actief"))
    rijen.push_back({std::to_string(r->id), DebiteurNaam(s, r->debiteurId), DatumTekst(r->gestart),
                     std::to_string(r->termijnen) + " x " + EuroTekst(r->termijnCent),
                     std::to_string(r->betaaldeTermijnen) + " van " + std::to_string(r->termijnen),
                     EuroTekst(r->OpenCent())});
  return Details("Actieve betalingsregelingen", {"Regeling", "Debiteur", "Gestart", "Termijnen", "Betaald", "Openstaand"},
                 rijen);
}

// Only "maand" and "fase" use sleutel; the other kinds ignore it.
TAntwoord RapportageDetails(TDemoStaat& s, TVerzoek& v) {
  const auto& g = *v.gebruiker;
  const auto soort = TekstLid(v.body, "soort");
  const auto sleutel = zv::detail::Trim(TekstLid(v.body, "sleutel"));
  if (soort == "maand") return MaandDetails(s, g, sleutel);
  if (soort == "fase") return FaseDetails(s, g, sleutel);
  if (soort == "betaald_voor") return BetaaldVoorDetails(s, g);
  if (soort == "ter_incasso") return IncassoDetails(s, g);
  if (soort == "regeling") return RegelingDetails(s, g);
  throw EDemoFout("Onbekende soort: " + soort);
}

}  // namespace

// Both actions are registered with true, like the other actions that read v.gebruiker.
void RegistreerRapportageActies(TActieTabel& t) {
  t["rapportage"] = {Rapportage, true};
  t["rapportage_details"] = {RapportageDetails, true};
}

}  // namespace zv::demo
