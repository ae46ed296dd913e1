// Where the client lives on disk: the executable's own path and the home folder.
// Tests point both elsewhere through the seams; production code never calls them.
#pragma once

#include <optional>
#include <string>

namespace zv {

// Full path of the running executable (from /proc/self/exe).
std::string ExePad();
// Folder of the executable, ending in "/".
std::string ExeMap();
// File name of the executable, without folder.
std::string ExeNaam();
// Value of HOME; empty when unset.
std::string HomeMap();

namespace seam {
// Pretend the executable is at this path (empty: the real one again).
void ZetExePad(const std::string& pad);
// Pretend HOME has this value (nullopt: the real environment again).
void ZetHome(const std::optional<std::string>& home);
}  // namespace seam

}  // namespace zv
