// Files are replaced whole: whatever goes wrong while a file is rewritten, the old file stays
// byte for byte and nothing else is left in its folder.
#include "uBestand.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "eigen_koppelingen.h"
#include "gewone_gebruiker.h"
#include "kind.h"
#include "testdienst.h"
#include "tijdelijke_map.h"
#include "uApi.h"
#include "uInstellingen.h"
#include "uWerkplek.h"
#include "werkmappen.h"

class TZvApiTestToegang {
 public:
  static void ZetToken(TZvApi& api, const std::string& token) { api.FToken = token; }
};

namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted, separated by spaces.
std::string Namen(const fs::path& map) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  std::string uit;
  for (const auto& n : namen) uit += (uit.empty() ? "" : " ") + n;
  return uit;
}

// The message of what the call raised, or "(geen fout)".
std::string Melding(const std::function<void()>& actie) {
  try {
    actie();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(geen fout)";
}

std::string Bewaard(bool gelukt) { return gelukt ? "bewaard" : "niet bewaard"; }

// Skips where the system allows the child no mounts; any other failure of the child fails.
#define VERWACHT_KIND(uitkomst)                                                                       \
  if ((uitkomst).VoorbereidingsFout == EPERM) GTEST_SKIP() << "mounting is not allowed here (EPERM)"; \
  ASSERT_EQ((uitkomst).VoorbereidingsFout, 0) << std::strerror((uitkomst).VoorbereidingsFout);        \
  ASSERT_TRUE((uitkomst).Tekst.has_value()) << "the child failed"

// Larger than the old content by several pages, so an in-place rewrite would get partly in.
const std::string kVeel(3 * 4096, 'x');

TEST(VolleSchijf, AFailedRewriteLeavesTheOldFileAsItWasAndNothingBeside) {
  TTestDienst dienst;
  dienst.Actie("klein", TScriptAntwoord::Bestand("oude export", "text/csv", "attachment; filename=klanten.csv"));
  dienst.Actie("groot", TScriptAntwoord::Bestand(kVeel, "text/csv", "attachment; filename=klanten.csv"));
  TZvApi api;
  api.SetServerUrl(dienst.ApiUrl());
  TZvApiTestToegang::ZetToken(api, "t");

  struct TGeval {
    const char* wat;
    std::string bestand;                      // the old file's name in the settings folder
    std::function<bool()> schrijfOud;         // the client writes the old file
    std::function<std::string()> herschrijf;  // the larger rewrite; its outcome
    std::function<std::string(const TWerkMappen&)> uitkomst;
    std::string namen;  // the folder afterwards
  };
  const std::vector<TGeval> gevallen = {
      {"settings", "app.ini",
       [] {
         SchrijfInstelling("server", "url", "https://oud.example/api.php");
         return true;
       },
       [] { return Melding([] { SchrijfInstelling("server", "secret", kVeel); }); },
       [](const TWerkMappen& m) {
         return "Instellingenbestand kan niet worden opgeslagen: " + m.BinIni().string() + ": No space left on device";
       },
       "app.ini vulsel"},
      {"workstation", "werkplek.dat", [] { return BewaarWerkplek("wp-1", "oud-geheim"); },
       [] { return Bewaard(BewaarWerkplek("wp-2", kVeel)); }, [](const TWerkMappen&) { return "niet bewaard"; },
       "vulsel werkplek.dat"},
      {"device token", "apparaat-jan.dat", [] { return SchrijfApparaatBestand("apparaat-jan", "oud-token"); },
       [] { return Bewaard(SchrijfApparaatBestand("apparaat-jan", kVeel)); },
       [](const TWerkMappen&) { return "niet bewaard"; }, "apparaat-jan.dat vulsel"},
      {"download", "klanten.csv",
       [&] {
         api.Download("klein", "{}", zv::ExeMap());
         return true;
       },
       [&] { return Melding([&] { api.Download("groot", "{}", zv::ExeMap()); }); },
       [](const TWerkMappen&) {
         return "Downloaden mislukt: klanten.csv kon niet worden opgeslagen (No space left on device).";
       },
       "klanten.csv vulsel"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    TWerkMappen m;
    const fs::path pad = m.Bin() / g.bestand;
    const TKindUitkomst kind =
        InKind([&] { return KleineSchijf(m.Bin()); },
               [&] {
                 if (!g.schrijfOud()) return std::string("geen oud bestand");
                 const std::string oud = TWerkMappen::Lees(pad);
                 VulTotDeRand(m.Bin());
                 const std::string uitkomst = g.herschrijf();
                 const bool gelijk = TWerkMappen::Lees(pad) == oud;
                 return uitkomst + "|" + (gelijk ? "ongewijzigd" : "GEWIJZIGD") + "|" + Namen(m.Bin());
               });
    VERWACHT_KIND(kind);
    EXPECT_EQ(*kind.Tekst, g.uitkomst(m) + "|ongewijzigd|" + g.namen);
  }
}

// Owner and mode bits of a file, as "nobody 600"; its content first.
std::string Staat(const fs::path& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return "(weg)";
  char modus[8];
  std::snprintf(modus, sizeof modus, "%o", unsigned(st.st_mode & 07777));
  return TWerkMappen::Lees(pad) + " " + (st.st_uid == kNobody ? "nobody " : st.st_uid == 0 ? "root " : "? ") + modus;
}

// What a user meets in folders and files of others: a refusal names the system's reason and
// leaves everything as it was; a file the user may change becomes the user's own.
TEST(Vervangen, FoldersAndFilesOfOthers) {
  TTijdelijkeMap map;
  fs::permissions(map.Pad(), fs::perms(0755));
  const fs::path dicht = map.Pad() / "dicht", open = map.Pad() / "open";
  fs::create_directory(dicht);
  fs::create_directory(open);
  ASSERT_EQ(::chown(open.c_str(), kNobody, kNobody), 0);
  TWerkMappen::Schrijf(map.Pad() / "elders", "blijft");
  fs::create_symlink(map.Pad() / "elders", open / "link");

  struct TGeval {
    const char* wat;
    fs::path pad;
    unsigned modus;  // of the old file, root's
    bool eigen;      // one of the client's own files, or a download
    std::string uitkomst, staat;
  };
  const std::vector<TGeval> gevallen = {
      {"a folder the user may not write", dicht / "a", 0666, true, "Permission denied", "oud root 666"},
      {"a file of another owner, read-only", open / "b", 0644, true, "Permission denied", "oud root 644"},
      {"a file of another owner, writable: own file", open / "c", 0666, true, "geschreven", "nieuw nobody 600"},
      {"a file of another owner, writable: download", open / "d", 0666, false, "geschreven", "nieuw nobody 640"},
  };
  for (const auto& g : gevallen) {
    TWerkMappen::Schrijf(g.pad, "oud");
    fs::permissions(g.pad, fs::perms(g.modus));
  }
  const auto dichtVoor = Namen(dicht), openVoor = Namen(open);
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const std::string uitkomst = AlsGewoneGebruiker([&] {
      ::umask(027);
      try {
        (g.eigen ? zv::detail::SchrijfEigenBestand : zv::detail::SchrijfBestand)(g.pad.string(), "nieuw");
      } catch (const std::system_error& e) {
        return e.code().message();
      }
      return std::string("geschreven");
    });
    EXPECT_EQ(uitkomst, g.uitkomst);
    EXPECT_EQ(Staat(g.pad), g.staat);
  }
  EXPECT_EQ(Namen(dicht), dichtVoor) << "nothing left beside";
  EXPECT_EQ(Namen(open), openVoor) << "nothing left beside";

  const std::string link = AlsGewoneGebruiker(
      [&] { return Melding([&] { zv::detail::SchrijfEigenBestand((open / "link").string(), "nieuw"); }); });
  EXPECT_EQ(link, (open / "link").string() + ": Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(open / "link"));
  EXPECT_EQ(TWerkMappen::Lees(map.Pad() / "elders"), "blijft");
  EXPECT_EQ(Namen(open), openVoor);
}

// The last step can fail too: a file that is a mount point cannot be replaced.
TEST(Vervangen, ATargetThatCannotBeReplacedStaysAndLeavesNothingBeside) {
  TTijdelijkeMap map;
  const fs::path doel = map.Pad() / "doel";
  TWerkMappen::Schrijf(doel, "oud");
  TWerkMappen::Schrijf(map.Pad() / "gekoppeld", "gekoppeld");
  const TKindUitkomst kind = InKind(
      [&] {
        if (const int fout = EigenKoppelingen()) return fout;
        return ::mount((map.Pad() / "gekoppeld").c_str(), doel.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
      },
      [&] {
        const std::string melding = Melding([&] { zv::detail::SchrijfEigenBestand(doel.string(), "nieuw"); });
        return melding + "|" + TWerkMappen::Lees(doel) + "|" + Namen(map.Pad());
      });
  VERWACHT_KIND(kind);
  EXPECT_EQ(*kind.Tekst, doel.string() + ": Device or resource busy|gekoppeld|doel gekoppeld");
}

}  // namespace
