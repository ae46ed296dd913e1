/*
 * Loads the demo data folder into a TDemoStaat and supplies the lookups and request helpers that
 * the actions share. LaadStaat reads users, companies, texts, settings, workstations and the
 * version file in turn, then hands over to LaadZaken with the local date of the moment of loading.
 * Every parse or missing-member fault becomes a std::runtime_error naming the file, while the
 * request helpers in hulp refuse bad input with EDemoFout. The Zoek methods scan their vectors
 * linearly and return pointers into them, so adding elements to a vector can invalidate pointers
 * handed out earlier.
 */
#include "demo_staat.h"

#include "uTekstHulp.h"

#include <openssl/rand.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zv::demo {

using hulp::GetalOf;
using hulp::TekstOf;

namespace {

// Reads the whole file unchanged; a file that cannot be opened throws a runtime_error, which
// LeesJson does not catch, so its message reaches the caller as is.
std::string LeesBestand(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  if (!in) throw std::runtime_error("Demo-gegevens niet gevonden: " + pad.string());
  std::ostringstream inhoud;
  inhoud << in.rdbuf();
  return inhoud.str();
}

// Parses one data file and hands its array (or object) member to lees; every fault is
// reported with the file's name, so a broken data folder is found at once.
template <typename F>
void LeesJson(const std::filesystem::path& map, const std::string& naam, F lees) {
  const auto pad = map / naam;
  try {
    // Json::exception also covers the at() and get() failures inside lees, such as a missing
    // required member or a text where a number belongs, so those faults name the file too.
    lees(Json::parse(LeesBestand(pad)));
  } catch (const Json::exception& e) {
    throw std::runtime_error("Demo-gegevens onleesbaar: " + pad.string() + ": " + e.what());
  }
}

// A member that is absent or not a JSON Boolean, such as the text "true" or the number 1, reads as
// false.
bool BoolOf(const Json& j, const char* naam) {
  return j.contains(naam) && j[naam].is_boolean() && j[naam].get<bool>();
}

// id, username, wachtwoord and rol are required and throw through at() or get() when absent or of
// the wrong type; the other members fall back to empty, 0 or false, and apparaatTokens starts
// empty.
TGebruiker LeesGebruiker(const Json& j) {
  TGebruiker g;
  g.id = j.at("id").get<int64_t>();
  g.username = j.at("username").get<std::string>();
  g.wachtwoord = j.at("wachtwoord").get<std::string>();
  g.rol = j.at("rol").get<std::string>();
  g.email = TekstOf(j, "email");
  g.klantId = GetalOf(j, "klant_id");
  g.klantRol = TekstOf(j, "klant_rol");
  g.mfaCode = TekstOf(j, "mfa_code");
  g.telefoonVerificatie = BoolOf(j, "telefoon_verificatie");
  g.telefoonMasker = TekstOf(j, "telefoon_masker");
  g.uiThema = TekstOf(j, "ui_thema");
  g.geblokkeerd = BoolOf(j, "geblokkeerd");
  return g;
}

// id, client_id, secret and status are required; the nonce map starts empty.
TWerkplek LeesWerkplek(const Json& j) {
  TWerkplek w;
  w.id = j.at("id").get<int64_t>();
  w.clientId = j.at("client_id").get<std::string>();
  w.secret = j.at("secret").get<std::string>();
  w.naam = TekstOf(j, "naam");
  w.klantId = GetalOf(j, "klant_id");
  w.gebruiker = TekstOf(j, "gebruiker");
  w.status = j.at("status").get<std::string>();
  w.laatstGebruikt = TekstOf(j, "laatst_gebruikt");
  w.laatstIp = TekstOf(j, "laatst_ip");
  return w;
}

}  // namespace

// With duplicate ids, the first user in data order is returned.
TGebruiker* TDemoStaat::ZoekGebruiker(int64_t id) {
  for (auto& g : gebruikers)
    if (g.id == id) return &g;
  return nullptr;
}

// Both sides are lowered before comparing, so "Admin" finds the user "admin"; the first match
// wins.
TGebruiker* TDemoStaat::ZoekGebruikerOpNaam(const std::string& username) {
  const auto gezocht = zv::detail::KleineLetters(username);
  for (auto& g : gebruikers)
    if (zv::detail::KleineLetters(g.username) == gezocht) return &g;
  return nullptr;
}

TWerkplek* TDemoStaat::ZoekWerkplek(const std::string& clientId) {
  for (auto& w : werkplekken)
    if (w.clientId == clientId) return &w;
  return nullptr;
}

TWerkplek* TDemoStaat::ZoekWerkplekOpId(int64_t id) {
  for (auto& w : werkplekken)
    if (w.id == id) return &w;
  return nullptr;
}

// A company without an "id" compares as 0; LaadStaat has already refused such entries.
Json* TDemoStaat::ZoekKlant(int64_t id) {
  for (auto& k : klanten)
    if (k.value("id", int64_t{0}) == id) return &k;
  return nullptr;
}

// Returns empty both for an unknown company and for one without a text "naam".
std::string TDemoStaat::KlantNaam(int64_t klantId) const {
  for (const auto& k : klanten)
    if (k.value("id", int64_t{0}) == klantId) return TekstOf(k, "naam");
  return {};
}

int64_t TDemoStaat::VolgendWerkplekId() const { return VolgendId(werkplekken); }

// State is built in a local and returned only when every file has loaded, so a fault leaves no
// partial state behind.
TDemoStaat LaadStaat(const std::string& dataMap) {
  const std::filesystem::path map(dataMap);
  TDemoStaat s;
  LeesJson(map, "gebruikers.json", [&](const Json& j) {
    for (const auto& g : j.at("gebruikers")) s.gebruikers.push_back(LeesGebruiker(g));
  });
  LeesJson(map, "klanten.json", [&](const Json& j) {
    for (const auto& k : j.at("klanten")) {
      // The result is discarded; the call only makes a missing or non-integer id throw, which
      // LeesJson reports with the file name, and the object is then kept whole.
      k.at("id").get<int64_t>();  // every company needs a whole-number id
      s.klanten.push_back(k);
    }
  });
  LeesJson(map, "teksten.json", [&](const Json& j) {
    for (const auto& t : j.at("teksten"))
      s.teksten.push_back({TekstOf(t, "groep"), t.at("sleutel").get<std::string>(), TekstOf(t, "standaard")});
    // "eigen" may be absent; value() then yields an empty array and no company texts are loaded.
    for (const auto& e : j.value("eigen", Json::array()))
      s.eigenTeksten.push_back({e.at("klant_id").get<int64_t>(), e.at("sleutel").get<std::string>(),
                                TekstOf(e, "tekst")});
  });
  LeesJson(map, "instellingen.json", [&](const Json& j) {
    s.instellingen = j.at("instellingen");
    if (!s.instellingen.is_object()) throw std::runtime_error("instellingen.json: \"instellingen\" is geen object");
  });
  LeesJson(map, "werkplekken.json", [&](const Json& j) {
    for (const auto& w : j.at("werkplekken")) s.werkplekken.push_back(LeesWerkplek(w));
  });
  // The version text is trimmed, so a trailing newline in versie.txt does not end up in it.
  s.versie = zv::detail::Trim(LeesBestand(map / "versie.txt"));
  // Must run after the users are read, because LaadZaken derives login history from s.gebruikers;
  // every day offset in the business files counts back from this date.
  LaadZaken(dataMap, s, Vandaag(static_cast<int64_t>(std::time(nullptr))));
  return s;
}

namespace hulp {

std::string TekstOf(const Json& j, const char* naam) {
  return j.contains(naam) && j[naam].is_string() ? j[naam].get<std::string>() : std::string();
}

int64_t GetalOf(const Json& j, const char* naam) {
  return j.contains(naam) && j[naam].is_number_integer() ? j[naam].get<int64_t>() : 0;
}

// Each byte becomes two lowercase hex digits, for example 0xa7 gives "a7", so the result is
// 2*bytes characters long.
std::string WillekeurigHex(size_t bytes) {
  std::string ruw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(ruw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("Geen willekeurige bytes beschikbaar.");
  static const char* cijfers = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : ruw) {
    hex += cijfers[c >> 4];
    hex += cijfers[c & 15];
  }
  return hex;
}

std::string TijdTekst(int64_t unixTijd) {
  const std::time_t t = static_cast<std::time_t>(unixTijd);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// A length mismatch returns at once; otherwise the XOR of every byte pair is ORed together, so the
// whole string is always walked, whichever position differs first.
bool GelijkConstant(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char verschil = 0;
  for (size_t i = 0; i < a.size(); ++i) verschil |= static_cast<unsigned char>(a[i] ^ b[i]);
  return verschil == 0;
}

std::string TekstLid(const Json& body, const std::string& naam) {
  const auto it = body.find(naam);
  if (it == body.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_object() || it->is_array()) throw EDemoFout("Ongeldige waarde voor \"" + naam + "\".");
  // Numbers and Booleans are written out by dump(), so 12 gives "12", 1.5 gives "1.5" and true
  // gives "true".
  return it->dump();
}

// Negative JSON integers pass through unchanged, while a text must be digits only, so "007" gives
// 7 and "-3", "" or an absent member are refused.
int64_t IdLid(const Json& body, const std::string& naam) {
  const auto it = body.find(naam);
  if (it != body.end() && it->is_number_integer()) return it->get<int64_t>();
  if (it != body.end() && it->is_string()) {
    const auto tekst = it->get<std::string>();
    // At most 18 digits keeps std::stoll within the int64 range, whose largest value has 19
    // digits.
    if (!tekst.empty() && tekst.size() <= 18 && tekst.find_first_not_of("0123456789") == std::string::npos)
      return std::stoll(tekst);
  }
  throw EDemoFout("Ongeldig of ontbrekend id.");
}

bool IsPlatformBeheer(const TGebruiker& g) { return g.rol == "beheerder" || g.rol == "manager"; }

bool IsBedrijfsBeheerder(const TGebruiker& g) { return g.rol == "klant" && g.klantRol == "beheerder"; }

void LeesDataBestand(const std::string& dataMap, const std::string& naam, const std::function<void(const Json&)>& lees) {
  LeesJson(std::filesystem::path(dataMap), naam, lees);
}

// A company user whose klantId is 0 sees no company at all, not even records whose klantId is 0.
bool ZietKlant(const TGebruiker& g, int64_t klantId) {
  return IsPlatformBeheer(g) || (g.klantId != 0 && g.klantId == klantId);
}

TDebiteur& ZichtbareDebiteur(TDemoStaat& s, const TGebruiker& g, int64_t id) {
  auto* d = s.zaken.ZoekDebiteur(id);
  // An unknown id and a debtor of another company give the same message.
  if (!d || !ZietKlant(g, d->klantId)) throw EDemoFout("Onbekende debiteur.");
  return *d;
}

std::vector<const TDebiteur*> ZichtbareDebiteuren(const TDemoStaat& s, const TGebruiker& g) {
  std::vector<const TDebiteur*> lijst;
  for (const auto& d : s.zaken.debiteuren)
    if (ZietKlant(g, d.klantId)) lijst.push_back(&d);
  // Names are compared in lower case; the stable sort keeps the data order among equal names.
  std::stable_sort(lijst.begin(), lijst.end(), [](const auto* a, const auto* b) {
    return zv::detail::KleineLetters(a->naam) < zv::detail::KleineLetters(b->naam);
  });
  return lijst;
}

bool BoolLid(const Json& body, const std::string& naam) {
  const auto it = body.find(naam);
  if (it == body.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // Anything other than a Boolean goes through TekstLid, so the number 1 counts as true, 0 as
  // false, and an object or array throws EDemoFout.
  const auto tekst = TekstLid(body, naam);
  return tekst == "1" || zv::detail::KleineLetters(tekst) == "true";
}

}  // namespace hulp

}  // namespace zv::demo
