/*
 * Sends every GET and POST path to one handler on an httplib server bound to a free loopback port,
 * then points the client's Ollama port at it. Behandel records each request, runs the hook, then
 * waits out the delay on a condition variable that the destructor signals. A long delay therefore
 * never holds up shutdown. All scripted state is guarded by slot_.
 */
#include "ollama_nep.h"

#include "httplib_draad.h"

#include <stdexcept>

#include "uOllama.h"

TOllamaNep::TOllamaNep() {
  const auto behandel = [this](const httplib::Request& req, httplib::Response& res) { Behandel(req, res); };
  server_.Get(".*", behandel);
  server_.Post(".*", behandel);
  poort_ = server_.bind_to_any_port("127.0.0.1");
  if (poort_ <= 0) throw std::runtime_error("test Ollama server could not bind");
  // The socket listens from here on; requests wait in its backlog until the loop runs.
  draad_ = LuisterOpDraad(server_);
  zv::seam::ZetOllamaPoort(poort_);
}

TOllamaNep::~TOllamaNep() {
  // Undone first, so the client stops being pointed here before the server goes away.
  zv::seam::ZetOllamaPoort(0);
  {
    std::lock_guard<std::mutex> lock(slot_);
    stoppen_ = true;
  }
  stop_signaal_.notify_all();
  server_.stop();
  draad_.join();
}

void TOllamaNep::Antwoord(const std::string& pad, int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(slot_);
  antwoorden_[pad] = {status, body};
}

void TOllamaNep::Vertraag(std::chrono::milliseconds vertraging) {
  std::lock_guard<std::mutex> lock(slot_);
  vertraging_ = vertraging;
}

std::vector<TOllamaNep::TVerzoek> TOllamaNep::Verzoeken() const {
  std::lock_guard<std::mutex> lock(slot_);
  return verzoeken_;
}

void TOllamaNep::BijVerzoek(std::function<void(const TVerzoek&)> hook) {
  std::lock_guard<std::mutex> lock(slot_);
  bijVerzoek_ = std::move(hook);
}

void TOllamaNep::Behandel(const httplib::Request& req, httplib::Response& res) {
  const TVerzoek verzoek{req.method, req.path, req.body, req.headers};
  std::function<void(const TVerzoek&)> hook;
  {
    std::lock_guard<std::mutex> lock(slot_);
    verzoeken_.push_back(verzoek);
    hook = bijVerzoek_;
  }
  // Called without the lock, so a hook may call Verzoeken or another locked member without
  // deadlocking on the non-recursive mutex.
  if (hook) hook(verzoek);
  std::unique_lock<std::mutex> lock(slot_);
  // The predicate is checked first: with a zero delay, or once stoppen_ is set, this returns at
  // once.
  stop_signaal_.wait_for(lock, vertraging_, [this] { return stoppen_; });
  const auto it = antwoorden_.find(req.path);
  res.status = it == antwoorden_.end() ? 404 : it->second.first;
  if (it != antwoorden_.end()) res.set_content(it->second.second, "application/json");
}
