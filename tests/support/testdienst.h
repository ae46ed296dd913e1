// The scripted test service: a real HTTP or HTTPS server on 127.0.0.1, on a free port chosen
// when it starts. Each test scripts the replies (per action of "?action=", per path, or a
// default) and reads back every request exactly as it arrived: method, target, headers in
// their order on the wire, body.
//
// Inside, cpp-httplib answers behind a small front that accepts the client's connection
// (terminating TLS for HTTPS with a certificate of TTestCertificaten), records the raw
// request and hands it on; so what is recorded is byte for byte what the client sent.
// One request per connection: every reply closes its connection.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testcertificaten.h"

using TKoppen = std::vector<std::pair<std::string, std::string>>;

struct TOpgenomenVerzoek {
  std::string Methode;
  std::string Pad;    // target up to "?"
  std::string Query;  // after "?", raw; empty when none
  TKoppen Koppen;     // in the order received
  std::string Body;
  bool Tls = false;
  std::string Versie;                    // "HTTP/1.1" from the request line
  std::vector<std::string> AangebodenAlpn;  // protocols the client offered by ALPN (HTTPS)
  std::string GekozenAlpn;               // the one the service chose; empty when none

  // Value of the first header with this name (any case); empty when absent.
  std::string Kop(const std::string& naam) const;
  bool HeeftKop(const std::string& naam) const;
  // Value of one query parameter (not decoded); empty when absent.
  std::string Param(const std::string& naam) const;
  std::vector<std::string> KopNamen() const;
};

struct TScriptAntwoord {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";  // empty: no Content-Type header
  TKoppen Koppen;                                 // further reply headers
  std::chrono::milliseconds Pauze{0};             // wait before answering
  bool Verbreek = false;                          // close the connection without any reply
  // The head of this reply (status, Content-Type, Koppen) and then Body over and over,
  // without Content-Length, until the client goes away.
  bool Eindeloos = false;

  static TScriptAntwoord Json(const std::string& body, int status = 200);
  static TScriptAntwoord Bestand(const std::string& inhoud, const std::string& contentType,
                                 const std::string& contentDisposition);
  static TScriptAntwoord Doorverwijzing(const std::string& naar, int status = 302);
};

class TTestDienst {
 public:
  enum class TSoort { Http, Https };
  // For HTTPS the server shows `certificaat` (default: TTestCertificaten::Localhost()).
  // `adres` is the IPv4 address listened on; any of 127.0.0.0/8 serves as a loopback
  // address that is not named 127.0.0.1.
  explicit TTestDienst(TSoort soort = TSoort::Http, const TSleutelPaar* certificaat = nullptr,
                       const std::string& adres = "127.0.0.1");
  ~TTestDienst();
  TTestDienst(const TTestDienst&) = delete;
  TTestDienst& operator=(const TTestDienst&) = delete;

  int Poort() const;
  // "http://<adres>:<poort>" or "https://localhost:<poort>" (host may be overridden).
  std::string Basis(const std::string& host = "") const;
  // Basis() + "/backend/api.php", the usual server URL.
  std::string ApiUrl(const std::string& host = "") const;

  // Scripting: the reply for requests with "?action=<actie>", else for a path, else the
  // default (404 with "ok" false until set). Each call replaces the earlier script of its key.
  void Actie(const std::string& actie, const TScriptAntwoord& antwoord);
  void Pad(const std::string& pad, const TScriptAntwoord& antwoord);
  void Standaard(const TScriptAntwoord& antwoord);
  // Replies given out in turn for one action; the last one repeats.
  void ActieReeks(const std::string& actie, const std::vector<TScriptAntwoord>& antwoorden);

  // HTTPS: choose "h2" when the client offers it by ALPN, as most public servers do
  // (otherwise "http/1.1" when offered). A client that accepts speaks HTTP/2 from then on,
  // which the service records as a request with method "PRI".
  void BiedHttp2Aan();

  std::vector<TOpgenomenVerzoek> Verzoeken() const;
  // The action of every request in order, and the bodies sent with one action.
  std::vector<std::string> Acties() const;
  std::vector<std::string> Bodies(const std::string& actie) const;
  // The last request; fails the test when there is none.
  TOpgenomenVerzoek Laatste() const;
  void WisVerzoeken();

  struct TBinnen;

 private:
  std::unique_ptr<TBinnen> binnen_;
};
