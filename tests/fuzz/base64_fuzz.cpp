// Base64 of the workstation files. References: OpenSSL's encoder, and decoding what was
// encoded gives the bytes back; lenient decoding of any text never fails.
#include "fuzz_hulp.h"
#include "openssl_referentie.h"
#include "uWerkplek.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);
  const std::string codering = Codeer(tekst);
  EIS(codering == OpenSslBase64(tekst));
  EIS(Decodeer(codering) == tekst);
  const std::string los = Decodeer(tekst);
  EIS(los.size() <= (tekst.size() + 3) / 4 * 3);
  return 0;
}
