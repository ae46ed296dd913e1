// Receiving a reply body with libcurl within an upper size: a server that never stops
// sending must not fill memory, and no exception may cross a libcurl callback.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace zv::detail {

struct TBegrensdeBody {
  std::string Tekst;
  std::size_t Max = 0;
  bool TeGroot = false;  // the transfer was aborted because the body passed Max
};

// Performs the transfer of client with its reply body going into body. An announced length
// past body.Max ends it before any byte of the body; past Max while receiving (or when memory
// runs out) the body takes nothing, which makes libcurl abort. Either way body.TeGroot is set.
CURLcode OntvangBegrensd(CURL* client, TBegrensdeBody& body);

// "64 MiB" for 64 << 20.
std::string MiB(std::size_t bytes);

}  // namespace zv::detail
