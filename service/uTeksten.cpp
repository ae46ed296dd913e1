#include "uTeksten.h"

#include <map>
#include <memory>

#include "uApi.h"
#include "uTekstHulp.h"

namespace {
// Absent (null) until a load succeeds; keys stored lower-cased (A-Z only).
std::unique_ptr<std::map<std::string, std::string>> g_catalogus;
}  // namespace

void VrijTeksten() { g_catalogus.reset(); }

std::string Tekst(const std::string& sleutel, const std::string& standaard) {
  if (!g_catalogus) return standaard;
  const auto it = g_catalogus->find(zv::detail::KleineLetters(sleutel));
  return it == g_catalogus->end() || it->second.empty() ? standaard : it->second;
}

namespace zv::detail {
void VulTeksten(const TJsonRijen& rijen) {
  auto catalogus = std::make_unique<std::map<std::string, std::string>>();
  for (const auto& rij : rijen) {
    const std::string& eigen = rij.at(2);
    (*catalogus)[KleineLetters(rij.at(0))] = eigen.empty() ? rij.at(1) : eigen;
  }
  g_catalogus = std::move(catalogus);
}
}  // namespace zv::detail

void LaadTeksten(TZvApi& api) {
  VrijTeksten();
  TJsonRijen rijen;
  try {
    rijen = JsonNaarRijen(api.Post("teksten_catalogus", "{}"), "teksten", {"sleutel", "standaard", "eigen"});
  } catch (...) {
    return;  // the built-in texts stay in force until the next login
  }
  zv::detail::VulTeksten(rijen);
}
