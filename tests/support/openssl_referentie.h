// References from OpenSSL, computed independently of the client's own SHA-256, HMAC and
// Base64 code (and of its hexadecimal writer), for tests that check those or a signature.
#pragma once

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <string>

inline std::string OpenSslHex(const unsigned char* d, size_t n) {
  static const char* cijfers = "0123456789abcdef";
  std::string uit;
  for (size_t i = 0; i < n; ++i) {
    uit += cijfers[d[i] >> 4];
    uit += cijfers[d[i] & 15];
  }
  return uit;
}

inline std::string OpenSslSha256Hex(const std::string& data) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), d);
  return OpenSslHex(d, sizeof d);
}

inline std::string OpenSslHmacHex(const std::string& sleutel, const std::string& data) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  HMAC(EVP_sha256(), sleutel.data(), int(sleutel.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), d, &n);
  return OpenSslHex(d, n);
}

// Standard Base64 with padding, on one line.
inline std::string OpenSslBase64(const std::string& s) {
  std::string uit(4 * ((s.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(uit.data()),
                                reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
  uit.resize(size_t(n));
  return uit;
}
