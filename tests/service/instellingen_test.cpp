/*
 * Checks where the settings file lives and how it is read and written. IniPad chooses the file
 * beside the executable when that folder passes a write test, otherwise one under the home
 * folder's .config directory. The readers and writers decide this again on every call. Each test
 * uses a TWerkMappen for its executable (Bin) and home folders, whose BlokkeerBin makes the first
 * unwritable, while zv::seam::ZetHome overrides the home folder.
 */
#include "uInstellingen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "gewone_gebruiker.h"
#include "uIni.h"
#include "uWerkplek.h"
#include "werkmappen.h"

namespace fs = std::filesystem;

namespace {

// With and without an extension on the executable the path is BinIni, the write test leaves no
// probe file, and nothing is created under home.
TEST(IniPad, BesideAWritableExecutableItIsTheNameWithIni) {
  for (const std::string naam : {"app", "app.bin"}) {
    SCOPED_TRACE(naam);
    TWerkMappen m(naam);
    EXPECT_EQ(IniPad(), m.BinIni().string());
    EXPECT_FALSE(fs::exists(m.Home() / ".config")) << "the home folder is not touched";
    EXPECT_FALSE(fs::exists(m.Bin() / "zvw-schrijftest.tmp")) << "the write test cleans up";
  }
}

// A HOME with or without a trailing slash gives the same path, and IniPad creates the settings
// folder.
TEST(IniPad, AnUnwritableExecutableFolderSendsItToTheHomeFolder) {
  for (const std::string home : {"", "/"}) {
    TWerkMappen m;
    m.BlokkeerBin();
    zv::seam::ZetHome(m.Home().string() + home);
    EXPECT_EQ(IniPad(), m.HomeIni().string());
    EXPECT_TRUE(fs::is_directory(m.HomeIni().parent_path()));
  }
}

// While blocked, the first read copies the executable's file home with mode 0600. From then on the
// home copy is read and written and never refreshed, and the executable's file keeps what the test
// wrote.
TEST(IniPad, TheFileBesideTheExecutableIsCopiedHomeOnceAndOwnerOnly) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.BinIni(), "[server]\nurl=https://a.example/backend/api.php\n");
  m.BlokkeerBin();
  EXPECT_EQ(LeesInstelling("server", "url", "standaard"), "https://a.example/backend/api.php");
  EXPECT_EQ(TWerkMappen::Modus(m.HomeIni()), 0600u);

  SchrijfInstelling("server", "gebruiker", "jan");
  TWerkMappen::Schrijf(m.BinIni(), "[server]\nurl=https://b.example/backend/api.php\n");
  EXPECT_EQ(LeesInstelling("server", "url", ""), "https://a.example/backend/api.php") << "never refreshed";
  EXPECT_EQ(LeesInstelling("server", "gebruiker", ""), "jan");
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[server]\nurl=https://b.example/backend/api.php\n");
}

// Writability is checked per call: the blocked write goes to home, and once unblocked the
// executable folder's file, still "blauw", is read again.
TEST(IniPad, WritabilityIsDecidedOnEveryAccess) {
  TWerkMappen m;
  SchrijfInstelling("weergave", "thema", "blauw");
  m.BlokkeerBin();
  SchrijfInstelling("weergave", "thema", "donker");
  EXPECT_EQ(LeesInstelling("weergave", "thema", ""), "donker");
  m.DeblokkeerBin();
  EXPECT_EQ(LeesInstelling("weergave", "thema", ""), "blauw");
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[weergave]\nthema=blauw\n");
}

// A link in place of the probe file makes the check false without creating anything at the link's
// target. A trailing slash is accepted, and a blank or missing folder gives false without raising.
TEST(MapSchrijfbaar, FollowsNoLinkAndFailsQuietly) {
  TWerkMappen m;
  EXPECT_TRUE(MapSchrijfbaar(m.Bin().string()));
  EXPECT_TRUE(MapSchrijfbaar(m.Bin().string() + "/"));
  EXPECT_FALSE(MapSchrijfbaar("  "));
  EXPECT_FALSE(MapSchrijfbaar((m.Bin() / "bestaat-niet").string()));

  fs::create_symlink(m.Home() / "doel", m.Bin() / "zvw-schrijftest.tmp");
  EXPECT_FALSE(MapSchrijfbaar(m.Bin().string()));
  EXPECT_FALSE(fs::exists(m.Home() / "doel")) << "nothing created through the link";
}

// The default applies only to an absent file, section or key, and an empty value gives "". Section
// and key names match in any case, and spaces around key and value are trimmed.
TEST(LeesInstelling, DefaultsOnlyForWhatIsAbsent) {
  TWerkMappen m;
  EXPECT_EQ(LeesInstelling("server", "url", "std"), "std") << "no file";
  TWerkMappen::Schrijf(m.BinIni(), "[server]\nurl=\n[Weergave]\n COMPACT = 1 \n");
  EXPECT_EQ(LeesInstelling("server", "url", "std"), "") << "present but empty";
  EXPECT_EQ(LeesInstelling("server", "secret", "std"), "std");
  EXPECT_EQ(LeesInstelling("apparaten", "jan", "std"), "std");
  EXPECT_EQ(LeesInstelling("weergave", "compact", "0"), "1");
}

// Only the set key's line changes or is added, and unknown lines, comments and keys without "="
// stay. CR LF becomes LF, the BOM goes and a final line feed is added. An existing key keeps its
// spelling but loses the spaces around "=", and a new key goes after its section's last line,
// before any blank line. A missing section is appended after a blank line, except in an empty
// file.
TEST(SchrijfInstelling, KeepsEveryOtherLineOfAnUntidyFile) {
  struct {
    const char* naam;
    std::string voor, na, url;
  } gevallen[] = {
      {"garbage, comments, a key without =", "onzin\n; opmerking\n[server]\nzonder-is\nurl=x\n",
       "onzin\n; opmerking\n[server]\nzonder-is\nurl=x\ngebruiker=jan\n", "x"},
      {"CR LF, BOM, no final line feed", "\xEF\xBB\xBF[server]\r\nurl=x\r\n\r\n[weergave]\r\nthema=blauw",
       "[server]\nurl=x\ngebruiker=jan\n\n[weergave]\nthema=blauw\n", "x"},
      {"the key already there, other case", "[Server]\nGebruiker = piet\nurl=x\n", "[Server]\nGebruiker=jan\nurl=x\n", "x"},
      {"no such section", "[weergave]\nthema=\n", "[weergave]\nthema=\n\n[server]\ngebruiker=jan\n", "std"},
      {"empty file", "", "[server]\ngebruiker=jan\n", "std"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TWerkMappen m;
    TWerkMappen::Schrijf(m.BinIni(), g.voor);
    SchrijfInstelling("server", "gebruiker", "jan");
    EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), g.na);
    EXPECT_EQ(LeesInstelling("server", "url", "std"), g.url);
    EXPECT_EQ(LeesInstelling("server", "gebruiker", ""), "jan");
  }
}

// An empty value still writes the key, so the read gives "" rather than the default, and the new
// file has mode 0600.
TEST(SchrijfInstelling, AnEmptyValueIsKeptAsAKey) {
  TWerkMappen m;
  SchrijfInstelling("apparaten", "jan", "");
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[apparaten]\njan=\n");
  EXPECT_EQ(LeesInstelling("apparaten", "jan", "std"), "");
  EXPECT_EQ(TWerkMappen::Modus(m.BinIni()), 0600u);
}

// A line break in key or value, or "=" in the key, would produce other lines, so each raises
// invalid_argument and leaves the file byte for byte as it was.
TEST(SchrijfInstelling, RefusesWhatWouldWriteOtherLines) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.BinIni(), "[server]\nurl=x\n");
  EXPECT_THROW(SchrijfInstelling("server", "gebruiker", "jan\n[server]\nurl=evil"), std::invalid_argument);
  EXPECT_THROW(SchrijfInstelling("apparaten", "a=b", ""), std::invalid_argument);
  EXPECT_THROW(SchrijfInstelling("apparaten", "x\ny", ""), std::invalid_argument);
  EXPECT_EQ(TWerkMappen::Lees(m.BinIni()), "[server]\nurl=x\n");
}

TEST(SchrijfInstelling, NeverWritesThroughALink) {
  TWerkMappen m;
  TWerkMappen::Schrijf(m.Home() / "elders", "onaangeroerd");
  fs::create_symlink(m.Home() / "elders", m.BinIni());
  EXPECT_THROW(SchrijfInstelling("server", "url", "x"), std::runtime_error);
  EXPECT_EQ(TWerkMappen::Lees(m.Home() / "elders"), "onaangeroerd");
}

// The settings folder cannot be made under a plain file. IniPad still names the path, reads give
// the default, and the write's runtime_error names the path.
TEST(SchrijfInstelling, NoWritableFolderRaisesAndReadsGiveDefaults) {
  TWerkMappen m;
  m.BlokkeerBin();
  TWerkMappen::Schrijf(m.Home() / "bestand", "");
  zv::seam::ZetHome((m.Home() / "bestand").string());  // a HOME under a plain file
  const std::string pad = (m.Home() / "bestand/.config/zalvento/ZalventoClient.ini").string();
  EXPECT_EQ(IniPad(), pad);
  EXPECT_EQ(LeesInstelling("server", "url", "std"), "std");
  try {
    SchrijfInstelling("server", "url", "x");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Instellingenbestand kan niet worden opgeslagen: " + pad), std::string::npos)
        << e.what();
  }
}

// A directory in the file's place is not read as absent: reading and writing both raise.
TEST(LeesInstelling, AFileThatCannotBeReadRaises) {
  TWerkMappen m;
  fs::create_directory(m.BinIni());
  EXPECT_THROW(LeesInstelling("server", "url", "std"), std::runtime_error);
  EXPECT_THROW(SchrijfInstelling("server", "url", "x"), std::runtime_error);
}

// The source holds a NUL, CR LF and a high byte and the target is longer, so an exact match shows
// a byte copy that truncates the target.
TEST(KopieerBestand, CopiesEveryByteAndRaisesOnFailure) {
  TWerkMappen m;
  const std::string bytes("a\0b\r\n\xFF", 6);
  TWerkMappen::Schrijf(m.Bin() / "bron", bytes);
  TWerkMappen::Schrijf(m.Bin() / "doel", "oud en langer dan de bron");
  KopieerBestand((m.Bin() / "bron").string(), (m.Bin() / "doel").string());
  EXPECT_EQ(TWerkMappen::Lees(m.Bin() / "doel"), bytes);
  EXPECT_THROW(KopieerBestand((m.Bin() / "weg").string(), (m.Bin() / "doel2").string()), std::exception);
  EXPECT_THROW(KopieerBestand((m.Bin() / "bron").string(), (m.Bin() / "geen/doel").string()), std::exception);
}

}  // namespace

namespace {

// A home or settings folder that cannot be entered reads as one without settings, as an
// unusable HOME does; writing still raises.
TEST(LeesInstelling, AFolderThatCannotBeEnteredGivesTheDefaults) {
  TWerkMappen m;
  // others_exec lets other users pass through these folders, and the loop takes it from one folder
  // at a time and restores it afterwards.
  fs::permissions(m.Bin().parent_path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(m.Home(), fs::perms::owner_all | fs::perms::others_exec);
  fs::create_directories(m.HomeIni().parent_path());
  TWerkMappen::Schrijf(m.HomeIni(), "[weergave]\nthema=donker\n");
  TWerkMappen::Schrijf(m.HomeIni().parent_path() / "werkplek.dat", "id\nZ2VoZWlt\n");
  const std::vector<std::pair<std::string, fs::path>> gesloten = {
      {"settings folder", m.HomeIni().parent_path()}, {"home folder", m.Home()}};
  for (const auto& [wat, map] : gesloten) {
    fs::permissions(map, fs::perms::owner_all);
    // The four outcomes are joined into one string, so a single comparison checks that the
    // setting, the workstation file and the device token all read empty while writing is refused.
    const std::string uit = AlsGewoneGebruiker([] {
      std::string id, secret;
      std::string schrijven = "geschreven";
      try {
        SchrijfInstelling("weergave", "thema", "x");
      } catch (const std::runtime_error&) {
        schrijven = "geweigerd";
      }
      return LeesInstelling("weergave", "thema", "std") + "|" + (LeesWerkplek(id, secret) ? "werkplek" : "geen") +
             "|" + LeesApparaatToken("jan") + "|" + schrijven;
    });
    EXPECT_EQ(uit, "std|geen||geweigerd") << wat;
    fs::permissions(map, fs::perms::owner_all | fs::perms::others_exec);
  }
}

// Every BOM is stripped, so the section is found after one to three of them, and Tekst returns the
// text without any.
TEST(TIniTekst, SeveralByteOrderMarksHideNoSection) {
  const std::string bom = "\xEF\xBB\xBF";
  for (int aantal = 1; aantal <= 3; ++aantal) {
    std::string tekst;
    for (int i = 0; i < aantal; ++i) tekst += bom;
    const zv::detail::TIniTekst ini(tekst + "[server]\nurl=https://a/\n");
    EXPECT_EQ(ini.Waarde("server", "url").value_or("(geen)"), "https://a/") << aantal;
    EXPECT_EQ(ini.Tekst(), "[server]\nurl=https://a/\n") << aantal;
  }
}

}  // namespace
