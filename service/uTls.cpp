#include "uTls.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>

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

// The trusted store of the CA bundle, parsed once and handed to every TLS connection. A
// bundle that changes on disk (another path, size, time or file) is parsed anew.
class TCaOpslag {
 public:
  // A new reference to the store of bundel (the caller frees it), or null when the file
  // cannot be read as certificates.
  X509_STORE* Geef(const std::string& bundel) {
    struct stat st {};
    if (::stat(bundel.c_str(), &st) != 0) return nullptr;
    const std::lock_guard<std::mutex> slot(mutex_);
    if (!store_ || bundel != pad_ || st.st_dev != st_.st_dev || st.st_ino != st_.st_ino ||
        st.st_size != st_.st_size || st.st_mtim.tv_sec != st_.st_mtim.tv_sec ||
        st.st_mtim.tv_nsec != st_.st_mtim.tv_nsec) {
      store_.reset(Laad(bundel));
      pad_ = bundel;
      st_ = st;
    }
    if (!store_ || X509_STORE_up_ref(store_.get()) != 1) return nullptr;
    return store_.get();
  }

 private:
  struct TStoreVrij {
    void operator()(X509_STORE* s) const { X509_STORE_free(s); }
  };

  // The verification flags libcurl gives a store of its own.
  static X509_STORE* Laad(const std::string& bundel) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    if (X509_STORE_load_file(store, bundel.c_str()) != 1) {
      X509_STORE_free(store);
      return nullptr;
    }
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
    return store;
  }

  std::mutex mutex_;
  std::unique_ptr<X509_STORE, TStoreVrij> store_;
  std::string pad_;
  struct stat st_ {};
};

TCaOpslag& CaOpslag() {
  static TCaOpslag opslag;
  return opslag;
}

// libcurl's SSL context callback: the connection trusts the shared store of the bundle.
// libcurl itself loads nothing, as no CA file or folder is set.
CURLcode ZetCaStore(CURL*, void* sslCtx, void*) noexcept {
  const std::string bundel = ZoekCaBundel();
  if (bundel.empty()) return CURLE_OK;  // nothing trusted: the handshake fails on its own
  X509_STORE* store = CaOpslag().Geef(bundel);
  if (!store) return CURLE_SSL_CACERT_BADFILE;
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslCtx), store);  // takes over the reference
  return CURLE_OK;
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

  // Only the fixed bundles are trusted, through the shared store: no CA file or folder of
  // libcurl's own, no default paths, and no proxy or environment variable that changes
  // where the request goes.
  curl_easy_setopt(client, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(client, CURLOPT_SSL_VERIFYHOST, 0L);  // the host check is ours, after the handshake
  curl_easy_setopt(client, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  curl_easy_setopt(client, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  curl_easy_setopt(client, CURLOPT_SSL_CTX_FUNCTION, &ZetCaStore);
  curl_easy_setopt(client, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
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
