// The server URL rule and the host of a URL. Plain HTTP is only ever accepted towards this
// machine, and the host judged by the guard is the host libcurl connects to.
#include <curl/curl.h>

#include "fuzz_hulp.h"
#include "uTekstHulp.h"
#include "uTls.h"

namespace {

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool AlleenNaamTekens(const std::string& host) {
  if (host.empty()) return false;
  for (const char c : host)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  return true;
}

std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return s;
}

// The host libcurl takes from url, when it takes the URL as http or https at all.
std::string CurlHost(const std::string& url) {
  CURLU* u = curl_url();
  std::string host;
  char* schema = nullptr;
  char* h = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &schema, 0) == CURLUE_OK &&
      (std::string(schema) == "http" || std::string(schema) == "https") &&
      curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK)
    host = h;
  curl_free(schema);
  curl_free(h);
  curl_url_cleanup(u);
  return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string url = AlsTekst(data, grootte);
  if (url.find('\0') != std::string::npos) return 0;
  const std::string host = HostUitUrl(url);
  EIS(host == Klein(host));
  const std::string reden = ControleerServerUrl(url);
  const std::string schema = zv::detail::KleineLetters(zv::detail::Trim(url));
  if (reden.empty()) EIS(schema.starts_with("https://") || (schema.starts_with("http://") && IsLoopback(host)));
  const std::string curlHost = CurlHost(url);
  // Only a URL the rule lets through is ever connected to.
  // Host names only: a host with other characters (empty, or "%" that libcurl decodes) or
  // an IPv4 address in a form that libcurl rewrites (shortened, hexadecimal "0x0", octal)
  // fails every certificate check of the guard. libcurl writes every IPv4 address it reads
  // as four dotted decimal numbers, and a letter alone does not make a name.
  const bool naam = host.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos &&
                    curlHost.find_first_not_of("0123456789.") != std::string::npos;
  if (reden.empty() && naam && AlleenNaamTekens(host) && AlleenNaamTekens(curlHost)) EIS(Klein(curlHost) == host);
  return 0;
}
