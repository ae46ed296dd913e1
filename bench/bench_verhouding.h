// Shared by the benchmarks that set the client's code against a bare floor: rounds of both
// registered in ABBA order, a console reporter that keeps the real and CPU time per
// iteration of every round, by name, and the ratios printed from them at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using TBenchmark = std::function<void(benchmark::State&)>;

// Rounds of a and b in the order A B B A, blokken times over, each set up by instellen: a
// drift in the load of a shared machine that is linear over a block falls on both alike.
inline void RegistreerAbba(const std::string& a, const TBenchmark& fa, const std::string& b, const TBenchmark& fb,
                           int blokken, const std::function<void(benchmark::internal::Benchmark*)>& instellen) {
  for (int blok = 0; blok < blokken; ++blok)
    for (const bool isA : {true, false, false, true})
      instellen(isA ? benchmark::RegisterBenchmark(a.c_str(), fa) : benchmark::RegisterBenchmark(b.c_str(), fb));
}

class TTijdenReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        echt_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        cpu_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }

  // Real time per iteration of each round of naam, in the order the rounds ran.
  std::vector<double> Echt(const std::string& naam) const { return Van(echt_, naam); }
  std::vector<double> Cpu(const std::string& naam) const { return Van(cpu_, naam); }

  // The median real time over the rounds of naam; 0 when it has none.
  double Mediaan(const std::string& naam) const {
    std::vector<double> t = Echt(naam);
    if (t.empty()) return 0;
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
  }

 private:
  static std::vector<double> Van(const std::map<std::string, std::vector<double>>& tijden, const std::string& naam) {
    const auto it = tijden.find(naam);
    return it == tijden.end() ? std::vector<double>() : it->second;
  }

  std::map<std::string, std::vector<double>> echt_, cpu_;
};

// What RegistreerAbba's rounds of a and b gave: the mean time per iteration of each over all
// its rounds, and a / b over all rounds and per block (two rounds of each).
struct TAbba {
  double A = 0, B = 0, Verhouding = 0;
  std::vector<double> PerBlok;
  bool Geldig() const { return A > 0 && B > 0; }
};

inline TAbba Abba(const std::vector<double>& a, const std::vector<double>& b) {
  TAbba uit;
  if (a.empty() || a.size() != b.size()) return uit;
  uit.A = std::accumulate(a.begin(), a.end(), 0.0) / double(a.size());
  uit.B = std::accumulate(b.begin(), b.end(), 0.0) / double(b.size());
  if (uit.B > 0) uit.Verhouding = uit.A / uit.B;
  for (std::size_t i = 0; i + 1 < a.size(); i += 2)
    if (b[i] + b[i + 1] > 0) uit.PerBlok.push_back((a[i] + a[i + 1]) / (b[i] + b[i + 1]));
  return uit;
}

// The per-block ratios as "blocks 1.02 0.98".
inline std::string Blokken(const TAbba& abba) {
  std::string uit = "blocks";
  for (const double v : abba.PerBlok) {
    char getal[16];
    std::snprintf(getal, sizeof getal, " %.2f", v);
    uit += getal;
  }
  return uit;
}
