// Administration actions: companies, users' company roles, workstations and settings.
// Platform staff see everything; a company administrator sees and changes only their own
// company; the rules follow who may see which administration tab in the client.
#include "demo_staat.h"

#include "uTekstHulp.h"

namespace zv::demo {

namespace {

using namespace hulp;

// The only company fields KlantSave copies from the request body.
const char* const kKlantVelden[] = {"naam", "handelsnaam", "kvk", "straat", "postcode", "plaats", "email"};
// The company roles GebruikerRolSave accepts; anything else is refused.
const std::set<std::string> kBedrijfsRollen = {"gebruiker", "beheerder"};

// Passes platform staff and company administrators.
void EisBeheer(const TGebruiker& g) {
  if (!IsPlatformBeheer(g) && !IsBedrijfsBeheerder(g)) throw EDemoFout("Geen toegang: alleen voor beheerders.");
}

// Passes users whose rol is "beheerder" and company administrators; the same rol test also decides
// which workstations they see.
void EisWerkplekBeheer(const TGebruiker& g) {
  if (g.rol != "beheerder" && !IsBedrijfsBeheerder(g)) throw EDemoFout("Geen toegang tot de werkplekken.");
}

// Only rol "beheerder" may read or change platform settings.
void EisPlatformBeheerder(const TGebruiker& g) {
  if (g.rol != "beheerder") throw EDemoFout("Geen toegang tot de platforminstellingen.");
}

// A company whose entry lacks an id is checked as id 0.
TAntwoord KlantenList(TDemoStaat& s, TVerzoek& v) {
  Json rijen = Json::array();
  for (const auto& k : s.klanten)
    if (ZietKlant(*v.gebruiker, k.value("id", int64_t{0}))) rijen.push_back(k);
  return Json{{"klanten", rijen}};
}

// An unknown company and another company's company give the same error. The name is checked only
// when it is sent, and a name of only whitespace is refused. Fields absent from the body keep
// their value.
TAntwoord KlantSave(TDemoStaat& s, TVerzoek& v) {
  EisBeheer(*v.gebruiker);
  const auto id = IdLid(v.body, "id");
  auto* klant = s.ZoekKlant(id);
  if (!klant || !ZietKlant(*v.gebruiker, id)) throw EDemoFout("Onbekende klant: " + std::to_string(id));
  if (v.body.contains("naam") && zv::detail::Trim(TekstLid(v.body, "naam")).empty())
    throw EDemoFout("De naam van de klant is verplicht.");
  for (const char* veld : kKlantVelden)
    if (v.body.contains(veld)) (*klant)[veld] = TekstLid(v.body, veld);
  return Json{{"id", id}};
}

// Only whether MFA is set up is reported; the code itself is not sent.
Json GebruikerRij(const TDemoStaat& s, const TGebruiker& g) {
  return {{"id", g.id},
          {"username", g.username},
          {"email", g.email},
          {"klant_naam", s.KlantNaam(g.klantId)},
          {"klant_rol", g.klantRol},
          {"mfa_aan", !g.mfaCode.empty()},
          {"geblokkeerd", g.geblokkeerd}};
}

// A company user without administration rights sees only their own account.
TAntwoord GebruikersList(TDemoStaat& s, TVerzoek& v) {
  const auto& ik = *v.gebruiker;
  Json rijen = Json::array();
  for (const auto& g : s.gebruikers) {
    // Platform staff see all users, a company administrator sees their own company's users, and
    // everyone sees their own account.
    const bool zichtbaar = IsPlatformBeheer(ik) || (IsBedrijfsBeheerder(ik) && g.klantId == ik.klantId) || g.id == ik.id;
    if (zichtbaar) rijen.push_back(GebruikerRij(s, g));
  }
  return Json{{"gebruikers", rijen}};
}

// The checks run in order: administrator, target exists and is in the caller's company unless the
// caller is platform staff, target is a company user, target is not the caller, and the role is
// known. Only then is the role written.
TAntwoord GebruikerRolSave(TDemoStaat& s, TVerzoek& v) {
  const auto& ik = *v.gebruiker;
  EisBeheer(ik);
  auto* doel = s.ZoekGebruiker(IdLid(v.body, "id"));
  if (!doel || (!IsPlatformBeheer(ik) && doel->klantId != ik.klantId)) throw EDemoFout("Onbekende gebruiker.");
  if (doel->rol != "klant") throw EDemoFout("Alleen gebruikers van een klantbedrijf hebben een bedrijfsrol.");
  if (doel->id == ik.id) throw EDemoFout("U kunt uw eigen bedrijfsrol niet wijzigen.");
  const auto rol = TekstLid(v.body, "klant_rol");
  if (!kBedrijfsRollen.count(rol)) throw EDemoFout("Onbekende bedrijfsrol: " + rol);
  doel->klantRol = rol;
  return Json{{"id", doel->id}, {"klant_rol", rol}};
}

Json WerkplekRijen(const TDemoStaat& s, const TGebruiker& ik) {
  Json rijen = Json::array();
  for (const auto& w : s.werkplekken) {
    // Users whose rol is not "beheerder" see only their own company's workstations.
    if (ik.rol != "beheerder" && w.klantId != ik.klantId) continue;
    rijen.push_back({{"id", w.id},
                     {"naam", w.naam},
                     {"klant_naam", s.KlantNaam(w.klantId)},
                     {"gebruiker", w.gebruiker},
                     {"status", w.status},
                     {"laatst_gebruikt", w.laatstGebruikt},
                     {"laatst_ip", w.laatstIp},
                     {"client_id", w.clientId}});
  }
  return rijen;
}

TAntwoord WerkplekkenList(TDemoStaat& s, TVerzoek& v) {
  EisWerkplekBeheer(*v.gebruiker);
  return Json{{"werkplekken", WerkplekRijen(s, *v.gebruiker)}};
}

// An unknown workstation and another company's workstation give the same error.
TWerkplek& BeheerdeWerkplek(TDemoStaat& s, TVerzoek& v) {
  EisWerkplekBeheer(*v.gebruiker);
  auto* w = s.ZoekWerkplekOpId(IdLid(v.body, "id"));
  if (!w || (v.gebruiker->rol != "beheerder" && w->klantId != v.gebruiker->klantId))
    throw EDemoFout("Onbekende werkplek.");
  return *w;
}

// A waiting or already active workstation becomes active; a withdrawn one must register again
// first. The refreshed list is returned.
TAntwoord WerkplekKeur(TDemoStaat& s, TVerzoek& v) {
  auto& w = BeheerdeWerkplek(s, v);
  if (w.status == "ingetrokken")
    throw EDemoFout("Deze werkplek is ingetrokken; hij moet zich eerst opnieuw registreren.");
  w.status = "actief";
  return Json{{"werkplekken", WerkplekRijen(s, *v.gebruiker)}};
}

// Withdrawal also ends the sessions bound to the workstation at once.
TAntwoord WerkplekIntrek(TDemoStaat& s, TVerzoek& v) {
  auto& w = BeheerdeWerkplek(s, v);
  w.status = "ingetrokken";
  // Removes every session whose gebondenAan equals the workstation's client id.
  std::erase_if(s.sessies, [&](const auto& paar) { return paar.second.gebondenAan == w.clientId; });
  return Json{{"werkplekken", WerkplekRijen(s, *v.gebruiker)}};
}

TAntwoord InstellingenGet(TDemoStaat& s, TVerzoek& v) {
  EisPlatformBeheerder(*v.gebruiker);
  return Json{{"instellingen", s.instellingen}};
}

// Only known settings are changed, and all of them or none.
TAntwoord InstellingenSave(TDemoStaat& s, TVerzoek& v) {
  EisPlatformBeheerder(*v.gebruiker);
  // An empty body is refused, so a save always names at least one setting.
  if (v.body.empty()) throw EDemoFout("Geen instelling opgegeven.");
  // The first loop validates every key and value before the second loop writes, so one bad entry
  // leaves all settings unchanged.
  for (const auto& [sleutel, waarde] : v.body.items()) {
    if (!s.instellingen.contains(sleutel)) throw EDemoFout("Onbekende instelling: " + sleutel);
    TekstLid(v.body, sleutel);  // refuses objects and arrays before anything changes
  }
  Json opgeslagen = Json::array();
  for (const auto& [sleutel, waarde] : v.body.items()) {
    s.instellingen[sleutel] = TekstLid(v.body, sleutel);
    opgeslagen.push_back(sleutel);
  }
  return Json{{"opgeslagen", opgeslagen}};
}

}  // namespace

// Registers each administration action under the name the client sends as its action.
void RegistreerBeheerActies(TActieTabel& t) {
  t["klanten_list"] = {KlantenList, true};
  t["klant_save"] = {KlantSave, true};
  t["gebruikers_list"] = {GebruikersList, true};
  t["gebruiker_rol_save"] = {GebruikerRolSave, true};
  t["werkplekken_list"] = {WerkplekkenList, true};
  t["werkplek_keur"] = {WerkplekKeur, true};
  t["werkplek_intrek"] = {WerkplekIntrek, true};
  t["instellingen_get"] = {InstellingenGet, true};
  t["instellingen_save"] = {InstellingenSave, true};
}

}  // namespace zv::demo
