// Base64 of the workstation files. References: OpenSSL's encoder, and decoding what was
// encoded gives the bytes back; lenient decoding of any text never fails.
#include <openssl/evp.h>

#include <vector>

#include "fuzz_hulp.h"
#include "uWerkplek.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t grootte) {
  const std::string tekst = AlsTekst(data, grootte);
  const std::string codering = Codeer(tekst);
  std::vector<unsigned char> ref(4 * ((grootte + 2) / 3) + 1);
  const int n = EVP_EncodeBlock(ref.data(), data, int(grootte));
  EIS(codering == std::string(reinterpret_cast<const char*>(ref.data()), std::size_t(n)));
  EIS(Decodeer(codering) == tekst);
  const std::string los = Decodeer(tekst);
  EIS(los.size() <= (tekst.size() + 3) / 4 * 3);
  return 0;
}
