// Runs a bound cpp-httplib server's accept loop on its own thread and returns once the loop
// runs: httplib's stop() only reaches a running loop, so stopping earlier would hang the join.
#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

inline std::thread LuisterOpDraad(httplib::Server& server) {
  std::thread draad([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return draad;
}
