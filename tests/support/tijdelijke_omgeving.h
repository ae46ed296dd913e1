// Environment variables changed for one test: the named ones are cleared at the start and
// restored to what they were when the test ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TTijdelijkeOmgeving {
 public:
  explicit TTijdelijkeOmgeving(std::vector<std::string> namen) {
    for (auto& naam : namen) {
      const char* waarde = std::getenv(naam.c_str());
      oud_.emplace_back(std::move(naam), waarde ? std::optional<std::string>(waarde) : std::nullopt);
      unsetenv(oud_.back().first.c_str());
    }
  }
  ~TTijdelijkeOmgeving() {
    for (const auto& [naam, waarde] : oud_) {
      if (waarde)
        setenv(naam.c_str(), waarde->c_str(), 1);
      else
        unsetenv(naam.c_str());
    }
  }
  TTijdelijkeOmgeving(const TTijdelijkeOmgeving&) = delete;
  TTijdelijkeOmgeving& operator=(const TTijdelijkeOmgeving&) = delete;

  // Sets naam, or clears it when waarde is null.
  static void Zet(const char* naam, const char* waarde) {
    if (waarde)
      setenv(naam, waarde, 1);
    else
      unsetenv(naam);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> oud_;
};
