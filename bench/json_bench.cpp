// Cost of cutting a list reply into rows (JsonNaarRijen) against a bare parse of the same
// text by the JSON library; prints the ratio of the two at the end of the run.
#include "uJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kVelden = {"id",     "naam",        "plaats", "email",
                                          "saldo",  "vervaldatum", "status", "actief"};

// A debtor list as the service sends it: 10,000 objects of 8 fields.
const std::string& Antwoord() {
  static const std::string json = [] {
    std::string s = "{\"ok\":true,\"debiteuren\":[";
    for (int i = 0; i < 10000; ++i) {
      if (i) s += ',';
      s += "{\"id\":" + std::to_string(100000 + i) + ",\"naam\":\"Debiteur " + std::to_string(i) +
           " B.V.\",\"plaats\":\"'s-Hertogenbosch\",\"email\":\"info" + std::to_string(i) +
           "@voorbeeld.nl\",\"saldo\":" + std::to_string(i * 137 % 1000000) +
           ",\"vervaldatum\":\"2024-03-15\",\"status\":\"open\",\"actief\":" + (i % 3 ? "true" : "false") + "}";
    }
    return s + "]}";
  }();
  return json;
}

void BM_NlohmannParse(benchmark::State& state) {
  const std::string& json = Antwoord();
  for (auto _ : state) {
    auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

void BM_JsonNaarRijen(benchmark::State& state) {
  const std::string& json = Antwoord();
  for (auto _ : state) {
    TJsonRijen rijen = JsonNaarRijen(json, "debiteuren", kVelden);
    if (rijen.size() != 10000) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rijen);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

// Keeps the real time per iteration of every run so that the ratio of the medians can be
// printed afterwards.
class TVerhoudingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        tijden_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }

  void DrukVerhouding() const {
    double basis = Mediaan("BM_NlohmannParse"), rijen = Mediaan("BM_JsonNaarRijen");
    if (basis <= 0 || rijen <= 0) return;
    std::printf("median bare parse %.2f ms, JsonNaarRijen %.2f ms, ratio %.3f (target <= 1.3)\n", basis, rijen,
                rijen / basis);
  }

 private:
  double Mediaan(const std::string& naam) const {
    auto it = tijden_.find(naam);
    if (it == tijden_.end() || it->second.empty()) return 0;
    std::vector<double> t = it->second;
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
  }

  std::map<std::string, std::vector<double>> tijden_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("reply: %zu bytes, 10000 objects of 8 fields\n", Antwoord().size());
  // Alternating rounds, compared by median: the machine is shared and load drifts.
  for (int ronde = 0; ronde < 7; ++ronde) {
    benchmark::RegisterBenchmark("BM_NlohmannParse", BM_NlohmannParse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_JsonNaarRijen", BM_JsonNaarRijen)->Unit(benchmark::kMillisecond);
  }
  TVerhoudingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.DrukVerhouding();
  benchmark::Shutdown();
  return 0;
}
