/*
 * Runs a scripted HTTP or HTTPS test service in two layers. A front accept loop reads each raw
 * request, through TLS when Https, and records it with what ALPN offered and chose. It then picks
 * a scripted reply and stores it under a numbered ticket. The request goes on, with the ticket in
 * a header, to a cpp-httplib server on another loopback port, whose handler takes the ticket and
 * builds the reply; the raw reply bytes return to the client. Replies marked Verbreek or Eindeloos
 * skip that server. TBinnen keeps all shared state under one mutex, and Stop wakes the loop
 * through an eventfd and waits for every connection thread.
 */
#include "testdienst.h"

#include "httplib_draad.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Carries the ticket from the front loop to the back server.
const char* const kAntwoordKop = "X-Testdienst-Antwoord";
// Once more than 1 MiB of head is buffered without a blank line, LeesVerzoek gives up.
constexpr size_t kMaxKop = 1 << 20;

// Used for case-insensitive header names; the unsigned char parameter keeps tolower away from
// negative values.
std::string Klein(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Strips spaces and tabs at both ends: " a b\t" becomes "a b", and an all-blank string becomes "".
std::string TrimSpaties(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// One accepted client connection, plain or TLS.
class TKanaal {
 public:
  TKanaal(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
  // Returns bytes read, 0 at end of stream or below 0 on error, for either transport.
  ssize_t Lees(char* buf, size_t n) { return ssl_ ? SSL_read(ssl_, buf, int(n)) : ::recv(fd_, buf, n, 0); }
  // Loops because send and SSL_write may write only part; MSG_NOSIGNAL keeps a plain send to a
  // closed peer from raising SIGPIPE.
  bool Schrijf(const std::string& data) {
    size_t gedaan = 0;
    while (gedaan < data.size()) {
      const ssize_t n = ssl_ ? SSL_write(ssl_, data.data() + gedaan, int(data.size() - gedaan))
                             : ::send(fd_, data.data() + gedaan, data.size() - gedaan, MSG_NOSIGNAL);
      if (n <= 0) return false;
      gedaan += size_t(n);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_;
};

struct TRuwVerzoek {
  TOpgenomenVerzoek Verzoek;
  std::string Doel;  // request target as received
  std::string Versie;
};

// Reads one request: head up to the blank line, then Content-Length bytes of body.
std::optional<TRuwVerzoek> LeesVerzoek(TKanaal& kanaal) {
  std::string buf;
  char blok[16384];
  size_t kopEind;
  while ((kopEind = buf.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = kanaal.Lees(blok, sizeof blok);
    // The size check comes before the append, so the buffer can end up just over kMaxKop by one
    // block.
    if (n <= 0 || buf.size() > kMaxKop) return std::nullopt;
    buf.append(blok, size_t(n));
  }
  TRuwVerzoek ruw;
  std::istringstream kop(buf.substr(0, kopEind));
  std::string regel;
  // For example, "POST /backend/api.php?action=x HTTP/1.1" gives Methode POST, Doel
  // "/backend/api.php?action=x" and Versie HTTP/1.1.
  std::getline(kop, regel);
  if (!regel.empty() && regel.back() == '\r') regel.pop_back();
  std::istringstream(regel) >> ruw.Verzoek.Methode >> ruw.Doel >> ruw.Versie;
  ruw.Verzoek.Versie = ruw.Versie;
  // With the example above, Pad is "/backend/api.php" and Query is "action=x"; with no '?', Pad is
  // the whole target.
  const auto vraag = ruw.Doel.find('?');
  ruw.Verzoek.Pad = ruw.Doel.substr(0, vraag);
  if (vraag != std::string::npos) ruw.Verzoek.Query = ruw.Doel.substr(vraag + 1);
  while (std::getline(kop, regel)) {
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    const auto dubbele = regel.find(':');
    // Lines without a colon are skipped rather than rejected.
    if (dubbele == std::string::npos) continue;
    ruw.Verzoek.Koppen.emplace_back(regel.substr(0, dubbele), TrimSpaties(regel.substr(dubbele + 1)));
  }
  // A client that sent Expect waits for this interim reply before sending its body.
  if (Klein(ruw.Verzoek.Kop("Expect")) == "100-continue") kanaal.Schrijf("HTTP/1.1 100 Continue\r\n\r\n");
  const std::string lengteTekst = ruw.Verzoek.Kop("Content-Length");
  const size_t lengte = lengteTekst.empty() ? 0 : std::stoul(lengteTekst);
  // Body bytes that arrived with the head are kept; any bytes past Content-Length are cut off
  // below.
  ruw.Verzoek.Body = buf.substr(kopEind + 4);
  while (ruw.Verzoek.Body.size() < lengte) {
    const ssize_t n = kanaal.Lees(blok, sizeof blok);
    if (n <= 0) return std::nullopt;
    ruw.Verzoek.Body.append(blok, size_t(n));
  }
  ruw.Verzoek.Body.resize(lengte);
  return ruw;
}

// Connects to the back server; returns -1 on failure.
int VerbindLokaal(int poort) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_port = htons(uint16_t(poort));
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

SSL_CTX* MaakServerContext(const TSleutelPaar& paar) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  BIO* certBio = BIO_new_mem_buf(paar.CertPem.data(), int(paar.CertPem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO* sleutelBio = BIO_new_mem_buf(paar.SleutelPem.data(), int(paar.SleutelPem.size()));
  EVP_PKEY* sleutel = PEM_read_bio_PrivateKey(sleutelBio, nullptr, nullptr, nullptr);
  // The use_ calls take their own references, so the parsed certificate and key are freed below
  // either way.
  const bool ok = cert && sleutel && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, sleutel) == 1;
  X509_free(cert);
  EVP_PKEY_free(sleutel);
  BIO_free(certBio);
  BIO_free(sleutelBio);
  if (!ok) {
    SSL_CTX_free(ctx);
    throw std::runtime_error("test service: server certificate not usable");
  }
  return ctx;
}

}  // namespace

// ---------------------------------------------------------------------------------------

std::string TOpgenomenVerzoek::Kop(const std::string& naam) const {
  // The first case-insensitive match wins; an absent header gives "", just as an empty value does,
  // which HeeftKop tells apart.
  for (const auto& [n, w] : Koppen)
    if (Klein(n) == Klein(naam)) return w;
  return "";
}

bool TOpgenomenVerzoek::HeeftKop(const std::string& naam) const {
  return std::any_of(Koppen.begin(), Koppen.end(), [&](const auto& k) { return Klein(k.first) == Klein(naam); });
}

// Returns the raw, undecoded value of the first part: with Query "a=1&action=x", Param("action")
// is "x", and a missing name gives "".
std::string TOpgenomenVerzoek::Param(const std::string& naam) const {
  std::istringstream delen(Query);
  std::string deel;
  while (std::getline(delen, deel, '&'))
    if (deel.starts_with(naam + "=")) return deel.substr(naam.size() + 1);
  return "";
}

std::vector<std::string> TOpgenomenVerzoek::KopNamen() const {
  std::vector<std::string> namen;
  for (const auto& k : Koppen) namen.push_back(k.first);
  return namen;
}

// Only Status and Body are set; every other field keeps its default.
TScriptAntwoord TScriptAntwoord::Json(const std::string& body, int status) {
  TScriptAntwoord a;
  a.Status = status;
  a.Body = body;
  return a;
}

TScriptAntwoord TScriptAntwoord::Bestand(const std::string& inhoud, const std::string& contentType,
                                         const std::string& contentDisposition) {
  TScriptAntwoord a;
  a.Body = inhoud;
  a.ContentType = contentType;
  if (!contentDisposition.empty()) a.Koppen.emplace_back("Content-Disposition", contentDisposition);
  return a;
}

// A redirect with a Location header and an empty text/plain body.
TScriptAntwoord TScriptAntwoord::Doorverwijzing(const std::string& naar, int status) {
  TScriptAntwoord a;
  a.Status = status;
  a.ContentType = "text/plain";
  a.Koppen.emplace_back("Location", naar);
  return a;
}

// ---------------------------------------------------------------------------------------

struct TTestDienst::TBinnen {
  TSoort soort;
  std::string adres;
  SSL_CTX* ctx = nullptr;
  int luister = -1;
  int wekker = -1;  // eventfd that wakes the accept loop when the service stops
  int poort = 0;
  httplib::Server achter;
  int achterPoort = 0;
  std::thread achterDraad, acceptDraad;

  mutable std::mutex mutex;
  std::condition_variable klaar;
  std::vector<TOpgenomenVerzoek> verzoeken;
  // Reply queues keyed by the action query parameter and by exact path.
  std::map<std::string, std::deque<TScriptAntwoord>> perActie, perPad;
  // Used when neither an action nor a path is scripted.
  std::deque<TScriptAntwoord> standaard{TScriptAntwoord::Json(R"({"ok":false,"error":"niet gescript"})", 404)};
  // Replies handed out by ticket and waiting for the back server to claim them.
  std::map<long, TScriptAntwoord> uitgegeven;
  long volgnummer = 0;
  // Descriptors of live connections, which Stop shuts so that blocked reads return.
  std::set<int> open;
  // Connection threads not yet past Sluit; Stop waits for this count to reach zero.
  int lopend = 0;
  bool stoppen = false;
  // Atomic because handshake threads read it without taking the mutex.
  std::atomic<bool> biedH2{false};

  // What one TLS handshake offered and chose by ALPN.
  struct TAlpn {
    TBinnen* dienst = nullptr;
    std::vector<std::string> aangeboden;
    std::string gekozen;
  };

  // Parses the client's wire-format list, where each entry is one length byte and then that many
  // bytes (for example "\x02h2\x08http/1.1"). The loop bound stops at a truncated entry. It picks
  // h2 only after BiedHttp2Aan, else http/1.1, and otherwise declines ALPN.
  static int KiesAlpn(SSL* ssl, const unsigned char** uit, unsigned char* uitLengte, const unsigned char* in,
                      unsigned inLengte, void*) {
    auto* alpn = static_cast<TAlpn*>(SSL_get_app_data(ssl));
    if (!alpn) return SSL_TLSEXT_ERR_NOACK;
    for (unsigned i = 0; i < inLengte && i + 1 + in[i] <= inLengte; i += 1u + in[i])
      alpn->aangeboden.emplace_back(reinterpret_cast<const char*>(in + i + 1), in[i]);
    const auto biedt = [&](const std::string& p) {
      return std::find(alpn->aangeboden.begin(), alpn->aangeboden.end(), p) != alpn->aangeboden.end();
    };
    const std::string keuze = alpn->dienst->biedH2 && biedt("h2") ? "h2" : biedt("http/1.1") ? "http/1.1" : "";
    if (keuze.empty()) return SSL_TLSEXT_ERR_NOACK;
    alpn->gekozen = keuze;
    // Points into the client's list, which lives as long as the handshake.
    for (unsigned i = 0; i < inLengte; i += 1u + in[i])
      if (std::string(reinterpret_cast<const char*>(in + i + 1), in[i]) == keuze) {
        *uit = in + i + 1;
        *uitLengte = in[i];
      }
    return SSL_TLSEXT_ERR_OK;
  }

  // The scripted head, then the body again and again until the client stops reading.
  static void StroomEindeloos(TKanaal& kanaal, const TScriptAntwoord& a) {
    // No Content-Length and Connection: close, so for the client the body only ends when the
    // connection does.
    std::string kop = "HTTP/1.1 " + std::to_string(a.Status) + " Stroom\r\nConnection: close\r\n";
    if (!a.ContentType.empty()) kop += "Content-Type: " + a.ContentType + "\r\n";
    for (const auto& [naam, waarde] : a.Koppen) kop += naam + ": " + waarde + "\r\n";
    if (!kanaal.Schrijf(kop + "\r\n")) return;
    std::string blok;
    while (blok.size() < 65536) blok += a.Body.empty() ? std::string("x") : a.Body;
    constexpr size_t kVeiligheid = size_t(4) << 30;  // a client without any limit ends the test here
    // Stops after 4 GiB or at the first failed write.
    for (size_t gestuurd = 0; gestuurd < kVeiligheid && kanaal.Schrijf(blok);) gestuurd += blok.size();
  }

  // The last reply stays in the queue: [A, B] answers A, then B, then B for every later request.
  static TScriptAntwoord Neem(std::deque<TScriptAntwoord>& rij) {
    TScriptAntwoord a = rij.front();
    if (rij.size() > 1) rij.pop_front();
    return a;
  }

  // The caller holds the mutex. An action queue left empty falls through to the path, then to
  // standaard.
  TScriptAntwoord Kies(const TOpgenomenVerzoek& v) {
    const auto actie = perActie.find(v.Param("action"));
    if (actie != perActie.end() && !actie->second.empty()) return Neem(actie->second);
    const auto pad = perPad.find(v.Pad);
    if (pad != perPad.end()) return Neem(pad->second);
    return Neem(standaard);
  }

  void Beantwoord(const httplib::Request& req, httplib::Response& res) {
    TScriptAntwoord a;
    {
      std::lock_guard lock(mutex);
      // The ticket was stored by Bedien under the same mutex before the request was forwarded, so
      // it is present here.
      const auto it = uitgegeven.find(std::stol(req.get_header_value(kAntwoordKop)));
      a = it->second;
      uitgegeven.erase(it);
    }
    if (a.Pauze.count() > 0) std::this_thread::sleep_for(a.Pauze);
    res.status = a.Status;
    for (const auto& [naam, waarde] : a.Koppen) res.set_header(naam.c_str(), waarde);
    // set_content would add a Content-Type header, so an empty ContentType sets the body directly.
    if (a.ContentType.empty())
      res.body = a.Body;
    else
      res.set_content(a.Body, a.ContentType.c_str());
  }

  // The request as received goes on with a ticket for its scripted reply; the reply,
  // read to the end, goes back to the client unchanged.
  std::string Doorgeven(const TRuwVerzoek& ruw, long kaartje) {
    // Rebuilt from Doel as received, so the query string reaches the back server unchanged.
    std::string uit = ruw.Verzoek.Methode + " " + ruw.Doel + " " + ruw.Versie + "\r\n";
    for (const auto& [naam, waarde] : ruw.Verzoek.Koppen)
      if (Klein(naam) != "expect" && Klein(naam) != "connection") uit += naam + ": " + waarde + "\r\n";
    uit += std::string(kAntwoordKop) + ": " + std::to_string(kaartje) + "\r\nConnection: close\r\n\r\n" + ruw.Verzoek.Body;
    const int fd = VerbindLokaal(achterPoort);
    // On a failed connect, the client is sent an empty write and then the connection closes.
    if (fd < 0) return "";
    TKanaal achterKanaal(fd, nullptr);
    std::string antwoord;
    if (achterKanaal.Schrijf(uit)) {
      char blok[16384];
      ssize_t n;
      while ((n = achterKanaal.Lees(blok, sizeof blok)) > 0) antwoord.append(blok, size_t(n));
    }
    ::close(fd);
    return antwoord;
  }

  // Serves one request per connection.
  void Bedien(TKanaal& kanaal, const TAlpn& alpn) {
    const auto ruw = LeesVerzoek(kanaal);
    if (!ruw) return;
    TScriptAntwoord antwoord;
    long kaartje;
    {
      std::lock_guard lock(mutex);
      // Recorded under the lock together with the transport and ALPN details of this connection.
      TOpgenomenVerzoek v = ruw->Verzoek;
      v.Tls = soort == TSoort::Https;
      v.AangebodenAlpn = alpn.aangeboden;
      v.GekozenAlpn = alpn.gekozen;
      verzoeken.push_back(v);
      antwoord = Kies(v);
      kaartje = ++volgnummer;
      // Stored before forwarding, so Beantwoord can find it.
      uitgegeven[kaartje] = antwoord;
    }
    // The back server never sees these requests, so their ticket is withdrawn; Verbreek closes
    // without writing anything.
    if (antwoord.Verbreek || antwoord.Eindeloos) {
      {
        std::lock_guard lock(mutex);
        uitgegeven.erase(kaartje);
      }
      if (antwoord.Eindeloos) StroomEindeloos(kanaal, antwoord);
      return;
    }
    kanaal.Schrijf(Doorgeven(*ruw, kaartje));
  }

  void Verbinding(int fd) {
    SSL* ssl = nullptr;
    // Lives on this thread's stack and reaches KiesAlpn through the SSL app data during
    // SSL_accept.
    TAlpn alpn;
    alpn.dienst = this;
    if (ctx) {
      ssl = SSL_new(ctx);
      SSL_set_app_data(ssl, &alpn);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ssl = nullptr;
        // Clears this thread's OpenSSL error queue, so a failed handshake leaves nothing behind
        // for later calls on it.
        ERR_clear_error();
        Sluit(fd);
        return;
      }
    }
    TKanaal kanaal(fd, ssl);
    Bedien(kanaal, alpn);
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ERR_clear_error();
    }
    Sluit(fd);
  }

  // Removes the descriptor from open before closing it, so Stop never shuts a number that has been
  // reused. The decrement wakes Stop.
  void Sluit(int fd) {
    std::lock_guard lock(mutex);
    open.erase(fd);
    ::close(fd);
    --lopend;
    klaar.notify_all();
  }

  void Accepteer() {
    for (;;) {
      pollfd wacht[2] = {{luister, POLLIN, 0}, {wekker, POLLIN, 0}};
      // EINTR falls through and polls again; any other poll error ends the loop.
      if (::poll(wacht, 2, -1) < 0 && errno != EINTR) return;
      // A readable eventfd means Stop has run.
      if (wacht[1].revents) return;
      if (!(wacht[0].revents & POLLIN)) continue;
      // The listening socket is non-blocking: a connection reset between poll and accept
      // must not leave this thread blocked in accept, where Stop could never wake it.
      const int fd = ::accept4(luister, nullptr, nullptr, SOCK_CLOEXEC);
      // A failed accept, such as EAGAIN after a reset, just polls again.
      if (fd < 0) continue;
      std::lock_guard lock(mutex);
      // Checked under the mutex, so once Stop has set stoppen no new connection thread starts and
      // lopend can only fall.
      if (stoppen) {
        ::close(fd);
        return;
      }
      open.insert(fd);
      ++lopend;
      // Detached; Stop tracks the thread through lopend instead of joining it.
      std::thread([this, fd] { Verbinding(fd); }).detach();
    }
  }

  void Start() {
    // A TLS write to a client that has gone must fail, not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Beantwoord(req, res); };
    achter.Get(".*", handler);
    achter.Post(".*", handler);
    achter.Put(".*", handler);
    achter.Delete(".*", handler);
    achter.Patch(".*", handler);
    achter.Options(".*", handler);
    // The back server is started first, so achterPoort is known before any request can be
    // forwarded.
    achterPoort = achter.bind_to_any_port("127.0.0.1");
    if (achterPoort <= 0) throw std::runtime_error("test service: no free port");
    achterDraad = LuisterOpDraad(achter);

    wekker = ::eventfd(0, EFD_CLOEXEC);
    luister = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int ja = 1;
    ::setsockopt(luister, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    // adres must be a dotted IPv4 address.
    if (::inet_pton(AF_INET, this->adres.c_str(), &adres.sin_addr) != 1)
      throw std::runtime_error("test service: bad address " + this->adres);
    socklen_t lengte = sizeof adres;
    // Port 0 lets the kernel choose a port, which getsockname then reads back.
    if (::bind(luister, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 || ::listen(luister, 64) != 0 ||
        ::getsockname(luister, reinterpret_cast<sockaddr*>(&adres), &lengte) != 0)
      throw std::runtime_error("test service: cannot listen");
    poort = ntohs(adres.sin_port);
    acceptDraad = std::thread([this] { Accepteer(); });
  }

  // Order matters. Shutting the open sockets makes blocked reads return. The eventfd wakes the
  // accept loop. The back server stops only after every connection thread is done, since those
  // threads may still forward to it. The context is freed last, after all SSL objects. This also
  // runs after a partial Start, hence the guards.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stoppen = true;
      for (int fd : open) ::shutdown(fd, SHUT_RDWR);
    }
    if (wekker >= 0) {
      const uint64_t een = 1;
      [[maybe_unused]] const ssize_t n = ::write(wekker, &een, sizeof een);
    }
    if (acceptDraad.joinable()) acceptDraad.join();
    if (luister >= 0) ::close(luister);
    if (wekker >= 0) ::close(wekker);
    {
      std::unique_lock lock(mutex);
      klaar.wait(lock, [this] { return lopend == 0; });
    }
    achter.stop();
    if (achterDraad.joinable()) achterDraad.join();
    if (ctx) SSL_CTX_free(ctx);
  }
};

TTestDienst::TTestDienst(TSoort soort, const TSleutelPaar* certificaat, const std::string& adres)
    : binnen_(std::make_unique<TBinnen>()) {
  binnen_->soort = soort;
  binnen_->adres = adres;
  if (soort == TSoort::Https) {
    // Without a given pair, the Localhost certificate is served.
    binnen_->ctx = MaakServerContext(certificaat ? *certificaat : TTestCertificaten::Geef().Localhost());
    // No callback argument is passed, because each connection hands over its own TAlpn through the
    // SSL app data.
    SSL_CTX_set_alpn_select_cb(binnen_->ctx, &TBinnen::KiesAlpn, nullptr);
  }
  try {
    binnen_->Start();
  } catch (...) {
    binnen_->Stop();
    throw;
  }
}

TTestDienst::~TTestDienst() { binnen_->Stop(); }

int TTestDienst::Poort() const { return binnen_->poort; }

std::string TTestDienst::Basis(const std::string& host) const {
  const bool tls = binnen_->soort == TSoort::Https;
  const std::string h = !host.empty() ? host : tls ? "localhost" : binnen_->adres;
  return (tls ? "https://" : "http://") + h + ":" + std::to_string(Poort());
}

std::string TTestDienst::ApiUrl(const std::string& host) const { return Basis(host) + "/backend/api.php"; }

void TTestDienst::Actie(const std::string& actie, const TScriptAntwoord& antwoord) {
  std::lock_guard lock(binnen_->mutex);
  // A single reply, which Neem repeats for every request with this action.
  binnen_->perActie[actie] = {antwoord};
}

void TTestDienst::ActieReeks(const std::string& actie, const std::vector<TScriptAntwoord>& antwoorden) {
  std::lock_guard lock(binnen_->mutex);
  // Given in order, with the last one repeating; an empty vector makes the action fall through to
  // path and default.
  binnen_->perActie[actie].assign(antwoorden.begin(), antwoorden.end());
}

void TTestDienst::Pad(const std::string& pad, const TScriptAntwoord& antwoord) {
  std::lock_guard lock(binnen_->mutex);
  binnen_->perPad[pad] = {antwoord};
}

void TTestDienst::Standaard(const TScriptAntwoord& antwoord) {
  std::lock_guard lock(binnen_->mutex);
  binnen_->standaard = {antwoord};
}

// Affects only handshakes that come after this call.
void TTestDienst::BiedHttp2Aan() { binnen_->biedH2 = true; }

std::vector<TOpgenomenVerzoek> TTestDienst::Verzoeken() const {
  std::lock_guard lock(binnen_->mutex);
  return binnen_->verzoeken;
}

TOpgenomenVerzoek TTestDienst::Laatste() const {
  std::lock_guard lock(binnen_->mutex);
  if (binnen_->verzoeken.empty()) {
    // Records a non-fatal test failure and returns an empty request.
    ADD_FAILURE() << "the test service received no request";
    return {};
  }
  return binnen_->verzoeken.back();
}

void TTestDienst::WisVerzoeken() {
  std::lock_guard lock(binnen_->mutex);
  binnen_->verzoeken.clear();
}

std::vector<std::string> TTestDienst::Acties() const {
  std::vector<std::string> uit;
  // Requests without an action parameter give "".
  for (const auto& v : Verzoeken()) uit.push_back(v.Param("action"));
  return uit;
}

std::vector<std::string> TTestDienst::Bodies(const std::string& actie) const {
  std::vector<std::string> uit;
  for (const auto& v : Verzoeken())
    if (v.Param("action") == actie) uit.push_back(v.Body);
  return uit;
}
