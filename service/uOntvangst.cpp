#include "uOntvangst.h"

namespace zv::detail {

size_t SchrijfBegrensd(char* data, size_t grootte, size_t aantal, void* doel) noexcept {
  auto& body = *static_cast<TBegrensdeBody*>(doel);
  const size_t n = grootte * aantal;
  if (body.Tekst.size() > body.Max || n > body.Max - body.Tekst.size()) {
    body.TeGroot = true;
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

std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace zv::detail
