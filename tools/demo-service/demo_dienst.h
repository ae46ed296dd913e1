// The demo service: a local stand-in for the hosted Zalvento service, so that the desktop
// client can be run and tested end to end without it. It answers the client's API on
// http://127.0.0.1:PORT/backend/api.php and serves /downloads/versie.txt. Its sample data
// is read from a data folder once, at construction; every change lives in memory only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zv::demo {

class TDemoDienst {
 public:
  // Reads the sample data from dataMap; throws std::runtime_error naming the file that is
  // missing or unreadable.
  explicit TDemoDienst(const std::string& dataMap = DefaultDataMap());
  ~TDemoDienst();
  TDemoDienst(const TDemoDienst&) = delete;
  TDemoDienst& operator=(const TDemoDienst&) = delete;

  // Listens on 127.0.0.1 only; poort 0 picks a free port. Returns the port in use.
  // Throws std::runtime_error when the port cannot be bound or the service already runs.
  int Start(int poort = 0);
  void Stop();
  int Poort() const;

  // One line per request (action, user, outcome); never passwords, tokens or secrets.
  void ZetLog(std::function<void(const std::string&)> log);

  static std::string DefaultDataMap();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zv::demo
