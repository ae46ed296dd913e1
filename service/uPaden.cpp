/*
 * Finds the executable's path and the home folder. It reads /proc/self/exe and HOME unless a seam
 * has set an override first. ExeMap and ExeNaam split the result of ExePad at its last slash.
 */
#include "uPaden.h"

#include <cstdlib>
#include <filesystem>

namespace zv {
namespace {
std::string g_exePad;
std::optional<std::string> g_home;
}  // namespace

std::string ExePad() {
  // A non-empty override from ZetExePad wins over /proc.
  if (!g_exePad.empty()) return g_exePad;
  std::error_code ec;
  auto pad = std::filesystem::read_symlink("/proc/self/exe", ec);
  // This returns an empty string when the link cannot be read.
  return ec ? std::string() : pad.string();
}

std::string ExeMap() {
  const std::string pad = ExePad();
  const auto slash = pad.rfind('/');
  // An empty or slash-less path gives "./". "/opt/zv/client" gives "/opt/zv/".
  return slash == std::string::npos ? std::string("./") : pad.substr(0, slash + 1);
}

std::string ExeNaam() {
  const std::string pad = ExePad();
  const auto slash = pad.rfind('/');
  return slash == std::string::npos ? pad : pad.substr(slash + 1);
}

std::string HomeMap() {
  // An override holding "" still counts and hides a real HOME.
  if (g_home) return *g_home;
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

namespace seam {
void ZetExePad(const std::string& pad) { g_exePad = pad; }
void ZetHome(const std::optional<std::string>& home) { g_home = home; }
}  // namespace seam

}  // namespace zv
