// The two login steps of the session: password, then (when asked) the authenticator code.
#include "uApi.h"
#include "uTekstHulp.h"

namespace {

// Appended piece by piece: chains of operator+ on literals make GCC 12 warn (-Wrestrict).
void VoegLidToe(std::string& body, const char* naam, const std::string& waarde) {
  // The first member follows "{" alone, which has size 1, so it gets no comma. Every later member
  // is preceded by ",". Example: "{" becomes {"username":"x" and then
  // {"username":"x","password":"y".
  body += body.size() > 1 ? ",\"" : "\"";
  body += naam;
  body += "\":\"";
  body += JsonEscape(waarde);
  body += '"';
}

// This closes the member list that started with "{".
std::string Object(std::string leden) {
  leden += '}';
  return leden;
}

// Only "true" or "1", in any letter case, count as true. An absent member gives "", which is
// false.
bool IsWaar(const std::string& tekst) {
  const std::string klein = zv::detail::KleineLetters(tekst);
  return klein == "true" || klein == "1";
}

}  // namespace

// An empty client id leaves the member out of the request entirely.
void TZvApi::VoegClientIdToe(std::string& body) const {
  if (!FClientId.empty()) VoegLidToe(body, "client_id", FClientId);
}

TLoginResultaat TZvApi::Login(const std::string& gebruiker, const std::string& wachtwoord,
                              const std::string& apparaatToken) {
  WisSessie();
  std::string leden = "{";
  VoegLidToe(leden, "username", gebruiker);
  VoegLidToe(leden, "password", wachtwoord);
  VoegLidToe(leden, "apparaat_token", apparaatToken);
  VoegClientIdToe(leden);
  TLoginResultaat resultaat;
  // Verstuur's reply goes straight into the result; any exception it throws passes to the caller.
  VerwerkLoginAntwoord(Verstuur("login", Object(std::move(leden))), resultaat);
  return resultaat;
}

TLoginResultaat TZvApi::LoginMfa(const std::string& challenge, const std::string& code) {
  std::string leden = "{";
  VoegLidToe(leden, "challenge", challenge);
  VoegLidToe(leden, "code", code);
  VoegClientIdToe(leden);
  TLoginResultaat resultaat;
  VerwerkLoginAntwoord(Verstuur("login_mfa", Object(std::move(leden))), resultaat);
  return resultaat;
}

void TZvApi::VerwerkLoginAntwoord(const std::string& antwoord, TLoginResultaat& resultaat) {
  resultaat.Stap = JsonTekst(antwoord, "stap", "");
  resultaat.Token = JsonTekst(antwoord, "token", "");
  resultaat.Challenge = JsonTekst(antwoord, "challenge", "");
  resultaat.Gebruiker = JsonTekst(antwoord, "username", "");
  resultaat.Rol = JsonTekst(antwoord, "rol", "");
  // This reads naam from inside the nested klant object of the reply.
  resultaat.KlantNaam = JsonTekstIn(antwoord, "klant", "naam", "");
  resultaat.Verloopt = JsonTekst(antwoord, "verloopt", "");
  resultaat.TelefoonMasker = JsonTekst(antwoord, "telefoon_masker", "");
  resultaat.MfaApparaatToken = JsonTekst(antwoord, "mfa_apparaat_token", "");
  resultaat.WerkplekStatus = JsonTekstIn(antwoord, "werkplek", "status", "");
  resultaat.WerkplekGebonden = IsWaar(JsonTekstIn(antwoord, "werkplek", "gebonden", ""));
  resultaat.UiThema = JsonTekst(antwoord, "ui_thema", "");
  // The token becomes a header of every later request.
  if (!zv::detail::IsKopVeilig(resultaat.Token)) throw EApiError("Onbekende fout van de server.");

  // Only the "klaar" step stores the session. Any other step, such as a pending code check,
  // returns the result and leaves FToken and the other fields as they were.
  if (resultaat.Stap != "klaar") return;
  FToken = resultaat.Token;
  FGebruiker = resultaat.Gebruiker;
  FRol = resultaat.Rol;
  // klant_rol is kept only in the session and is not part of the returned result.
  FKlantRol = JsonTekst(antwoord, "klant_rol", "");
  FKlantNaam = resultaat.KlantNaam;
}
