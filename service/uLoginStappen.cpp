// The two login steps of the session: password, then (when asked) the authenticator code.
#include "uApi.h"
#include "uTekstHulp.h"

namespace {

std::string TekstLid(const std::string& naam, const std::string& waarde) {
  return "\"" + naam + "\":\"" + JsonEscape(waarde) + "\"";
}

bool IsWaar(const std::string& tekst) {
  const std::string klein = zv::detail::KleineLetters(tekst);
  return klein == "true" || klein == "1";
}

}  // namespace

std::string TZvApi::ClientIdLid() const {
  return FClientId.empty() ? std::string() : "," + TekstLid("client_id", FClientId);
}

TLoginResultaat TZvApi::Login(const std::string& gebruiker, const std::string& wachtwoord,
                              const std::string& apparaatToken) {
  WisSessie();
  const std::string body = "{" + TekstLid("username", gebruiker) + "," + TekstLid("password", wachtwoord) +
                           "," + TekstLid("apparaat_token", apparaatToken) + ClientIdLid() + "}";
  TLoginResultaat resultaat;
  VerwerkLoginAntwoord(Verstuur("login", body), resultaat);
  return resultaat;
}

TLoginResultaat TZvApi::LoginMfa(const std::string& challenge, const std::string& code) {
  const std::string body = "{" + TekstLid("challenge", challenge) + "," + TekstLid("code", code) + ClientIdLid() + "}";
  TLoginResultaat resultaat;
  VerwerkLoginAntwoord(Verstuur("login_mfa", body), resultaat);
  return resultaat;
}

void TZvApi::VerwerkLoginAntwoord(const std::string& antwoord, TLoginResultaat& resultaat) {
  resultaat.Stap = JsonTekst(antwoord, "stap", "");
  resultaat.Token = JsonTekst(antwoord, "token", "");
  resultaat.Challenge = JsonTekst(antwoord, "challenge", "");
  resultaat.Gebruiker = JsonTekst(antwoord, "username", "");
  resultaat.Rol = JsonTekst(antwoord, "rol", "");
  resultaat.KlantNaam = JsonTekstIn(antwoord, "klant", "naam", "");
  resultaat.Verloopt = JsonTekst(antwoord, "verloopt", "");
  resultaat.TelefoonMasker = JsonTekst(antwoord, "telefoon_masker", "");
  resultaat.MfaApparaatToken = JsonTekst(antwoord, "mfa_apparaat_token", "");
  resultaat.WerkplekStatus = JsonTekstIn(antwoord, "werkplek", "status", "");
  resultaat.WerkplekGebonden = IsWaar(JsonTekstIn(antwoord, "werkplek", "gebonden", ""));
  resultaat.UiThema = JsonTekst(antwoord, "ui_thema", "");

  if (resultaat.Stap != "klaar") return;
  FToken = resultaat.Token;
  FGebruiker = resultaat.Gebruiker;
  FRol = resultaat.Rol;
  FKlantRol = JsonTekst(antwoord, "klant_rol", "");
  FKlantNaam = resultaat.KlantNaam;
}
