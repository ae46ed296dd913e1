/*
 * Sends the client's requests to the service over libcurl and turns the replies into text or saved
 * files. MaakVerzoek builds each request: the server URL plus "?action=", a JSON body ("{}" when
 * blank), a content type, the token when wanted, and, when workstation credentials are set, an
 * HMAC-SHA256 signature from Onderteken. Verzend does one transfer on a new easy handle guarded by
 * BeveiligClient, with the reply body capped. Verstuur then requires the reply's "ok" status,
 * while Download saves a non-JSON reply under a cleaned name. SetServerUrl must have set a URL
 * before any request; the zv::seam setters override the connect time and the reply cap.
 */
#include "uApi.h"

#include <curl/curl.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string_view>
#include <system_error>

#include "uBestand.h"
#include "uInstellingen.h"
#include "uOntvangst.h"
#include "uPaden.h"
#include "uTekstHulp.h"
#include "uTls.h"

namespace {

using zv::detail::KleineLetters;
using zv::detail::Trim;

// Bounds only the connect phase of a transfer; ZetVerbindTijd replaces it while set.
constexpr long kVerbindTijdMs = 3000;
// Takes effect only where redirects are followed, which is Verstuur; Download never follows them.
constexpr long kMaxDoorverwijzingen = 16;
// Generous upper sizes of a reply: a server that never stops sending must not fill memory.
constexpr std::size_t kMaxJsonAntwoord = std::size_t(64) << 20;
// Cap for Download, while kMaxJsonAntwoord caps Verstuur; ZetMaxAntwoord replaces both while it
// holds a value.
constexpr std::size_t kMaxBestand = std::size_t(256) << 20;
// The service's "error" text ends in a status line or a message box.
constexpr std::size_t kMaxFoutTekst = 500;
// Empty until a zv::seam setter is called; passing std::nullopt brings the defaults back.
std::optional<long> g_verbindTijdSeam;
std::optional<std::size_t> g_maxAntwoordSeam;

// Deleters for std::unique_ptr, so the easy handle and the header list are freed on every return
// and throw in Verzend.
struct TCurlVrij {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TLijstVrij {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct TAntwoord {
  zv::detail::TBegrensdeBody Body;
  long Status = 0;
  std::string ContentType;
  std::string ContentDisposition;
};

// Index 0 and request -1 take the first instance of the header from the last response of a
// redirect chain; an absent header gives "".
std::string KopWaarde(CURL* client, const char* naam) {
  curl_header* kop = nullptr;
  if (curl_easy_header(client, naam, 0, CURLH_HEADER, -1, &kop) == CURLHE_OK && kop && kop->value) return kop->value;
  return "";
}

// The function-local static makes curl_global_init run once per process; a failed init is not
// reported here.
void InitCurl() {
  static const bool klaar = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)klaar;
}

// 32 lower-case hexadecimal digits from the operating system's random source.
std::string NieuweNonce() {
  // 16 random bytes give the 32 hex digits; getrandom may fill fewer bytes than asked, so the loop
  // continues from gevuld, retries on EINTR and throws on any other error.
  std::array<unsigned char, 16> bytes{};
  size_t gevuld = 0;
  while (gevuld < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + gevuld, bytes.size() - gevuld, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
    gevuld += size_t(n);
  }
  return NaarHex(std::string(bytes.begin(), bytes.end()));
}

std::string UnixTijd() {
  using namespace std::chrono;
  return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// A TLS refusal recorded by LaatsteTlsFout takes precedence over curl's own message.
EApiError TransportFout(const std::string& voorvoegsel, const std::string& melding) {
  const std::string reden = LaatsteTlsFout();
  if (!reden.empty()) return EApiError("Beveiligde verbinding geweigerd: " + reden + ".");
  return EApiError(voorvoegsel + melding);
}

bool IsGelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  return KleineLetters(a) == KleineLetters(b);
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct TZvApi::TVerzoek {
  std::string Url;
  std::string Body;
  std::vector<std::string> Koppen;
};

namespace {

// One transfer over a new easy handle guarded by the TLS guard; antwoord.Body.Max bounds the
// reply body. False with the transport's message when the transfer failed.
bool Verzend(const std::string& url, const std::vector<std::string>& koppen, const std::string& body,
             bool volgDoorverwijzingen, TAntwoord& antwoord, std::string& melding) {
  InitCurl();
  std::unique_ptr<CURL, TCurlVrij> client(curl_easy_init());
  if (!client) {
    melding = curl_easy_strerror(CURLE_FAILED_INIT);
    return false;
  }
  CURL* c = client.get();
  BeveiligClient(c, url);

  // curl_slist_append returns the list's head, which is the old head once the list is non-empty:
  // release before reset keeps reset from freeing the list that is still in use. On a null return
  // the old list stays owned and the throw frees it.
  std::unique_ptr<curl_slist, TLijstVrij> lijst;
  for (const auto& kop : koppen) {
    // Values come from replies and files; a line break would add a header of its own.
    if (!zv::detail::IsKopVeilig(kop)) {
      melding = "ongeldige waarde in een verzoekkop";
      return false;
    }
    curl_slist* nieuw = curl_slist_append(lijst.get(), kop.c_str());
    if (!nieuw) throw std::bad_alloc();
    lijst.release();
    lijst.reset(nieuw);
  }
  // No "Expect: 100-continue" round trip for larger bodies.
  if (curl_slist* nieuw = curl_slist_append(lijst.get(), "Expect:")) {
    lijst.release();
    lijst.reset(nieuw);
  }

  // Starts empty, so a failure that leaves no text falls back to curl_easy_strerror.
  char foutBuffer[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutBuffer);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, lijst.get());
  // The size is given explicitly, so curl does not run strlen on the body. libcurl does not copy
  // POSTFIELDS, so body must live until the transfer ends, as the caller's string does.
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, volgDoorverwijzingen ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxDoorverwijzingen);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, g_verbindTijdSeam.value_or(kVerbindTijdMs));

  const CURLcode rc = zv::detail::OntvangBegrensd(c, antwoord.Body);
  if (rc != CURLE_OK) {
    melding = foutBuffer[0] ? std::string(foutBuffer) : std::string(curl_easy_strerror(rc));
    return false;
  }
  // Reached for any HTTP status, 4xx and 5xx included; the callers judge the status.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &antwoord.Status);
  antwoord.ContentType = KopWaarde(c, "Content-Type");
  antwoord.ContentDisposition = KopWaarde(c, "Content-Disposition");
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------

void TZvApi::SetServerUrl(const std::string& url) {
  // A blank URL is stored as empty without a check, which makes the next MaakVerzoek throw "Geen
  // server-URL ingesteld.".
  if (!Trim(url).empty()) {
    const std::string reden = ControleerServerUrl(url);
    if (!reden.empty()) throw EApiError(reden);
  }
  FServerUrl = Trim(url);
}

// Keeps the server URL and the workstation credentials; only the login's state goes.
void TZvApi::WisSessie() {
  FToken.clear();
  FGebruiker.clear();
  FRol.clear();
  FKlantRol.clear();
  FKlantNaam.clear();
}

void TZvApi::ZetWerkplek(const std::string& clientId, const std::string& secret) {
  FClientId = Trim(clientId);
  FClientSecret = Trim(secret);
  // The id goes into a request header; credentials that cannot are no credentials.
  if (!zv::detail::IsKopVeilig(FClientId) || !zv::detail::IsKopVeilig(FClientSecret)) {
    FClientId.clear();
    FClientSecret.clear();
  }
}

// Signs only when both credentials are set. The signed text joins the time, nonce, action, the
// SHA-256 hex of the body and the token with "\n"; without a token it ends in "\n" followed by an
// empty token.
TZvApi::THandtekening TZvApi::Onderteken(const std::string& actie, const std::string& body) const {
  THandtekening h;
  if (FClientId.empty() || FClientSecret.empty()) return h;
  h.Tekenen = true;
  h.Tijd = UnixTijd();
  h.Nonce = NieuweNonce();
  const std::string tekst = h.Tijd + "\n" + h.Nonce + "\n" + actie + "\n" + Sha256Hex(body) + "\n" + FToken;
  h.Sig = HmacSha256Hex(FClientSecret, tekst);
  return h;
}

TZvApi::TVerzoek TZvApi::MaakVerzoek(const std::string& actie, const std::string& body, bool metToken) const {
  if (Trim(FServerUrl).empty()) throw EApiError("Geen server-URL ingesteld.");
  TVerzoek v;
  v.Url = FServerUrl + "?action=" + actie;
  // Blankness is tested on the trimmed body, but a non-blank body is sent untrimmed; the signature
  // covers exactly what is sent, so a blank body is signed as "{}".
  v.Body = Trim(body).empty() ? "{}" : body;
  const THandtekening h = Onderteken(actie, v.Body);
  v.Koppen.push_back("Content-Type: application/json; charset=utf-8");
  if (metToken) v.Koppen.push_back("X-Auth-Token: " + FToken);
  if (h.Tekenen) {
    v.Koppen.push_back("X-Zv-Client-Id: " + FClientId);
    v.Koppen.push_back("X-Zv-Tijd: " + h.Tijd);
    v.Koppen.push_back("X-Zv-Nonce: " + h.Nonce);
    v.Koppen.push_back("X-Zv-Sig: " + h.Sig);
  }
  return v;
}

std::string TZvApi::Verstuur(const std::string& actie, const std::string& body) {
  // The token header is sent only once a token is held, so the login request itself goes without
  // it.
  const TVerzoek v = MaakVerzoek(actie, body, !FToken.empty());
  TAntwoord antwoord;
  antwoord.Body.Max = g_maxAntwoordSeam.value_or(kMaxJsonAntwoord);
  std::string melding;
  if (!Verzend(v.Url, v.Koppen, v.Body, true, antwoord, melding)) {
    // TeGroot tells a transfer cut off at the cap apart from a network failure.
    if (antwoord.Body.TeGroot)
      throw EApiError("Het antwoord van de server is groter dan " + zv::detail::MiB(antwoord.Body.Max) +
                      " en is afgebroken.");
    throw TransportFout("Verbindingsfout: ", melding);
  }
  // One pass over the reply that builds no tree: the caller parses it for what it needs.
  const auto status = zv::detail::LeesAntwoordStatus(antwoord.Body.Tekst, "Onbekende fout van de server.");
  if (!status.Ok) throw EApiError(zv::detail::Ingekort(status.Fout, kMaxFoutTekst));
  return std::move(antwoord.Body.Tekst);
}

std::string TZvApi::Post(const std::string& actie, const std::string& body) { return Verstuur(actie, body); }

// Catches any std::exception, so a failed ping puts its message in tekst instead of throwing; an
// "app" missing from the reply shows as "onbekend".
bool TZvApi::Ping(std::string& tekst) {
  try {
    const std::string antwoord = Post("ping", "{}");
    tekst = JsonTekst(antwoord, "app", "onbekend") + " - " + JsonTekst(antwoord, "tijd", "");
    return true;
  } catch (const std::exception& e) {
    tekst = e.what();
    return false;
  }
}

// Both passwords are JSON-escaped; the reply is ignored, and a refusal comes back as the EApiError
// from Post.
void TZvApi::WachtwoordWijzigen(const std::string& huidig, const std::string& nieuw) {
  if (!IsIngelogd()) throw EApiError("Niet ingelogd.");
  Post("wachtwoord_wijzigen",
       "{\"huidig_wachtwoord\":\"" + JsonEscape(huidig) + "\",\"nieuw_wachtwoord\":\"" + JsonEscape(nieuw) + "\"}");
}

std::string TZvApi::Roep(const std::string& actie) {
  if (!IsIngelogd()) throw EApiError("Niet ingelogd.");
  return Post(actie, "{}");
}

std::string TZvApi::Download(const std::string& actie, const std::string& body, const std::string& map) {
  if (!IsIngelogd()) throw EApiError("Niet ingelogd.");
  const TVerzoek v = MaakVerzoek(actie, body, true);
  TAntwoord antwoord;
  antwoord.Body.Max = g_maxAntwoordSeam.value_or(kMaxBestand);
  std::string melding;
  if (!Verzend(v.Url, v.Koppen, v.Body, false, antwoord, melding)) {
    if (antwoord.Body.TeGroot)
      throw EApiError("Downloaden mislukt: het bestand is groter dan " + zv::detail::MiB(antwoord.Body.Max) + ".");
    throw TransportFout("Downloaden mislukt: ", melding);
  }

  // A JSON reply, or any refusal of the service, is never saved as the file.
  if (KleineLetters(antwoord.ContentType).find("application/json") != std::string::npos || antwoord.Status >= 400)
    throw EApiError(
        zv::detail::Ingekort(JsonTekst(antwoord.Body.Tekst, "error", "De server gaf geen bestand terug."), kMaxFoutTekst));
  if (antwoord.Body.Tekst.empty()) throw EApiError("De server gaf een leeg bestand terug.");

  const std::string standaard = actie + ".bin";
  std::string naam = BestandsnaamUitHeader(antwoord.ContentDisposition, standaard);
  // A name that equals one of the program's own files is replaced by actie + ".bin".
  if (zv::detail::IsEigenBestandsnaam(naam)) naam = standaard;
  // The separator is added only when map lacks a trailing "/".
  const std::string pad = map + (map.ends_with("/") ? "" : "/") + naam;
  try {
    zv::detail::SchrijfBestand(pad, antwoord.Body.Tekst);
  } catch (const std::system_error& e) {
    throw EApiError("Downloaden mislukt: " + naam + " kon niet worden opgeslagen (" + e.code().message() + ").");
  }
  return pad;
}

// ---------------------------------------------------------------------------------------

std::string BestandsnaamUitHeader(const std::string& waarde, const std::string& standaard) {
  // 9 is the length of "filename=". For 'attachment; filename="rap:port.pdf"' the opening quote
  // goes, the name ends at the closing quote, and the ':' is dropped, which gives "rapport.pdf".
  const auto begin = KleineLetters(waarde).find("filename=");
  if (begin == std::string::npos) return standaard;
  std::string naam = Trim(waarde.substr(begin + 9));
  if (naam.starts_with("\"")) {
    naam.erase(0, 1);
    if (const auto sluit = naam.find('"'); sluit != std::string::npos) naam.resize(sluit);
  }
  std::string schoon;
  for (const char c : naam) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) continue;
    schoon += c;
  }
  schoon = Trim(schoon);
  // Leading dots go, so "..x" becomes "x", while "..." becomes empty and falls back to standaard.
  schoon.erase(0, schoon.find_first_not_of('.'));
  return schoon.empty() ? standaard : schoon;
}

namespace zv::detail {

// Compared without regard to case; entries that come out empty, such as an unknown program name,
// are skipped, and any "apparaat-*.dat" name matches as well.
bool IsEigenBestandsnaam(const std::string& naam) {
  const std::string exe = ExeNaam();
  for (const std::string& eigen : {std::string("werkplek.dat"), std::string("zalvento.ico"),
                                   std::string("zvw-schrijftest.tmp"), std::string("ZalventoClient.ini"),
                                   IniNaamNaastExe(), exe + ".ini", exe})
    if (!eigen.empty() && IsGelijkZonderHoofdletters(naam, eigen)) return true;
  const std::string klein = KleineLetters(naam);
  return klein.starts_with("apparaat-") && klein.ends_with(".dat");
}

}  // namespace zv::detail

namespace zv::seam {
void ZetVerbindTijd(std::optional<long> ms) { g_verbindTijdSeam = ms; }
void ZetMaxAntwoord(std::optional<std::size_t> bytes) { g_maxAntwoordSeam = bytes; }
}  // namespace zv::seam
