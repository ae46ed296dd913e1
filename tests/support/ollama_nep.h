// A stand-in for the local Ollama server: cpp-httplib on 127.0.0.1 at a free port, with
// scripted replies per path, an optional delay before every reply, a record of each request
// and a hook that sees each request while its client still waits. While it lives, the
// client's Ollama port points at it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TOllamaNep {
 public:
  struct TVerzoek {
    std::string methode, pad, body;
    httplib::Headers koppen;
  };

  TOllamaNep();
  ~TOllamaNep();
  TOllamaNep(const TOllamaNep&) = delete;
  TOllamaNep& operator=(const TOllamaNep&) = delete;

  int Poort() const { return poort_; }
  // The reply to every request for pad; an unscripted path gets 404 with an empty body.
  void Antwoord(const std::string& pad, int status, const std::string& body);
  // Every reply waits this long first (cut short when the server stops).
  void Vertraag(std::chrono::milliseconds vertraging);
  std::vector<TVerzoek> Verzoeken() const;
  // Runs on the server's thread for every request, after it is recorded and before its reply.
  void BijVerzoek(std::function<void(const TVerzoek&)> hook);

 private:
  void Behandel(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  std::thread draad_;
  int poort_ = 0;
  mutable std::mutex slot_;
  std::condition_variable stop_signaal_;
  bool stoppen_ = false;
  std::chrono::milliseconds vertraging_{0};
  std::map<std::string, std::pair<int, std::string>> antwoorden_;
  std::vector<TVerzoek> verzoeken_;
  std::function<void(const TVerzoek&)> bijVerzoek_;
};
