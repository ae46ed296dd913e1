/*
 * Computes SHA-256 as a stream. Init loads the start values, Update feeds bytes one at a time, and
 * Blok compresses each full 64-byte block into H. Final pads the message, adds the bit length and
 * writes the digest. Sha256 and Sha256Hex run that sequence in one call, and HmacSha256Hex applies
 * it twice over the padded key.
 */
#include "uSha256.h"

namespace {

// This table holds one constant for each of the 64 rounds in Sha256Blok.
constexpr std::array<uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Sha256Init copies these into H.
constexpr std::array<uint32_t, 8> H0 = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Every call here uses n from 2 to 25, so neither shift reaches 32.
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// A full block is compressed at once, so InBlok stays below 64 between calls.
void VoegByteToe(TSha256Staat& staat, uint8_t byte) {
  staat.Blok[staat.InBlok++] = byte;
  if (staat.InBlok == 64) {
    Sha256Blok(staat);
    staat.InBlok = 0;
  }
}

std::string DigestAlsTekst(const TSha256Digest& d) { return std::string(d.begin(), d.end()); }

}  // namespace

const std::string& AlsBytes(const std::string& tekst) { return tekst; }

void Sha256Init(TSha256Staat& staat) {
  staat.H = H0;
  staat.Blok.fill(0);
  staat.InBlok = 0;
  staat.Lengte = 0;
}

// The 16 words are read big-endian from Blok, then widened to 64 by the schedule loop below.
void Sha256Blok(TSha256Staat& staat) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    const uint8_t* p = &staat.Blok[i * 4];
    w[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  }
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = staat.H[0], b = staat.H[1], c = staat.H[2], d = staat.H[3];
  uint32_t e = staat.H[4], f = staat.H[5], g = staat.H[6], h = staat.H[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t S1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
    uint32_t ch = (e & f) ^ (~e & g);
    uint32_t t1 = h + S1 + ch + K[i] + w[i];
    uint32_t S0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
    uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    uint32_t t2 = S0 + maj;
    h = g; g = f; f = e; e = d + t1;
    d = c; c = b; b = a; a = t1 + t2;
  }
  // The block's result is added into H; it does not replace H.
  staat.H[0] += a; staat.H[1] += b; staat.H[2] += c; staat.H[3] += d;
  staat.H[4] += e; staat.H[5] += f; staat.H[6] += g; staat.H[7] += h;
}

void Sha256Update(TSha256Staat& staat, const std::string& tekst) {
  for (unsigned char byte : AlsBytes(tekst)) {
    VoegByteToe(staat, byte);
    ++staat.Lengte;
  }
}

TSha256Digest Sha256Final(TSha256Staat& staat) {
  // Lengte counts bytes, so the length field is Lengte * 8 bits.
  const uint64_t bits = staat.Lengte * 8;
  staat.Blok[staat.InBlok++] = 0x80;
  // The 8-byte length needs positions 56 to 63. Example: 55 bytes waiting become 56 after the 0x80
  // byte, which still fits. 56 bytes waiting become 57, so this block is zero-filled and
  // compressed, and the length goes into a fresh block.
  if (staat.InBlok > 56) {
    while (staat.InBlok < 64) staat.Blok[staat.InBlok++] = 0;
    Sha256Blok(staat);
    staat.InBlok = 0;
  }
  while (staat.InBlok < 56) staat.Blok[staat.InBlok++] = 0;
  // The bit length is written big-endian, with the highest byte first.
  for (int i = 7; i >= 0; --i) staat.Blok[staat.InBlok++] = uint8_t(bits >> (i * 8));
  Sha256Blok(staat);
  staat.InBlok = 0;

  TSha256Digest digest{};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) digest[i * 4 + j] = uint8_t(staat.H[i] >> (24 - 8 * j));
  return digest;
}

TSha256Digest Sha256(const std::string& tekst) {
  TSha256Staat staat;
  Sha256Init(staat);
  Sha256Update(staat, tekst);
  return Sha256Final(staat);
}

std::string NaarHex(const std::string& bytes) {
  static constexpr char cijfers[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    // The high nibble comes first, in lower case: byte 0xab gives "ab".
    hex += cijfers[b >> 4];
    hex += cijfers[b & 0x0f];
  }
  return hex;
}

std::string Sha256Hex(const std::string& tekst) { return NaarHex(DigestAlsTekst(Sha256(tekst))); }

std::string HmacSha256Hex(const std::string& sleutel, const std::string& bericht) {
  // A key longer than 64 bytes is replaced by its 32-byte digest. Any key is then zero-padded to
  // exactly 64 bytes; one of exactly 64 bytes is used as it is.
  std::string k = sleutel.size() > 64 ? DigestAlsTekst(Sha256(sleutel)) : sleutel;
  k.resize(64, '\0');
  std::string ipad(64, '\0'), opad(64, '\0');
  for (int i = 0; i < 64; ++i) {
    ipad[i] = char(uint8_t(k[i]) ^ 0x36);
    opad[i] = char(uint8_t(k[i]) ^ 0x5c);
  }
  // The inner hash covers the ipad key and the message; the outer hash covers the opad key and
  // that raw 32-byte digest, not its hex form.
  const std::string binnen = DigestAlsTekst(Sha256(ipad + bericht));
  return NaarHex(DigestAlsTekst(Sha256(opad + binnen)));
}
