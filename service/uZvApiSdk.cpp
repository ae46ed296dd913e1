/*
 * Expands the ZV_ACTIES list twice: into one method per action that posts the params under the
 * action's name, and into a table of all those methods.
 */
#include "uZvApiSdk.h"

#include "uApi.h"

TZvApiSdk::TZvApiSdk(TZvApi* api) : FApi(api) {
  if (!api) throw EApiError("TZvApiSdk vereist een TZvApi-instantie.");
}

#define ZV_SDK_METHODE(methode, actie) \
  std::string TZvApiSdk::methode(const std::string& params) { return FApi->Post(#actie, params); }
ZV_ACTIES(ZV_SDK_METHODE)
#undef ZV_SDK_METHODE

const std::vector<TZvApiSdk::TActie>& TZvApiSdk::Acties() {
#define ZV_SDK_RIJ(methode, actie) TActie{#methode, #actie, &TZvApiSdk::methode},
  // Filled once, on the first call, in ZV_ACTIES order.
  static const std::vector<TActie> acties = {ZV_ACTIES(ZV_SDK_RIJ)};
#undef ZV_SDK_RIJ
  return acties;
}
