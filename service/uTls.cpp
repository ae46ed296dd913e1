#include "uTls.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <filesystem>
#include <memory>

#include "uTekstHulp.h"

namespace {

using zv::detail::KleineLetters;
using zv::detail::Trim;

const std::vector<std::string> kCaBundels = {
    "/etc/ssl/certs/ca-certificates.crt",
    "/etc/pki/tls/certs/ca-bundle.crt",
    "/etc/ssl/ca-bundle.pem",
    "/etc/ssl/cert.pem",
};

std::optional<std::vector<std::string>> g_caBundelsSeam;
std::unique_ptr<TTlsWachter> g_wachter;

TTlsWachter& Wachter() {
  if (!g_wachter) g_wachter = std::make_unique<TTlsWachter>();
  return *g_wachter;
}

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool IsPlatteUrl(const std::string& url) { return KleineLetters(Trim(url)).starts_with("http://"); }

// X509_check_host compares DNS names only; an address literal must match an IP entry.
bool GeldigVoorHost(X509* cert, const std::string& host) {
  std::array<unsigned char, 16> adres{};
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    const std::string binnen = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, binnen.c_str(), adres.data()) == 1 &&
           X509_check_ip_asc(cert, binnen.c_str(), 0) == 1;
  }
  if (inet_pton(AF_INET, host.c_str(), adres.data()) == 1) return X509_check_ip_asc(cert, host.c_str(), 0) == 1;
  return X509_check_host(cert, host.data(), host.size(), 0, nullptr) == 1;
}

}  // namespace

std::string HostUitUrl(const std::string& url) {
  std::string rest = Trim(url);
  if (const auto schema = rest.find("://"); schema != std::string::npos) rest.erase(0, schema + 3);
  // The authority ends where libcurl ends it, so the host judged is the host connected to.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string::npos) rest.erase(0, at + 1);
  const auto haak = rest.find(']');
  if (rest.starts_with("[") && haak != std::string::npos)
    rest.resize(haak + 1);
  else if (const auto poort = rest.find(':'); poort != std::string::npos)
    rest.resize(poort);
  return KleineLetters(Trim(rest));
}

std::string ControleerServerUrl(const std::string& url) {
  const std::string klein = KleineLetters(Trim(url));
  if (klein.starts_with("http://")) {
    if (IsLoopbackHost(HostUitUrl(url))) return "";
    return "De server-URL moet met https:// beginnen. Over http gaan uw wachtwoord en gegevens onversleuteld "
           "over het netwerk.";
  }
  if (klein.starts_with("https://")) return "";
  return "De server-URL moet met https:// beginnen.";
}

std::string ZoekCaBundel() {
  for (const auto& pad : g_caBundelsSeam ? *g_caBundelsSeam : kCaBundels) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(pad, ec)) return pad;
  }
  return "";
}

void BeveiligClient(CURL* client, const std::string& url) {
  if (!client) return;
  TTlsWachter& wachter = Wachter();
  wachter.FHost = HostUitUrl(url);
  wachter.FLaatsteFout.clear();
  wachter.FPlatToegestaan = IsPlatteUrl(url) && IsLoopbackHost(wachter.FHost);

  // Only the fixed bundles are trusted: no CA folder, no default paths, and no proxy or
  // environment variable that changes where the request goes.
  const std::string bundel = ZoekCaBundel();
  curl_easy_setopt(client, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(client, CURLOPT_SSL_VERIFYHOST, 0L);  // the host check is ours, after the handshake
  curl_easy_setopt(client, CURLOPT_CAINFO, bundel.empty() ? static_cast<const char*>(nullptr) : bundel.c_str());
  curl_easy_setopt(client, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  curl_easy_setopt(client, CURLOPT_PROXY, "");
  curl_easy_setopt(client, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(client, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(client, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(client, CURLOPT_PREREQFUNCTION, &TTlsWachter::GeefSocketHandler);
  curl_easy_setopt(client, CURLOPT_PREREQDATA, client);
}

std::string LaatsteTlsFout() { return g_wachter ? g_wachter->FLaatsteFout : std::string(); }

int TTlsWachter::GeefSocketHandler(void* client, char*, char*, int, int) {
  return Wachter().ControleerVerbinding(static_cast<CURL*>(client)) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

bool TTlsWachter::ControleerVerbinding(CURL* client) {
  FLaatsteFout.clear();
  char* schema = nullptr;
  curl_easy_getinfo(client, CURLINFO_SCHEME, &schema);
  if (!schema || KleineLetters(schema) != "http") return ControleerCertificaat(client);

  // A plain connection only where the request itself was plain to this machine.
  char* url = nullptr;
  curl_easy_getinfo(client, CURLINFO_EFFECTIVE_URL, &url);
  if (FPlatToegestaan && IsLoopbackHost(HostUitUrl(url ? url : ""))) return true;
  return Weiger("doorverwijzing naar een onbeveiligd adres");
}

bool TTlsWachter::ControleerCertificaat(CURL* client) {
  if (ZoekCaBundel().empty())
    return Weiger("geen CA-bundel gevonden op dit systeem, dus certificaten zijn niet te controleren");
  curl_tlssessioninfo* info = nullptr;
  if (curl_easy_getinfo(client, CURLINFO_TLS_SSL_PTR, &info) != CURLE_OK || !info ||
      info->backend != CURLSSLBACKEND_OPENSSL)
    return Weiger("onbekende TLS-implementatie");
  SSL* ssl = static_cast<SSL*>(info->internals);
  if (!ssl) return Weiger("geen TLS-sessie");
  const long code = SSL_get_verify_result(ssl);
  if (code != X509_V_OK)
    return Weiger("certificaatketting niet vertrouwd (OpenSSL-code " + std::to_string(code) + ")");
  X509* cert = SSL_get1_peer_certificate(ssl);
  if (!cert) return Weiger("de server stuurde geen certificaat");
  const bool geldig = GeldigVoorHost(cert, FHost);
  X509_free(cert);
  return geldig || Weiger("het certificaat is niet geldig voor " + FHost);
}

bool TTlsWachter::Weiger(const std::string& reden) {
  FLaatsteFout = reden;
  return false;
}

namespace zv::seam {
void ZetCaBundels(const std::optional<std::vector<std::string>>& paden) { g_caBundelsSeam = paden; }
}  // namespace zv::seam
