/*
 * Runs the local HTTP demo service on 127.0.0.1. Each POST to /backend/api.php is handled under
 * one mutex: signature check, action lookup, JSON body parsing, session check, then the registered
 * action. The result goes back as a JSON reply or as a file download. The constructor loads the
 * state and fills the action table. Start binds a port and runs the accept loop on its own thread,
 * and Stop stops that loop and joins the thread.
 */
#include "demo_dienst.h"

#include "demo_staat.h"
#include "uSha256.h"
#include "uTekstHulp.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <thread>

#ifndef ZV_DEMO_DATA_DIR
// The default data folder when the build defines none; DefaultDataMap returns it.
#define ZV_DEMO_DATA_DIR "data"
#endif

namespace zv::demo {

namespace {

constexpr int64_t kTijdVenster = 300;  // seconds a signature may differ from the clock
// 16 MiB. ZetRoutes sets this as the server's body limit, and the 413 message quotes it.
constexpr size_t kMaxBody = 16 * 1024 * 1024;
const char* const kJsonType = "application/json; charset=utf-8";
const char* const kInterneFout = "Interne fout van de demo-dienst.";

// Non-empty, at most maxLengte characters, and digits only. For the 12-digit time header this
// means std::stoll later can neither fail on format nor overflow.
bool AlleenCijfers(const std::string& s, size_t maxLengte) {
  return !s.empty() && s.size() <= maxLengte && s.find_first_not_of("0123456789") == std::string::npos;
}

// Exactly 32 lowercase hexadecimal characters.
bool IsNonce(const std::string& s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A refusal may quote the request (its path), which need not be UTF-8.
std::string FoutAntwoord(const std::string& melding) {
  // error_handler_t::replace substitutes invalid UTF-8 in the message instead of throwing while
  // dumping.
  return Json{{"ok", false}, {"error", melding}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text of a refusal that the HTTP server makes before any handler runs (or after one
// failed without an answer).
std::string Weigering(int status, const httplib::Request& req) {
  constexpr size_t kMb = 1024 * 1024;
  switch (status) {
    case 400: return "Ongeldig verzoek: de demo-dienst kan het niet lezen.";
    case 404: return "Onbekend adres op de demo-dienst: " + req.path;
    // A file travels as Base64, a third larger than the file itself.
    case 413:
      // With kMaxBody at 16 MiB, this reads 16 MB per request and about 16 / 4 * 3 = 12 MB per
      // file.
      return "Het verzoek is te groot: de demo-dienst neemt hoogstens " + std::to_string(kMaxBody / kMb) +
             " MB per verzoek aan, dus een bestand van hoogstens ongeveer " + std::to_string(kMaxBody / 4 * 3 / kMb) +
             " MB. Kies een kleiner bestand.";
    case 500: return kInterneFout;
    default: return "Verzoek geweigerd door de demo-dienst (HTTP-status " + std::to_string(status) + ").";
  }
}

Json LeesBody(const std::string& tekst) {
  // An empty or whitespace-only body counts as an empty object, so actions without members need no
  // body.
  if (zv::detail::Trim(tekst).empty()) return Json::object();
  // Parses without exceptions; unreadable text comes back as a discarded value. A valid array or
  // number is refused as well.
  Json body = Json::parse(tekst, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw EDemoFout("Ongeldige JSON in het verzoek.");
  return body;
}

}  // namespace

// Holds the state, the action table, the mutex that serialises requests, the log callback, the
// HTTP server, its listener thread and the bound port.
struct TDemoDienst::TImpl {
  TDemoStaat staat;
  TActieTabel acties;
  std::mutex mutex;
  // Called from Behandel while the mutex is held; ZetLog takes the same mutex to replace it.
  std::function<void(const std::string&)> log;
  std::unique_ptr<httplib::Server> server;
  std::thread luisteraar;
  int poort = 0;

  void Log(const std::string& regel) {
    if (log) log(regel);
  }

  TWerkplek* ControleerHandtekening(const httplib::Request& req, const std::string& actie, int64_t nu);
  void ControleerSessie(const httplib::Request& req, TVerzoek& v, bool nodig);
  TAntwoord Voer(const httplib::Request& req, TVerzoek& v);
  void Behandel(const httplib::Request& req, httplib::Response& res);
  void ZetRoutes();
};

// A request that names a known workstation must carry that workstation's exact signature
// over time, nonce, action, body digest and token; a fresh time and an unused nonce.
// A client id that the service does not know (for instance one kept from an earlier run
// of this demo) is treated like an unsigned request: it proves nothing, but asks nothing
// an unsigned request could not.
TWerkplek* TDemoDienst::TImpl::ControleerHandtekening(const httplib::Request& req, const std::string& actie,
                                                      int64_t nu) {
  const auto clientId = zv::detail::Trim(req.get_header_value("X-Zv-Client-Id"));
  // A request without a client id is treated as unsigned and returns no workstation.
  if (clientId.empty()) return nullptr;
  auto* w = staat.ZoekWerkplek(clientId);
  if (!w) {
    Log("onbekende werkplek " + clientId + ": verzoek behandeld als niet ondertekend");
    return nullptr;
  }
  const auto tijd = req.get_header_value("X-Zv-Tijd");
  const auto nonce = req.get_header_value("X-Zv-Nonce");
  const auto sig = req.get_header_value("X-Zv-Sig");
  // Once a known workstation is named, the time, nonce and signature headers are all required.
  if (tijd.empty() || nonce.empty() || sig.empty()) throw EDemoFout("Ondertekening ontbreekt.");
  if (!AlleenCijfers(tijd, 12) || !IsNonce(nonce)) throw EDemoFout("Ongeldige ondertekening.");
  const auto token = req.get_header_value("X-Auth-Token");
  // The signed text is these five values joined by newlines: time, nonce, action, SHA-256 hex of
  // the raw body, and the token, which may be empty.
  const auto tekst = tijd + "\n" + nonce + "\n" + actie + "\n" + Sha256Hex(req.body) + "\n" + token;
  // The signature is compared in constant time and checked before the time window and the nonce.
  if (!hulp::GelijkConstant(HmacSha256Hex(w->secret, tekst), sig)) throw EDemoFout("Ongeldige ondertekening.");
  if (std::llabs(nu - std::stoll(tijd)) > kTijdVenster)
    throw EDemoFout("Ondertekening verlopen: controleer de klok van deze computer.");
  // Drops nonces recorded more than 600 seconds ago. A replay must still carry the signed time,
  // which the window rejects once the clock is more than 300 seconds past it. A nonce recorded no
  // earlier than 300 seconds before that time is therefore kept until then.
  std::erase_if(w->nonces, [&](const auto& paar) { return paar.second < nu - 2 * kTijdVenster; });
  // emplace fails when the nonce is already recorded, which refuses the replay.
  if (!w->nonces.emplace(nonce, nu).second) throw EDemoFout("Verzoek geweigerd: deze nonce is al gebruikt.");
  // The revocation check comes after the nonce is recorded, so a revoked workstation's nonce is
  // used up as well.
  if (w->status == "ingetrokken")
    throw EDemoFout("Deze werkplek is ingetrokken; wis de werkplekregistratie en meld deze computer opnieuw aan.");
  // Records the last use and the address only for a request that passed every check.
  w->laatstGebruikt = hulp::TijdTekst(nu);
  w->laatstIp = req.remote_addr;
  return w;
}

void TDemoDienst::TImpl::ControleerSessie(const httplib::Request& req, TVerzoek& v, bool nodig) {
  // Looks up the session by the token header; a missing header looks up the empty string.
  const auto it = staat.sessies.find(req.get_header_value("X-Auth-Token"));
  // An expired session is erased when it is looked up; one whose verloopt equals now still counts.
  if (it != staat.sessies.end() && it->second.verloopt < v.nu) staat.sessies.erase(it);
  else if (it != staat.sessies.end()) {
    v.sessie = &it->second;
    // gebruiker stays null if the user id is unknown, and that is refused below when a session is
    // required.
    v.gebruiker = staat.ZoekGebruiker(it->second.gebruikerId);
  }
  // Actions without a required session still get the session and user filled in when the token is
  // valid.
  if (!nodig) return;
  if (!v.sessie || !v.gebruiker) throw EDemoFout("Niet ingelogd of sessie verlopen; log opnieuw in.");
  const auto& gebonden = v.sessie->gebondenAan;
  // A session bound to a workstation is accepted only on a request signed by that same
  // workstation.
  if (!gebonden.empty() && (!v.werkplek || v.werkplek->clientId != gebonden))
    throw EDemoFout("Deze sessie is aan een andere werkplek gebonden.");
}

TAntwoord TDemoDienst::TImpl::Voer(const httplib::Request& req, TVerzoek& v) {
  // The signature is checked before the action is looked up, and the body is parsed before the
  // session check. A bad signature is therefore refused even for an unknown action.
  v.werkplek = ControleerHandtekening(req, v.actie, v.nu);
  const auto it = acties.find(v.actie);
  if (it == acties.end()) throw EDemoFout("Onbekende actie: " + v.actie);
  v.body = LeesBody(req.body);
  ControleerSessie(req, v, it->second.sessieNodig);
  return it->second.uitvoeren(staat, v);
}

void TDemoDienst::TImpl::Behandel(const httplib::Request& req, httplib::Response& res) {
  // One request at a time touches the state, including the log callback.
  std::lock_guard<std::mutex> slot(mutex);
  TVerzoek v;
  v.actie = req.get_param_value("action");
  v.ip = req.remote_addr;
  // Wall-clock seconds; the signature window and session expiry compare against this value.
  v.nu = static_cast<int64_t>(std::time(nullptr));
  Json antwoord = {{"ok", true}};
  std::string uitkomst = "ok";
  try {
    auto resultaat = Voer(req, v);
    // A file result skips the JSON envelope and is sent as a download, with its name in double
    // quotes.
    if (resultaat.bestand) {
      const auto& b = *resultaat.bestand;
      res.set_header("Content-Disposition", "attachment; filename=\"" + b.naam + "\"");
      res.set_content(b.inhoud, b.type.c_str());
      Log(v.actie + " [" + (v.gebruiker ? v.gebruiker->username : "-") + "] bestand " + b.naam);
      return;
    }
    // The action's members are merged over {"ok": true}, so a member named "ok" would replace it.
    for (auto& [naam, waarde] : resultaat.json.items()) antwoord[naam] = waarde;
  } catch (const EDemoFout& e) {
    antwoord = {{"ok", false}, {"error", e.what()}};
    uitkomst = std::string("geweigerd: ") + e.what();
  } catch (const std::exception& e) {
    antwoord = {{"ok", false}, {"error", kInterneFout}};
    uitkomst = std::string("interne fout: ") + e.what();
  }
  res.set_content(antwoord.dump(), kJsonType);
  Log(v.actie + " [" + (v.gebruiker ? v.gebruiker->username : "-") + (v.werkplek ? ", " + v.werkplek->clientId : "") +
      "] " + uitkomst);
}

void TDemoDienst::TImpl::ZetRoutes() {
  server->set_payload_max_length(kMaxBody);
  // The client reads only the JSON of a reply, so a refusal without it reaches the user as
  // an unknown error. The HTTP server's own refusals (a body over kMaxBody, an unknown path,
  // a request it cannot read) come with an empty body; they get the usual error reply.
  server->set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request& req, httplib::Response& res) {
        // A body that is already set means a handler answered itself, so the server's reply stays
        // as it is.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        res.set_content(FoutAntwoord(Weigering(res.status, req)), kJsonType);
        return httplib::Server::HandlerResponse::Handled;
      }));
  server->Post("/backend/api.php", [this](const httplib::Request& req, httplib::Response& res) { Behandel(req, res); });
  // A GET to the API gets status 405 with a JSON error instead of the server's empty reply.
  server->Get("/backend/api.php", [](const httplib::Request&, httplib::Response& res) {
    res.status = 405;
    res.set_content(FoutAntwoord("Gebruik POST."), kJsonType);
  });
  server->Get("/downloads/versie.txt", [this](const httplib::Request&, httplib::Response& res) {
    // The version is read under the same mutex as the requests.
    std::lock_guard<std::mutex> slot(mutex);
    res.set_content(staat.versie + "\n", "text/plain; charset=utf-8");
  });
  server->Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(
        "<!DOCTYPE html><html lang=\"nl\"><head><meta charset=\"utf-8\"><title>Zalvento demo-dienst</title></head>"
        "<body><h1>Zalvento demo-dienst</h1><p>Lokale vervanger van de Zalvento-dienst voor de desktopclient.</p>"
        "<h2 id=\"download\">Download</h2><p>De demo-dienst biedt geen installer aan.</p></body></html>",
        "text/html; charset=utf-8");
  });
}

TDemoDienst::TDemoDienst(const std::string& dataMap) : impl_(std::make_unique<TImpl>()) {
  // The state is loaded before the actions are registered. A later registration under the same
  // name replaces an earlier one.
  impl_->staat = LaadStaat(dataMap);
  RegistreerLoginActies(impl_->acties);
  RegistreerBeheerActies(impl_->acties);
  RegistreerTekstActies(impl_->acties);
  RegistreerDebiteurActies(impl_->acties);
  RegistreerInzageActies(impl_->acties);
  RegistreerRapportActies(impl_->acties);
  RegistreerRapportageActies(impl_->acties);
  RegistreerKlantenbestandActies(impl_->acties);
  RegistreerAiActies(impl_->acties);
  RegistreerDashboardActies(impl_->acties);
}

TDemoDienst::~TDemoDienst() { Stop(); }

int TDemoDienst::Start(int poort) {
  // Start may run only once until Stop has reset the server.
  if (impl_->server) throw std::runtime_error("De demo-dienst draait al.");
  auto server = std::make_unique<httplib::Server>();
  // Port 0 lets bind_to_any_port choose a free port; a failed bind yields -1 and is refused below.
  const int gebonden = poort == 0 ? server->bind_to_any_port("127.0.0.1")
                                  : (server->bind_to_port("127.0.0.1", poort) ? poort : -1);
  if (gebonden <= 0) throw std::runtime_error("Poort " + std::to_string(poort) + " is niet beschikbaar.");
  impl_->server = std::move(server);
  impl_->poort = gebonden;
  impl_->ZetRoutes();
  // The thread keeps a raw pointer to the server. It stays valid because Stop joins the thread
  // before resetting the server.
  impl_->luisteraar = std::thread([s = impl_->server.get()] { s->listen_after_bind(); });
  // stop() only reaches a server whose accept loop runs; wait for it so Stop cannot hang.
  while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return gebonden;
}

void TDemoDienst::Stop() {
  // Returns at once when no server runs, so the destructor can call it after an explicit Stop.
  if (!impl_ || !impl_->server) return;
  impl_->server->stop();
  if (impl_->luisteraar.joinable()) impl_->luisteraar.join();
  impl_->server.reset();
  impl_->poort = 0;
}

int TDemoDienst::Poort() const { return impl_->poort; }

// Locks because Behandel calls the callback while holding the same mutex.
void TDemoDienst::ZetLog(std::function<void(const std::string&)> log) {
  std::lock_guard<std::mutex> slot(impl_->mutex);
  impl_->log = std::move(log);
}

std::string TDemoDienst::DefaultDataMap() { return ZV_DEMO_DATA_DIR; }

}  // namespace zv::demo
