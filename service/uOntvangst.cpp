/*
 * Receives a libcurl reply body while enforcing the limit set in TBegrensdeBody.Max.
 * OntvangBegrensd sets the announced-length limit and the write callback, then runs the transfer.
 * SchrijfBegrensd appends each chunk and refuses one that would pass Max or run out of memory.
 */
#include "uOntvangst.h"

namespace zv::detail {
namespace {

// No exception may cross this libcurl callback.
size_t SchrijfBegrensd(char* data, size_t grootte, size_t aantal, void* doel) noexcept {
  auto& body = *static_cast<TBegrensdeBody*>(doel);
  const size_t n = grootte * aantal;
  // The first test guarantees Max - size cannot wrap. Example: Max 10, 8 bytes held, a 3-byte
  // chunk: 3 > 2, so the chunk is refused.
  if (body.Tekst.size() > body.Max || n > body.Max - body.Tekst.size()) {
    body.TeGroot = true;
    // Returning a count other than n makes libcurl abort the transfer with a write error.
    return 0;
  }
  try {
    body.Tekst.append(data, n);
  } catch (...) {
    body.TeGroot = true;
    return 0;
  }
  return n;
}

}  // namespace

CURLcode OntvangBegrensd(CURL* client, TBegrensdeBody& body) {
  curl_easy_setopt(client, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.Max));
  curl_easy_setopt(client, CURLOPT_WRITEFUNCTION, &SchrijfBegrensd);
  curl_easy_setopt(client, CURLOPT_WRITEDATA, &body);
  const CURLcode rc = curl_easy_perform(client);
  if (rc == CURLE_FILESIZE_EXCEEDED) body.TeGroot = true;
  return rc;
}

// Whole MiB, rounded down: 64 << 20 gives "64 MiB", and anything below 1 MiB gives "0 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace zv::detail
