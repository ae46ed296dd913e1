// Shared by the benchmarks that set the client's code against a bare floor: rounds of both
// registered in ABBA order, and a console reporter that keeps the real and CPU time per
// iteration of every round, by name, so that medians and ratios can be printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using TBenchmark = std::function<void(benchmark::State&)>;

// Rounds of a and b in the order A B B A, blokken times over, each set up by instellen: a
// drift in the load of a shared machine then falls on both alike.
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

  // Over the rounds of naam; 0 when it has none.
  double Mediaan(const std::string& naam) const { return MediaanIn(echt_, naam); }
  double MediaanCpu(const std::string& naam) const { return MediaanIn(cpu_, naam); }

 private:
  static double MediaanIn(const std::map<std::string, std::vector<double>>& tijden, const std::string& naam) {
    auto it = tijden.find(naam);
    if (it == tijden.end() || it->second.empty()) return 0;
    std::vector<double> t = it->second;
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
  }

  std::map<std::string, std::vector<double>> echt_, cpu_;
};
