// The TLS guard: which server URLs may be used at all, and a check of every connection that
// an HTTP client (a libcurl easy handle) opens: the chain must be trusted by one of the system
// CA bundles and the certificate must be valid for the host of the request's own URL.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef void CURL;

// Empty when the URL may be used as server URL, else the Dutch reason.
std::string ControleerServerUrl(const std::string& url);

// Attaches the guard to one easy handle made for url: peer verification against the CA
// bundle, no proxy, http(s) only, and the per-connection check. Empties the last reason.
void BeveiligClient(CURL* client, const std::string& url);

// Reason of the last refused connection; empty when none.
std::string LaatsteTlsFout();

// Host part of a URL, lower case; a bracketed IPv6 address keeps its brackets.
std::string HostUitUrl(const std::string& url);

// First CA bundle of the fixed list that exists as a file, or empty.
std::string ZoekCaBundel();

class TTlsWachter {
 public:
  // libcurl's prerequest callback (clientp is the easy handle): runs for every connection,
  // also each one after a redirect, after the TLS handshake and before the request is sent.
  static int GeefSocketHandler(void* client, char* primairIp, char* lokaalIp, int primairePoort,
                               int lokalePoort);

 private:
  friend void BeveiligClient(CURL*, const std::string&);
  friend std::string LaatsteTlsFout();

  bool ControleerVerbinding(CURL* client);
  bool ControleerCertificaat(CURL* client);
  bool Weiger(const std::string& reden);

  std::string FHost;
  std::string FLaatsteFout;
  bool FPlatToegestaan = false;  // the request's own URL is plain HTTP to a loopback host
};

namespace zv::seam {
// Replaces the fixed list of CA bundle paths (an empty list: no bundle at all);
// nullopt restores the fixed list.
void ZetCaBundels(const std::optional<std::vector<std::string>>& paden);
}  // namespace zv::seam
