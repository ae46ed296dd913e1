// The text catalogue: standard texts with a company's own texts. Everyone reads the
// catalogue of their own company (the client loads it after each login); platform staff
// name the company with "klant_id". Changing texts is for administrators.
#include "demo_staat.h"

#include "uTekstHulp.h"

#include <algorithm>

namespace zv::demo {

namespace {

using namespace hulp;

constexpr size_t kMaxTekst = 2000;

// The company whose texts a request concerns: "klant_id" when given (staff: any company,
// company users: only their own), else the user's own company (0 for staff: none).
int64_t TekstKlant(TDemoStaat& s, const TGebruiker& g, const Json& body) {
  if (!body.contains("klant_id") || body["klant_id"].is_null()) return g.klantId;
  const auto id = IdLid(body, "klant_id");
  if (!s.ZoekKlant(id)) throw EDemoFout("Onbekende klant: " + std::to_string(id));
  if (!ZietKlant(g, id)) throw EDemoFout("Geen toegang tot de teksten van een ander bedrijf.");
  return id;
}

std::string EigenTekst(const TDemoStaat& s, int64_t klantId, const std::string& sleutel) {
  for (const auto& e : s.eigenTeksten)
    if (klantId != 0 && e.klantId == klantId && e.sleutel == sleutel) return e.tekst;
  return {};
}

Json Catalogus(const TDemoStaat& s, int64_t klantId) {
  Json rijen = Json::array();
  for (const auto& t : s.teksten)
    rijen.push_back({{"groep", t.groep},
                     {"sleutel", t.sleutel},
                     {"standaard", t.standaard},
                     {"eigen", EigenTekst(s, klantId, t.sleutel)}});
  return Json{{"teksten", rijen}};
}

TAntwoord TekstenCatalogus(TDemoStaat& s, TVerzoek& v) {
  return Catalogus(s, TekstKlant(s, *v.gebruiker, v.body));
}

// A blank text removes the company's own text, so the standard applies again.
TAntwoord TekstSave(TDemoStaat& s, TVerzoek& v) {
  const auto& g = *v.gebruiker;
  if (!IsPlatformBeheer(g) && !IsBedrijfsBeheerder(g)) throw EDemoFout("Geen toegang: alleen voor beheerders.");
  const auto klantId = TekstKlant(s, g, v.body);
  if (klantId == 0) throw EDemoFout("Kies eerst een klantbedrijf.");
  const auto sleutel = TekstLid(v.body, "sleutel");
  const bool bekend = std::any_of(s.teksten.begin(), s.teksten.end(), [&](const auto& t) { return t.sleutel == sleutel; });
  if (!bekend) throw EDemoFout("Onbekende tekst: " + sleutel);
  const auto tekst = TekstLid(v.body, "tekst");
  if (tekst.size() > kMaxTekst) throw EDemoFout("De tekst is te lang (maximaal 2000 tekens).");
  std::erase_if(s.eigenTeksten, [&](const auto& e) { return e.klantId == klantId && e.sleutel == sleutel; });
  if (!zv::detail::Trim(tekst).empty()) s.eigenTeksten.push_back({klantId, sleutel, tekst});
  return Catalogus(s, klantId);
}

}  // namespace

void RegistreerTekstActies(TActieTabel& t) {
  t["teksten_catalogus"] = {TekstenCatalogus, true};
  t["tekst_save"] = {TekstSave, true};
}

}  // namespace zv::demo
