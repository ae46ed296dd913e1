// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104), written out by hand: the request
// signature needs nothing more, and the client carries no cryptographic library for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TSha256Staat {
  std::array<uint32_t, 8> H{};
  std::array<uint8_t, 64> Blok{};
  uint32_t InBlok = 0;   // bytes waiting in Blok
  uint64_t Lengte = 0;   // bytes hashed so far
};

using TSha256Digest = std::array<uint8_t, 32>;

// A text's bytes exactly as stored (UTF-8), no conversion, no terminator.
const std::string& AlsBytes(const std::string& tekst);

void Sha256Init(TSha256Staat& staat);
void Sha256Blok(TSha256Staat& staat);
void Sha256Update(TSha256Staat& staat, const std::string& tekst);
TSha256Digest Sha256Final(TSha256Staat& staat);

TSha256Digest Sha256(const std::string& tekst);
std::string Sha256Hex(const std::string& tekst);
std::string HmacSha256Hex(const std::string& sleutel, const std::string& bericht);
std::string NaarHex(const std::string& bytes);
