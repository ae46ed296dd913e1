/*
 * Tests the on-disk storage of workstation credentials and per-user device tokens. A Base64 codec,
 * checked against RFC 4648 examples and an OpenSSL reference, encodes secrets and tokens.
 * werkplek.dat holds an id line and an encoded secret line with mode 0600. Reading forgives stray
 * blanks, line endings and broken Base64, while saving refuses links and ids that would break the
 * layout. File locations follow the settings folder once the folder beside the executable is
 * blocked. Device tokens get one file per user, and a value still in the settings file under
 * [apparaten] is moved into that file on first read.
 */
#include "uWerkplek.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "openssl_referentie.h"
#include "uInstellingen.h"
#include "werkmappen.h"

namespace fs = std::filesystem;

namespace {

// 7 is coprime to 256, so every 256 consecutive values of i give all byte values. The 770 lengths
// cover each length modulo 3 many times over.
TEST(Base64, CodeerIsStandardAndDecodeerReadsItBack) {
  const char* rfc4648[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& v : rfc4648) {
    EXPECT_EQ(Codeer(v[0]), v[1]);
    EXPECT_EQ(Decodeer(v[1]), v[0]);
  }
  std::string alleBytes;
  for (int i = 0; i < 256 * 3 + 2; ++i) {
    alleBytes += char(i * 7 % 256);
    const std::string code = Codeer(alleBytes);
    ASSERT_EQ(code, OpenSslBase64(alleBytes));
    ASSERT_EQ(Decodeer(code), alleBytes);
  }
}

TEST(Base64, DecodeerIsLenientAndNeverFails) {
  const char* gevallen[][2] = {
      {"Zm9", "fo"},              // missing padding is added
      {"Zg", "f"},
      {"Z m 9 v", "foo"},         // characters outside the alphabet are skipped
      {"Zm9v\r\nYmFy", "foobar"},
      {"Zg==Zm9v", "f"},          // decoding ends at the first group holding "="
      {"Zm9=", "fo"},
      {"Zm==", "f"},
      {"Z===", ""},
      {"====", ""},
      {"!!!!", ""},
      {"Zm9v!", "foo"},
      {"Zm9vYm!!", "foob"},       // a short last group without "="
      {"Zm9vY!!!", "foo"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Decodeer(g[0]), g[1]) << g[0];
}

// A secret with spaces survives the round trip because it is stored Base64-encoded. The file gets
// mode 0600, and WerkplekBestand reports the same path that was written.
TEST(Werkplek, StoredOwnerOnlyAsTwoLinesAndReadBack) {
  TWerkMappen m;
  ASSERT_TRUE(BewaarWerkplek("wp-42", "geheim met spaties"));
  const fs::path pad = m.Bin() / "werkplek.dat";
  EXPECT_EQ(WerkplekBestand(), pad.string());
  EXPECT_EQ(TWerkMappen::Lees(pad), "wp-42\n" + Codeer("geheim met spaties") + "\n");
  EXPECT_EQ(TWerkMappen::Modus(pad), 0600u);
  std::string id, secret;
  EXPECT_TRUE(LeesWerkplek(id, secret));
  EXPECT_EQ(id, "wp-42");
  EXPECT_EQ(secret, "geheim met spaties");

  WisWerkplek();
  EXPECT_FALSE(fs::exists(pad));
  EXPECT_FALSE(LeesWerkplek(id, secret));
  WisWerkplek();  // nothing there: no harm
}

// Line endings may be LF, CRLF or lone CR. Blanks around both values are trimmed, and lines after
// the second are ignored. On failure, an empty or undecodable second line still yields the id, a
// missing second line yields no id, and a blank id still yields the decoded secret. Outputs start
// as "x" so every field is seen to be written.
TEST(Werkplek, ReadsWhatEditorsAndAccidentsLeaveBehind) {
  const std::string s = Codeer("s3");
  struct {
    std::string inhoud;
    bool ok;
    std::string id, secret;
  } gevallen[] = {
      {"id\r\n" + s + "\r\n", true, "id", "s3"},
      {"id\n" + s, true, "id", "s3"},
      {"id\r" + s + "\r", true, "id", "s3"},
      {"  id \n " + s + " \nderde regel\n", true, "id", "s3"},
      {"id\n" + Codeer("  s3 \n") + "\n", true, "id", "s3"},
      {"id\n\n", false, "id", ""},
      {"id\n", false, "", ""},
      {"", false, "", ""},
      {"id\n!!!!\n", false, "id", ""},
      {"id\n" + s.substr(0, 2) + "\n", true, "id", "s"},  // truncated Base64
      {"\n" + s + "\n", false, "", "s3"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.inhoud);
    TWerkMappen m;
    TWerkMappen::Schrijf(m.Bin() / "werkplek.dat", g.inhoud);
    std::string id = "x", secret = "x";
    EXPECT_EQ(LeesWerkplek(id, secret), g.ok);
    EXPECT_EQ(id, g.id);
    EXPECT_EQ(secret, g.secret);
  }
}

// Four saves are tried in order. A link in place of the file fails and leaves its target
// untouched. An id containing a newline fails and creates no file. An older, longer file with mode
// 0644 is fully replaced, with no leftover bytes, and reset to 0600; an empty secret is allowed.
// With the bin folder blocked and HOME pointing at a regular file, no folder can be written, so
// the save fails.
TEST(Werkplek, ASaveThatCannotBeMadeSafelyGivesFalse) {
  TWerkMappen m;
  const fs::path pad = m.Bin() / "werkplek.dat";
  TWerkMappen::Schrijf(m.Home() / "elders", "onaangeroerd");
  fs::create_symlink(m.Home() / "elders", pad);
  EXPECT_FALSE(BewaarWerkplek("id", "secret")) << "through a link";
  EXPECT_EQ(TWerkMappen::Lees(m.Home() / "elders"), "onaangeroerd");
  fs::remove(pad);

  EXPECT_FALSE(BewaarWerkplek("id\nander", "secret")) << "an id that would break the layout";
  EXPECT_FALSE(fs::exists(pad));

  TWerkMappen::Schrijf(pad, "oud\nmet veel meer bytes dan straks\n");
  fs::permissions(pad, fs::perms(0644));
  EXPECT_TRUE(BewaarWerkplek("id", ""));
  EXPECT_EQ(TWerkMappen::Lees(pad), "id\n\n");
  EXPECT_EQ(TWerkMappen::Modus(pad), 0600u);

  m.BlokkeerBin();
  TWerkMappen::Schrijf(m.Home() / "bestand", "");
  zv::seam::ZetHome((m.Home() / "bestand").string());
  EXPECT_FALSE(BewaarWerkplek("id", "secret")) << "no writable folder";
}

// After the bin folder is blocked, a file left beside the executable is not read. New files go
// into the folder of the home settings file, and device files follow the same folder.
TEST(Werkplek, FilesFollowTheSettingsFolder) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.Bin() / "werkplek.dat", "naast\n" + Codeer("s") + "\n");
  m.BlokkeerBin();
  std::string id, secret;
  EXPECT_FALSE(LeesWerkplek(id, secret)) << "the file beside the executable is not seen";
  ASSERT_TRUE(BewaarWerkplek("thuis", "s"));
  EXPECT_TRUE(fs::exists(m.HomeIni().parent_path() / "werkplek.dat"));
  EXPECT_EQ(ApparaatBestand("apparaat-jan"), (m.HomeIni().parent_path() / "apparaat-jan.dat").string());
}

// COMPUTERNAME wins when it is not blank, then HOSTNAME. Values are trimmed, "werkplek" is the
// fallback, and " (Linux)" is appended. Both variables are removed at the end so later tests see
// neither.
TEST(WerkplekNaam, FirstNonBlankOfComputernameAndHostname) {
  struct {
    const char *computer, *host, *naam;
  } gevallen[] = {
      {"PC-1", "pc7", "PC-1 (Linux)"},
      {"   ", "pc7", "pc7 (Linux)"},
      {nullptr, " pc7\t", "pc7 (Linux)"},
      {nullptr, nullptr, "werkplek (Linux)"},
      {"", " ", "werkplek (Linux)"},
  };
  for (const auto& g : gevallen) {
    g.computer ? setenv("COMPUTERNAME", g.computer, 1) : unsetenv("COMPUTERNAME");
    g.host ? setenv("HOSTNAME", g.host, 1) : unsetenv("HOSTNAME");
    EXPECT_EQ(WerkplekNaam(), g.naam);
  }
  unsetenv("COMPUTERNAME");
  unsetenv("HOSTNAME");
}

TEST(ApparaatSleutel, OneCharacterPerByte) {
  const char* gevallen[][2] = {
      {"Jan.de Vries", "apparaat-jan_de_vries"},
      {"jan_de", "apparaat-jan_de"},
      {"JAN.DE", "apparaat-jan_de"},
      {"Jos\xC3\xA9", "apparaat-jos__"},  // a two-byte letter gives two "_"
      {"a\"b\\c\x01/..", "apparaat-a_b_c____"},
      {"Piet99", "apparaat-piet99"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ApparaatSleutel(g[0]), g[1]);
}

// The file stores the token with its blanks, Base64-encoded. Reading trims the decoded value, so "
// tok-1 " reads back as "tok-1". A blank token removes the file, and reading a missing file gives
// "".
TEST(ApparaatBestand, HoldsOnlyTheBase64OfTheToken) {
  TWerkMappen m;
  const fs::path pad = m.Bin() / "apparaat-jan.dat";
  ASSERT_TRUE(SchrijfApparaatBestand("apparaat-jan", " tok-1 "));
  EXPECT_EQ(TWerkMappen::Lees(pad), Codeer(" tok-1 ") + "\n");
  EXPECT_EQ(TWerkMappen::Modus(pad), 0600u);
  EXPECT_EQ(LeesApparaatBestand("apparaat-jan"), "tok-1");

  EXPECT_TRUE(SchrijfApparaatBestand("apparaat-jan", " \t"));
  EXPECT_FALSE(fs::exists(pad)) << "a blank token deletes the file";
  EXPECT_EQ(LeesApparaatBestand("apparaat-jan"), "");
}

// Decoding skips the blanks inside the line but stops at the end of the first line. The first 4
// Base64 characters decode to 3 bytes, "tok". LeesApparaatToken("Jan") returns the same result,
// showing that "Jan" maps to the file apparaat-jan.dat.
TEST(ApparaatBestand, ReadsLeniently) {
  const std::string code = Codeer("token-abc");
  struct {
    std::string inhoud, token;
  } gevallen[] = {
      {code.substr(0, 4) + "  " + code.substr(4) + "\n", "token-abc"},
      {code.substr(0, 4) + "\r\n" + code.substr(4) + "\n", "tok"},  // only the first line
      {code, "token-abc"},
      {"", ""},
      {"\n", ""},
      {"@@@@\n", ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.inhoud);
    TWerkMappen m;
    TWerkMappen::Schrijf(m.Bin() / "apparaat-jan.dat", g.inhoud);
    EXPECT_EQ(LeesApparaatBestand("apparaat-jan"), g.token);
    EXPECT_EQ(LeesApparaatToken("Jan"), g.token);
  }
}

// For every spelling, the user name is trimmed and lowercased to find the settings key jan.de. The
// value moves into apparaat-jan_de.dat, and the key stays in the settings file with an empty
// value. A second read finds the token in the file, and the key jan_de leads to the same file. A
// blank user name gives "".
TEST(LeesApparaatToken, MovesTheOldSettingsValueIntoItsFile) {
  for (const std::string gebruiker : {"Jan.de", "  JAN.DE ", "jan.de"}) {
    SCOPED_TRACE(gebruiker);
    TWerkMappen m;
    TWerkMappen::Schrijf(m.BinIni(), "[server]\nurl=x\n[apparaten]\njan.de=oud-token\n");
    EXPECT_EQ(LeesApparaatToken(gebruiker), "oud-token");
    EXPECT_EQ(TWerkMappen::Lees(m.Bin() / "apparaat-jan_de.dat"), Codeer("oud-token") + "\n");
    EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[server]\nurl=x\n[apparaten]\njan.de=\n");
    EXPECT_EQ(LeesApparaatToken(gebruiker), "oud-token");
    EXPECT_EQ(LeesApparaatToken("jan_de"), "oud-token") << "same file, other legacy key";
  }
  EXPECT_EQ(LeesApparaatToken("  "), "");
}

// When a folder occupies the token file's path, the move cannot happen. Repeated reads return the
// settings value, and the value stays in the settings file.
TEST(LeesApparaatToken, AnUnwritableTokenFileLeavesTheOldValue) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.BinIni(), "[apparaten]\njan=oud\n");
  fs::create_directory(m.Bin() / "apparaat-jan.dat");  // cannot be written as a file
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LeesApparaatToken("Jan"), "oud");
  EXPECT_EQ(LeesInstelling("apparaten", "jan", ""), "oud");
}

// Saving writes the token file and leaves the settings key with an empty value. A later save with
// a blank token or a blank user changes neither the file nor the settings.
TEST(BewaarApparaatToken, StoresTheTokenAndEmptiesTheOldValue) {
  TWerkMappen m;
  BewaarApparaatToken(" Jan ", "nieuw");
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[apparaten]\njan=\n");
  EXPECT_EQ(LeesApparaatToken("jan"), "nieuw");

  BewaarApparaatToken("Jan", "  ");
  BewaarApparaatToken(" ", "ander");
  EXPECT_EQ(LeesApparaatToken("jan"), "nieuw");
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[apparaten]\njan=\n");
}

// Blank input creates no file at all, neither a token file nor a settings file.
TEST(BewaarApparaatToken, BlankInputTouchesNothing) {
  TWerkMappen m;
  BewaarApparaatToken("Jan", " \n");
  BewaarApparaatToken("  ", "token");
  EXPECT_TRUE(fs::is_empty(m.Bin()));
}

// The settings value is emptied even though the token file could not be written, so a later read
// returns "".
TEST(BewaarApparaatToken, AFailedTokenFileStillEmptiesTheOldValue) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.BinIni(), "[apparaten]\njan=oud\n");
  fs::create_directory(m.Bin() / "apparaat-jan.dat");
  BewaarApparaatToken("Jan", "nieuw");
  EXPECT_EQ(LeesApparaatToken("Jan"), "");
}

// "a=b" still maps to a token file of its own. No settings file is created, so no key a with value
// b= can appear.
TEST(BewaarApparaatToken, ANameThatCannotBeAKeyStillGetsItsFile) {
  TWerkMappen m;
  BewaarApparaatToken("a=b", "tok");
  EXPECT_EQ(LeesApparaatToken("a=b"), "tok");
  EXPECT_EQ(LeesApparaatToken("a"), "") << "no key a with value b= appears";
  EXPECT_FALSE(fs::exists(m.BinIni()));
}

}  // namespace
