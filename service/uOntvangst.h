// Receiving a reply body with libcurl within an upper size: a server that never stops
// sending must not fill memory, and no exception may cross a libcurl callback.
#pragma once

#include <cstddef>
#include <string>

namespace zv::detail {

struct TBegrensdeBody {
  std::string Tekst;
  std::size_t Max = 0;
  bool TeGroot = false;  // the transfer was aborted because the body passed Max
};

// CURLOPT_WRITEFUNCTION for a TBegrensdeBody in CURLOPT_WRITEDATA. Past Max (or when
// memory runs out) it takes nothing, which makes libcurl abort the transfer.
size_t SchrijfBegrensd(char* data, size_t grootte, size_t aantal, void* doel) noexcept;

// "64 MiB" for 64 << 20.
std::string MiB(std::size_t bytes);

}  // namespace zv::detail
