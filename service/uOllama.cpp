/*
 * Sends HTTP requests to a language-model server on the loopback address and reads the models it
 * has and its chat answers. OllamaVerzoek makes one libcurl handle for each call and receives the
 * reply through OntvangBegrensd, so a reply has a size limit. OllamaModellen and OllamaChat build
 * their requests on top of it. The port is the one piece of shared state: ZetOllamaPoort sets it,
 * and BasisAdres reads it for every request made after that.
 */
#include "uOllama.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

#include "uOntvangst.h"
#include "uTekstHulp.h"

namespace {

constexpr int kStandaardPoort = 11434;
constexpr long kVerbindTimeoutMs = 3000;
constexpr int kModellenTimeoutMs = 3000;
constexpr int kChatTimeoutMs = 300000;

// Zero stands for "not set": BasisAdres then uses kStandaardPoort.
int g_poort = 0;

std::string BasisAdres() { return "http://127.0.0.1:" + std::to_string(g_poort ? g_poort : kStandaardPoort); }

// Far beyond any answer of a local model; a server that never stops must not fill memory.
constexpr std::size_t kMaxAntwoord = std::size_t(64) << 20;

struct TCurlVrij {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TLijstVrij {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string OllamaVerzoek(const std::string& pad, const std::string& body, int leesTimeoutMs) {
  // The unique_ptr frees the handle on every way out of this function, including each throw below.
  std::unique_ptr<CURL, TCurlVrij> curl(curl_easy_init());
  if (!curl) throw std::runtime_error("HTTP-client kon niet worden gemaakt.");
  CURL* c = curl.get();
  zv::detail::TBegrensdeBody antwoord;
  antwoord.Max = kMaxAntwoord;
  // This starts empty, so fout[0] later tells whether libcurl wrote a message into it.
  char fout[CURL_ERROR_SIZE] = "";
  const std::string adres = BasisAdres() + pad;
  curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // never through a proxy from the environment
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kVerbindTimeoutMs);
  // On the loopback address the connect takes no measurable time, and a non-streamed
  // reply arrives in one piece at its end: the read time-out bounds the whole request.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(leesTimeoutMs));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fout);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));

  std::unique_ptr<curl_slist, TLijstVrij> koppen;
  // An empty body means a GET. A non-empty body means a JSON POST, so the status rule near the end
  // depends on this same test.
  if (!body.empty()) {
    koppen.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
    // The list head returned by each append takes over ownership. An "Expect:" header with no
    // value stops libcurl from waiting for a 100-continue before it sends the body.
    koppen.reset(curl_slist_append(koppen.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, koppen.get());
    // The size is set explicitly so the body needs no terminator. libcurl reads body.data() during
    // the transfer, which ends inside this call while body is still alive.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  }

  const CURLcode rc = zv::detail::OntvangBegrensd(c, antwoord);
  // An aborted oversize transfer also returns an error code, so this is tested first and the
  // message names the limit rather than libcurl's write error.
  if (antwoord.TeGroot)
    throw std::runtime_error("het antwoord is groter dan " + zv::detail::MiB(kMaxAntwoord));
  if (rc != CURLE_OK) throw std::runtime_error(fout[0] ? fout : curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Only a GET needs status 200. A POST returns its body whatever the status, and the caller
  // judges the content.
  if (body.empty() && status != 200) throw std::runtime_error("HTTP-status " + std::to_string(status));
  return std::move(antwoord.Tekst);
}

bool OllamaModellen(TJsonRij& lijst) {
  lijst.clear();
  try {
    const std::string antwoord = OllamaVerzoek("/api/tags", "", kModellenTimeoutMs);
    // Each row holds only the "name" column, so at(0) is the model name.
    for (const auto& rij : JsonNaarRijen(antwoord, "models", {"name"})) lijst.push_back(rij.at(0));
  } catch (const std::exception&) {
    // Clearing again drops any names added before a failure part-way through the list.
    lijst.clear();
    return false;
  }
  return true;
}

std::string OllamaChat(const std::string& model, const std::string& systeem, const std::string& gebruiker) {
  // The model name and both texts go through JsonEscape, so quotes or newlines in the dossier text
  // cannot break the JSON. "stream":false asks for one reply.
  const std::string body = "{\"model\":\"" + JsonEscape(model) + "\",\"stream\":false,\"messages\":[" +
                           "{\"role\":\"system\",\"content\":\"" + JsonEscape(systeem) + "\"}," +
                           "{\"role\":\"user\",\"content\":\"" + JsonEscape(gebruiker) + "\"}]}";
  std::string antwoord;
  try {
    antwoord = OllamaVerzoek("/api/chat", body, kChatTimeoutMs);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Lokale LLM niet bereikbaar of te traag: ") + e.what());
  }
  // The answer text is in content inside the message object; a reply without it yields "", which
  // the next test rejects.
  const std::string inhoud = zv::detail::Trim(JsonTekstIn(antwoord, "message", "content", ""));
  if (inhoud.empty())
    throw std::runtime_error("Het lokale model gaf geen antwoord terug (model \"" + model +
                             "\"; is het gedownload met \"ollama pull\"?).");
  return inhoud;
}

namespace zv::seam {
void ZetOllamaPoort(int poort) { g_poort = poort; }
}  // namespace zv::seam
