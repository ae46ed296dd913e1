// The main window's workstation steps: registration or status after each login, and the
// wipe command of the "Beheer" menu.
#include "uApi.h"
#include "uJson.h"
#include "uMain.h"
#include "uTeksten.h"
#include "uVraag.h"
#include "uWerkplek.h"

namespace {

void Registreer(TZvApi& api, THoofdForm& hoofd) {
  std::string antwoord;
  try {
    // The workstation name is escaped into the body. A failed request is logged and ends the step.
    antwoord = api.Post("werkplek_registreer", "{\"naam\":\"" + JsonEscape(WerkplekNaam()) + "\"}");
  } catch (const std::exception& fout) {
    hoofd.Log(std::string("Werkplek registreren mislukt: ") + fout.what());
    return;
  }
  std::string clientId;
  std::string secret;
  std::string status;
  try {
    clientId = JsonTekst(antwoord, "client_id", "");
    secret = JsonTekst(antwoord, "secret", "");
    status = JsonTekst(antwoord, "status", "");
  } catch (const std::exception&) {
    return;  // members that hold no text count as absent: unregistered, the next login tries again
  }
  // Without an id and a secret nothing is stored, ClientId stays empty, and the next login
  // registers again.
  if (clientId.empty() || secret.empty()) return;
  bool bewaard = false;
  try {
    // An exception while storing counts the same as a refusal.
    bewaard = BewaarWerkplek(clientId, secret);
  } catch (const std::exception&) {
    bewaard = false;
  }
  if (!bewaard) {
    hoofd.Log("Werkplek-secret kon niet veilig worden opgeslagen; registratie niet geactiveerd.");
    return;
  }
  // The API gets the credentials only once they are stored, so requests never carry a registration
  // that would be lost at exit.
  api.ZetWerkplek(clientId, secret);
  // Any status other than "wacht", the empty one included, is logged as active.
  if (status == "wacht") {
    hoofd.Log(
        "Werkplek geregistreerd; wacht op goedkeuring door de beheerder (Beheer, tabblad Werkplekken). "
        "Tot die tijd werkt u zonder werkplek-binding.");
  } else {
    hoofd.Log("Werkplek geregistreerd en actief: volgende aanmeldingen zijn aan deze werkplek gebonden.");
  }
}

void VraagStatus(TZvApi& api, THoofdForm& hoofd) {
  std::string status;
  try {
    const std::string antwoord =
        api.Post("werkplek_status", "{\"client_id\":\"" + JsonEscape(api.ClientId()) + "\"}");
    status = JsonTekst(antwoord, "status", "");
  } catch (const std::exception&) {
    // A failed status request or an unreadable reply logs nothing.
    return;
  }
  // A status other than "wacht" or "actief" logs nothing.
  if (status == "wacht") {
    hoofd.Log("Deze werkplek wacht nog op goedkeuring door de beheerder; tot die tijd werkt u zonder werkplek-binding.");
  } else if (status == "actief") {
    hoofd.Log("Werkplek-binding actief: deze sessie is ondertekend door werkplek " + api.ClientId() + ".");
  }
}

}  // namespace

void THoofdForm::WerkplekRegistratie() {
  // An empty client id in the API means that no registration is in use, so a new one is requested.
  // Otherwise only its status is asked.
  if (FApi->ClientId().empty()) {
    Registreer(*FApi, *this);
  } else {
    VraagStatus(*FApi, *this);
  }
}

void THoofdForm::WerkplekWissenKlik() {
  const std::string titel = Tekst("wp_wissen_titel", "Werkplekregistratie wissen");
  const std::string vraag = Tekst("wp_wissen_vraag",
                                  "De lokale werkplekregistratie wissen? Bij de volgende aanmelding wordt deze "
                                  "computer opnieuw aangemeld en moet de beheerder hem opnieuw goedkeuren.");
  if (!VraagJaNee(QString::fromStdString(titel), QString::fromStdString(vraag))) return;
  WisWerkplek();
  // Clearing the API's credentials too makes requests in this session unbound, and makes the next
  // WerkplekRegistratie register anew.
  FApi->ZetWerkplek("", "");
  Log("Lokale werkplek-registratie gewist.");
  Status("Werkplek-registratie gewist.");
}
