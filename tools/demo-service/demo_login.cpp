// Login steps, the workstation's own actions and the user's theme.
#include "demo_staat.h"

#include "uTekstHulp.h"

namespace zv::demo {

namespace {

using namespace hulp;

// How long an MFA challenge stays valid, in the units of v.nu.
constexpr int64_t kCodeStapDuur = 300;
// When a challenge's count of wrong codes reaches this number, the challenge is removed.
constexpr int kMaxCodeFouten = 5;
// The empty string is a valid theme, so a user can clear a chosen theme.
const std::set<std::string> kThemas = {"", "contrast-licht", "blauw", "donker", "contrast-donker"};

// Binds the session to the signing workstation only when an administrator approved it.
Json WerkplekInfo(const TWerkplek* w) {
  // Expects a non-null w; Klaar only calls it when a workstation is known. gebonden is true only
  // for status "actief", the same condition Klaar uses to bind the session.
  return {{"status", w->status}, {"gebonden", w->status == "actief"}};
}

// Creates a random 24-byte hex token. The session ends kSessieDuur after `nu`. Each call records
// one login for today. Customer users also get their customer role and their company.
Json Klaar(TDemoStaat& s, TGebruiker& g, TWerkplek* werkplek, int64_t nu) {
  const auto token = WillekeurigHex(24);
  TSessie sessie{g.id, nu + kSessieDuur, {}};
  if (werkplek && werkplek->status == "actief") sessie.gebondenAan = werkplek->clientId;
  s.sessies[token] = sessie;
  s.zaken.logins.push_back({g.id, g.klantId, s.zaken.vandaag, 1});

  Json r = {{"stap", "klaar"}, {"token", token}, {"username", g.username}, {"rol", g.rol}};
  if (g.rol == "klant") {
    r["klant_rol"] = g.klantRol;
    r["klant"] = {{"id", g.klantId}, {"naam", s.KlantNaam(g.klantId)}};
  }
  r["verloopt"] = TijdTekst(nu + kSessieDuur);
  r["ui_thema"] = g.uiThema;
  if (werkplek) r["werkplek"] = WerkplekInfo(werkplek);
  return r;
}

TAntwoord Login(TDemoStaat& s, TVerzoek& v) {
  auto* g = s.ZoekGebruikerOpNaam(zv::detail::Trim(TekstLid(v.body, "username")));
  // An unknown username and a wrong password give the same message. The blocked check runs only
  // after the password is correct.
  if (!g || !GelijkConstant(TekstLid(v.body, "password"), g->wachtwoord))
    throw EDemoFout("Onjuiste gebruikersnaam of wachtwoord.");
  v.gebruiker = g;
  if (g->geblokkeerd) throw EDemoFout("Dit account is geblokkeerd. Neem contact op met de beheerder.");
  // Phone verification returns without a token or an MFA challenge.
  if (g->telefoonVerificatie)
    return Json{{"stap", "telefoon"}, {"username", g->username}, {"telefoon_masker", g->telefoonMasker}};
  // MFA is asked only when the user has a code and the request carries no apparaat_token the user
  // already holds. A known device token goes straight to Klaar.
  if (!g->mfaCode.empty() && !g->apparaatTokens.count(TekstLid(v.body, "apparaat_token"))) {
    const auto challenge = WillekeurigHex(16);
    s.codeStappen[challenge] = {g->id, v.nu + kCodeStapDuur, 0};
    return Json{{"stap", "mfa"}, {"challenge", challenge}, {"username", g->username}};
  }
  return Klaar(s, *g, v.werkplek, v.nu);
}

TAntwoord LoginMfa(TDemoStaat& s, TVerzoek& v) {
  const auto it = s.codeStappen.find(TekstLid(v.body, "challenge"));
  // An expired challenge is removed. An expired and an unknown challenge get the same message.
  if (it == s.codeStappen.end() || it->second.verloopt < v.nu) {
    if (it != s.codeStappen.end()) s.codeStappen.erase(it);
    throw EDemoFout("Inlogpoging verlopen of onbekend; log opnieuw in.");
  }
  auto* g = s.ZoekGebruiker(it->second.gebruikerId);
  // Wrong codes are counted per challenge. The fifth wrong code removes the challenge, and the
  // user must start again with Login.
  if (!g || !GelijkConstant(zv::detail::Trim(TekstLid(v.body, "code")), g->mfaCode)) {
    if (++it->second.fouten >= kMaxCodeFouten) {
      s.codeStappen.erase(it);
      throw EDemoFout("Te veel onjuiste codes; log opnieuw in.");
    }
    throw EDemoFout("Onjuiste code.");
  }
  // A challenge is single use: it is removed before the session is made.
  s.codeStappen.erase(it);
  v.gebruiker = g;
  auto r = Klaar(s, *g, v.werkplek, v.nu);
  // A new device token is added on each successful MFA step. Sending it back to Login later skips
  // the MFA step.
  const auto apparaatToken = WillekeurigHex(24);
  g->apparaatTokens.insert(apparaatToken);
  r["mfa_apparaat_token"] = apparaatToken;
  return r;
}

// Answers the same whether or not the identity exists, so the reply reveals no accounts.
TAntwoord WachtwoordVergeten(TDemoStaat&, TVerzoek& v) {
  // Only a blank entry is refused. Any other entry gets the same reply, and no state is read or
  // changed.
  if (zv::detail::Trim(TekstLid(v.body, "identiteit")).empty())
    throw EDemoFout("Vul uw gebruikersnaam of e-mailadres in.");
  return Json{{"bericht", "Als dit account bestaat, is er een e-mail met een herstellink verstuurd."}};
}

TAntwoord Ping(TDemoStaat&, TVerzoek& v) {
  return Json{{"app", "Zalvento demo-dienst"}, {"tijd", TijdTekst(v.nu)}};
}

// Accepts only values in kThemas and stores the theme on the logged-in user.
TAntwoord ThemaSave(TDemoStaat&, TVerzoek& v) {
  const auto thema = TekstLid(v.body, "thema");
  if (!kThemas.count(thema)) throw EDemoFout("Onbekend thema: " + thema);
  v.gebruiker->uiThema = thema;
  return Json{{"thema", thema}};
}

// A new workstation starts as "wacht" and gets a client id starting with "zvw_". Its secret
// appears only in this reply; WerkplekStatus does not return it.
TAntwoord WerkplekRegistreer(TDemoStaat& s, TVerzoek& v) {
  const auto naam = zv::detail::Trim(TekstLid(v.body, "naam"));
  if (naam.empty()) throw EDemoFout("Werkplek-naam ontbreekt.");
  if (naam.size() > 100) throw EDemoFout("Werkplek-naam is te lang.");
  TWerkplek w;
  w.id = s.VolgendWerkplekId();
  w.clientId = "zvw_" + WillekeurigHex(12);
  w.secret = WillekeurigHex(32);
  w.naam = naam;
  w.klantId = v.gebruiker->klantId;
  w.gebruiker = v.gebruiker->username;
  w.status = "wacht";
  w.laatstGebruikt = TijdTekst(v.nu);
  w.laatstIp = v.ip;
  s.werkplekken.push_back(w);
  return Json{{"client_id", w.clientId}, {"secret", w.secret}, {"status", w.status}};
}

TAntwoord WerkplekStatus(TDemoStaat& s, TVerzoek& v) {
  const auto* w = s.ZoekWerkplek(zv::detail::Trim(TekstLid(v.body, "client_id")));
  if (!w) throw EDemoFout("Onbekende werkplek.");
  // gebonden compares the current session's binding with this client id.
  return Json{{"client_id", w->clientId}, {"status", w->status}, {"gebonden", v.sessie->gebondenAan == w->clientId}};
}

}  // namespace

void RegistreerLoginActies(TActieTabel& t) {
  t["login"] = {Login, false};
  t["login_mfa"] = {LoginMfa, false};
  t["wachtwoord_vergeten"] = {WachtwoordVergeten, false};
  t["ping"] = {Ping, false};
  t["thema_save"] = {ThemaSave, true};
  t["werkplek_registreer"] = {WerkplekRegistreer, true};
  t["werkplek_status"] = {WerkplekStatus, true};
}

}  // namespace zv::demo
