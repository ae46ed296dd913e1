// A login reply of any content: the session logs in only on "klaar" with a token that can
// stand in a header, and nothing but the two documented exceptions leaves.
#include <nlohmann/json.hpp>

#include "fuzz_hulp.h"
#include "uApi.h"

class TZvApiTestToegang {
 public:
  static void Verwerk(TZvApi& api, const std::string& antwoord, TLoginResultaat& r) {
    api.VerwerkLoginAntwoord(antwoord, r);
  }
};

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string antwoord = AlsTekst(data, grootte);
  TZvApi api;
  TLoginResultaat r;
  try {
    TZvApiTestToegang::Verwerk(api, antwoord, r);
  } catch (const EApiError& e) {
    EIS(std::string(e.what()) == "Onbekende fout van de server.");
    EIS(!api.IsIngelogd());
    return 0;
  } catch (const nlohmann::json::type_error&) {
    EIS(!api.IsIngelogd());
    return 0;
  }
  EIS(!HeeftStuurteken(r.Token));
  EIS(api.IsIngelogd() == (r.Stap == "klaar" && !r.Token.empty()));
  if (api.IsIngelogd()) {
    EIS(api.Gebruiker() == r.Gebruiker);
    EIS(api.KlantNaam() == r.KlantNaam);
  }
  return 0;
}
