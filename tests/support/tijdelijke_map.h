// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

class TTijdelijkeMap {
 public:
  TTijdelijkeMap();
  ~TTijdelijkeMap();
  TTijdelijkeMap(const TTijdelijkeMap&) = delete;
  TTijdelijkeMap& operator=(const TTijdelijkeMap&) = delete;

  const std::filesystem::path& Pad() const { return pad_; }
  std::string Tekst() const { return pad_.string(); }

 private:
  std::filesystem::path pad_;
};
