// The session with the service: the server URL, the logged-in user and the workstation
// credentials; sends one signed JSON request at a time and downloads files. Every failure
// that the user is to see leaves as EApiError with the Dutch text to show.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "uFormaat.h"
#include "uJson.h"
#include "uSha256.h"

class EApiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What one login step answered.
struct TLoginResultaat {
  std::string Stap;  // "klaar", "mfa", "telefoon" or a step the caller does not know
  std::string Token;
  std::string Challenge;
  std::string Gebruiker;
  std::string Rol;
  std::string KlantNaam;
  std::string Verloopt;
  std::string TelefoonMasker;
  std::string MfaApparaatToken;
  std::string WerkplekStatus;
  bool WerkplekGebonden = false;
  std::string UiThema;
};

class TZvApi {
 public:
  TZvApi() = default;

  // Raises EApiError with the URL rule's reason; a blank URL empties the server URL.
  void SetServerUrl(const std::string& url);
  bool IsIngelogd() const { return !FToken.empty(); }
  // Ends the session locally; server URL and workstation credentials stay.
  void WisSessie();
  // Both values set: every request from now on is signed; either one empty: none is.
  void ZetWerkplek(const std::string& clientId, const std::string& secret);

  // One request; returns the reply text when its "ok" is true.
  std::string Post(const std::string& actie, const std::string& body);
  // One request whose reply is a file, saved in map; returns the saved file's path.
  std::string Download(const std::string& actie, const std::string& body, const std::string& map);

  // Password step: ends any session first; "klaar" logs in.
  TLoginResultaat Login(const std::string& gebruiker, const std::string& wachtwoord,
                        const std::string& apparaatToken);
  // Authenticator-code step with the challenge of the password step; "klaar" logs in.
  TLoginResultaat LoginMfa(const std::string& challenge, const std::string& code);

  bool Ping(std::string& tekst);
  void WachtwoordWijzigen(const std::string& huidig, const std::string& nieuw);
  std::string Roep(const std::string& actie);

  const std::string& ServerUrl() const { return FServerUrl; }
  const std::string& Gebruiker() const { return FGebruiker; }
  const std::string& Rol() const { return FRol; }
  const std::string& KlantRol() const { return FKlantRol; }
  const std::string& KlantNaam() const { return FKlantNaam; }
  const std::string& ClientId() const { return FClientId; }

 private:
  friend class TZvApiTestToegang;  // tests set a session token without a login

  struct THandtekening {
    bool Tekenen = false;
    std::string Tijd, Nonce, Sig;
  };
  struct TVerzoek;

  THandtekening Onderteken(const std::string& actie, const std::string& body) const;
  // The request routine of Post and of the login steps.
  std::string Verstuur(const std::string& actie, const std::string& body);
  void VerwerkLoginAntwoord(const std::string& antwoord, TLoginResultaat& resultaat);
  // Appends the member "client_id" when the session holds a workstation id.
  void VoegClientIdToe(std::string& body) const;
  TVerzoek MaakVerzoek(const std::string& actie, const std::string& body, bool metToken) const;

  std::string FServerUrl;
  std::string FToken;
  std::string FGebruiker;
  std::string FRol;
  std::string FKlantRol;
  std::string FKlantNaam;
  std::string FClientId;
  std::string FClientSecret;
};

// File name from a Content-Disposition value: the bare, cleaned name, or standaard.
std::string BestandsnaamUitHeader(const std::string& waarde, const std::string& standaard);

namespace zv::detail {
// True for a name that one of the client's own files carries next to the executable or in
// its settings folder; a download never takes such a name.
bool IsEigenBestandsnaam(const std::string& naam);
}  // namespace zv::detail

namespace zv::seam {
// Connect time-out of every request in milliseconds (nullopt: the fixed 3000 ms).
void ZetVerbindTijd(std::optional<long> ms);
// Upper size of every reply body in bytes (nullopt: the fixed 64 MiB for JSON replies and
// 256 MiB for downloads).
void ZetMaxAntwoord(std::optional<std::size_t> bytes);
}  // namespace zv::seam
