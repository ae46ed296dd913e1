// The action catalogue: one method per service action over a borrowed session. A method
// only binds its action name; the body goes through unchanged and the reply comes back
// exactly as TZvApi::Post returns it.
#pragma once

#include <string>
#include <vector>

#include "uZvApiSdkActies.h"

class TZvApi;

class TZvApiSdk {
 public:
  using TMethode = std::string (TZvApiSdk::*)(const std::string& params);
  struct TActie {
    const char* Methode;  // e.g. "DebiteurenList"
    const char* Naam;     // e.g. "debiteuren_list"
    TMethode Roep;
  };

  // Raises EApiError when api is null; the session is borrowed, never freed here.
  explicit TZvApiSdk(TZvApi* api);

#define ZV_SDK_METHODE(methode, actie) std::string methode(const std::string& params);
  ZV_ACTIES(ZV_SDK_METHODE)
#undef ZV_SDK_METHODE

  // Every action in catalogue order, with its method.
  static const std::vector<TActie>& Acties();

 private:
  TZvApi* FApi;
};
