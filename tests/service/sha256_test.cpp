#include "uSha256.h"

#include <gtest/gtest.h>

#include <random>

#include "openssl_referentie.h"

namespace {

std::string Herhaal(char c, size_t n) { return std::string(n, c); }

TEST(Sha256, Fips180Vectors) {
  struct { std::string in, hex; } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {Herhaal('a', 1000000), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.in), c.hex) << "length " << c.in.size();
}

TEST(Sha256, PaddingBoundariesAndUtf8MatchOpenSsl) {
  for (size_t n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129}) {
    const std::string in = Herhaal('x', n);
    EXPECT_EQ(Sha256Hex(in), OpenSslSha256Hex(in)) << "length " << n;
  }
  const std::string utf8 = "Bedrag \xE2\x82\xAC 12,50 \xC3\xA9\xC3\xA8";
  EXPECT_EQ(Sha256Hex(utf8), OpenSslSha256Hex(utf8));
}

TEST(Sha256, IncrementalUpdatesEqualOneShot) {
  const std::string tekst = Herhaal('q', 200);
  for (size_t split : {0, 1, 63, 64, 65, 150}) {
    TSha256Staat s;
    Sha256Init(s);
    Sha256Update(s, tekst.substr(0, split));
    Sha256Update(s, tekst.substr(split));
    const auto d = Sha256Final(s);
    EXPECT_EQ(NaarHex(std::string(d.begin(), d.end())), Sha256Hex(tekst)) << "split " << split;
  }
}

TEST(HmacSha256, Rfc4231Vectors) {
  struct { std::string key, data, hex; } cases[] = {
      {Herhaal('\x0b', 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Herhaal('\xaa', 20), Herhaal('\xdd', 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {Herhaal('\xaa', 131), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {Herhaal('\xaa', 131),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) EXPECT_EQ(HmacSha256Hex(c.key, c.data), c.hex) << c.data;
}

TEST(HmacSha256, KeyLengthEdges) {
  // Empty key = 64 zero bytes; 64 bytes used as is; 65 bytes hashed first.
  for (size_t n : {0, 1, 63, 64, 65, 200}) {
    const std::string key = Herhaal('k', n);
    EXPECT_EQ(HmacSha256Hex(key, "bericht"), OpenSslHmacHex(key, "bericht")) << "key " << n;
  }
  EXPECT_EQ(HmacSha256Hex("", "x"), HmacSha256Hex(std::string(64, '\0'), "x"));
}

TEST(Digests, AgreeWithOpenSslOnRandomInput) {
  std::mt19937 rng(12345);
  auto willekeurig = [&](size_t n) {
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng() & 0xff);
    return s;
  };
  for (int i = 0; i < 3000; ++i) {
    const std::string data = willekeurig(rng() % 301);
    const std::string key = willekeurig(rng() % 201);
    ASSERT_EQ(Sha256Hex(data), OpenSslSha256Hex(data)) << "run " << i;
    ASSERT_EQ(HmacSha256Hex(key, data), OpenSslHmacHex(key, data)) << "run " << i;
  }
}

TEST(Digests, HexIsLowerCaseTwoPerByte) {
  EXPECT_EQ(NaarHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
  EXPECT_EQ(NaarHex(""), "");
}

}  // namespace
