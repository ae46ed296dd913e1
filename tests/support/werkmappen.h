// A temporary executable folder and home folder, with the path seams pointed at them for
// the lifetime of the object, and small file helpers for tests of the client's own files.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tijdelijke_map.h"
#include "uPaden.h"

class TWerkMappen {
 public:
  explicit TWerkMappen(const std::string& exeNaam = "app.bin") {
    std::filesystem::create_directories(Bin());
    std::filesystem::create_directories(Home());
    zv::seam::ZetExePad((Bin() / exeNaam).string());
    zv::seam::ZetHome(Home().string());
  }
  ~TWerkMappen() {
    zv::seam::ZetExePad("");
    zv::seam::ZetHome(std::nullopt);
  }
  TWerkMappen(const TWerkMappen&) = delete;
  TWerkMappen& operator=(const TWerkMappen&) = delete;

  std::filesystem::path Bin() const { return map_.Pad() / "bin"; }
  std::filesystem::path Home() const { return map_.Pad() / "home"; }
  std::filesystem::path HomeIni() const { return Home() / ".config/zalvento/ZalventoClient.ini"; }
  std::filesystem::path BinIni() const { return Bin() / "app.ini"; }

  // The tests run as root, for whom no permission bit makes a folder unwritable. What the
  // write test really needs is to create "zvw-schrijftest.tmp" there; a folder of that
  // name makes that fail while the folder's other files stay readable.
  void BlokkeerBin() const { std::filesystem::create_directory(Bin() / "zvw-schrijftest.tmp"); }
  void DeblokkeerBin() const { std::filesystem::remove(Bin() / "zvw-schrijftest.tmp"); }

  static std::string Lees(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Schrijf(const std::filesystem::path& pad, const std::string& inhoud) {
    std::ofstream(pad, std::ios::binary) << inhoud;
  }
  static unsigned Modus(const std::filesystem::path& pad) {
    struct stat st {};
    return ::lstat(pad.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
  }

 private:
  TTijdelijkeMap map_;
};
