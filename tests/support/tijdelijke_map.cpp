/*
 * Creates a uniquely named folder under the system temporary directory and, on destruction,
 * removes it with everything inside after giving every folder back its owner permissions.
 */
#include "tijdelijke_map.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

TTijdelijkeMap::TTijdelijkeMap() {
  // mkdtemp overwrites the six X's in place, so this one buffer is both the template and the
  // resulting path.
  std::string sjabloon = (std::filesystem::temp_directory_path() / "zvtest-XXXXXX").string();
  if (!mkdtemp(sjabloon.data())) throw std::runtime_error("mkdtemp failed");
  pad_ = sjabloon;
}

TTijdelijkeMap::~TTijdelijkeMap() {
  // Each call below reports into ec instead of throwing, so the destructor goes on even when a
  // step fails.
  std::error_code ec;
  // Restore write permission so a test that made a folder read-only can still be cleaned.
  for (auto it = std::filesystem::recursive_directory_iterator(pad_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
  std::filesystem::permissions(pad_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(pad_, ec);
}
