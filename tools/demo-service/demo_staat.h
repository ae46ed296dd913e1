// In-memory state of the demo service and the contract between the request handling and
// the actions. An action reads its request, changes the state and returns the reply's
// members; a refusal is thrown as EDemoFout and becomes {"ok":false,"error":...}.
#pragma once

#include "demo_zaken.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv::demo {

using Json = nlohmann::ordered_json;

class EDemoFout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TGebruiker {
  int64_t id = 0;
  std::string username;
  std::string wachtwoord;  // demo data only: kept in clear in the data file
  std::string email;
  std::string rol;          // "beheerder", "manager" or "klant"
  int64_t klantId = 0;      // 0: no company
  std::string klantRol;     // "beheerder" or "gebruiker" for company users
  std::string mfaCode;      // fixed demo authenticator code; empty: no code step
  bool telefoonVerificatie = false;
  std::string telefoonMasker;
  std::string uiThema;
  bool geblokkeerd = false;
  std::set<std::string> apparaatTokens;  // handed out after a code step
};

struct TWerkplek {
  int64_t id = 0;
  std::string clientId;
  std::string secret;
  std::string naam;
  int64_t klantId = 0;
  std::string gebruiker;
  std::string status;  // "wacht", "actief" or "ingetrokken"
  std::string laatstGebruikt;
  std::string laatstIp;
  std::map<std::string, int64_t> nonces;  // nonce -> time seen, for replay refusal
};

struct TSessie {
  int64_t gebruikerId = 0;
  int64_t verloopt = 0;
  std::string gebondenAan;  // client id of an approved workstation, or empty
};

struct TCodeStap {
  int64_t gebruikerId = 0;
  int64_t verloopt = 0;
  int fouten = 0;
};

struct TStandaardTekst {
  std::string groep;
  std::string sleutel;
  std::string standaard;
};

struct TEigenTekst {
  int64_t klantId = 0;
  std::string sleutel;
  std::string tekst;
};

struct TDemoStaat {
  std::vector<TGebruiker> gebruikers;
  std::vector<Json> klanten;  // objects with "id" and the company fields
  std::vector<TStandaardTekst> teksten;
  std::vector<TEigenTekst> eigenTeksten;
  Json instellingen = Json::object();
  std::vector<TWerkplek> werkplekken;
  std::string versie;
  TZaken zaken;

  std::map<std::string, TSessie> sessies;     // by token
  std::map<std::string, TCodeStap> codeStappen;  // by challenge

  TGebruiker* ZoekGebruiker(int64_t id);
  TGebruiker* ZoekGebruikerOpNaam(const std::string& username);
  TWerkplek* ZoekWerkplek(const std::string& clientId);
  TWerkplek* ZoekWerkplekOpId(int64_t id);
  Json* ZoekKlant(int64_t id);
  std::string KlantNaam(int64_t klantId) const;
  int64_t VolgendWerkplekId() const;
};

// Reads the data folder; throws std::runtime_error naming the file that failed.
TDemoStaat LaadStaat(const std::string& dataMap);
// The business data files of the data folder, dated from vandaag; also derives the history
// behind the reports. Throws std::runtime_error naming the file that failed.
void LaadZaken(const std::string& dataMap, TDemoStaat& s, TDag vandaag);

struct TVerzoek {
  std::string actie;
  Json body = Json::object();
  std::string ip;
  int64_t nu = 0;                     // Unix time of the request
  TSessie* sessie = nullptr;          // set when "X-Auth-Token" names a live session
  TGebruiker* gebruiker = nullptr;    // the session's user
  TWerkplek* werkplek = nullptr;      // the workstation whose signature was verified
};

struct TBestand {
  std::string inhoud;
  std::string naam;
  std::string type;
};

// An action's reply: JSON members (without "ok"), or a file for the download actions.
struct TAntwoord {
  TAntwoord(Json j = Json::object()) : json(std::move(j)) {}
  TAntwoord(TBestand b) : bestand(std::move(b)) {}
  Json json;
  std::optional<TBestand> bestand;
};

using TActie = std::function<TAntwoord(TDemoStaat&, TVerzoek&)>;

struct TActieDef {
  TActie uitvoeren;
  bool sessieNodig = true;
};

using TActieTabel = std::map<std::string, TActieDef>;

void RegistreerLoginActies(TActieTabel& tabel);
void RegistreerBeheerActies(TActieTabel& tabel);
void RegistreerTekstActies(TActieTabel& tabel);
void RegistreerDebiteurActies(TActieTabel& tabel);
void RegistreerInzageActies(TActieTabel& tabel);
void RegistreerRapportActies(TActieTabel& tabel);
void RegistreerRapportageActies(TActieTabel& tabel);
void RegistreerKlantenbestandActies(TActieTabel& tabel);
void RegistreerAiActies(TActieTabel& tabel);
void RegistreerDashboardActies(TActieTabel& tabel);

// Helpers shared by the actions.
namespace hulp {

constexpr int64_t kSessieDuur = 8 * 3600;

// Optional members of a data file: the text or whole number, or empty / 0 when the member
// is absent or of another type.
std::string TekstOf(const Json& j, const char* naam);
int64_t GetalOf(const Json& j, const char* naam);

std::string WillekeurigHex(size_t bytes);
std::string TijdTekst(int64_t unixTijd);  // "yyyy-mm-dd hh:mm:ss", UTC
bool GelijkConstant(const std::string& a, const std::string& b);

// A member as text: strings as they are, numbers and Booleans written out, absent or null
// gives the empty text; objects and arrays are refused.
std::string TekstLid(const Json& body, const std::string& naam);
// A whole-number id given as a number or as a text of digits; anything else is refused.
int64_t IdLid(const Json& body, const std::string& naam);

bool IsPlatformBeheer(const TGebruiker& g);      // "beheerder" or "manager"
bool IsBedrijfsBeheerder(const TGebruiker& g);   // "klant" with company role "beheerder"
// Parses one file of the data folder and hands it to lees; every fault names the file.
void LeesDataBestand(const std::string& dataMap, const std::string& naam, const std::function<void(const Json&)>& lees);

// Platform staff see every company; a company user only their own.
bool ZietKlant(const TGebruiker& g, int64_t klantId);
// The debtor with this id when the user may see it; otherwise "Onbekende debiteur."
TDebiteur& ZichtbareDebiteur(TDemoStaat& s, const TGebruiker& g, int64_t id);
// The debtors the user may see, ordered by name.
std::vector<const TDebiteur*> ZichtbareDebiteuren(const TDemoStaat& s, const TGebruiker& g);
// True for a JSON true, or a text "1" or "true" in any case.
bool BoolLid(const Json& body, const std::string& naam);

}  // namespace hulp

}  // namespace zv::demo
