// Cost of cutting a list reply into rows (JsonNaarRijen) against a bare parse of the same
// text by the JSON library; prints the ratio of the two at the end of the run.
#include "uJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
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

BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonNaarRijen)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of every run so the ratio can be printed afterwards.
class TVerhoudingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) tijden_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void DrukVerhouding() const {
    auto basis = tijden_.find("BM_NlohmannParse");
    auto rijen = tijden_.find("BM_JsonNaarRijen");
    if (basis == tijden_.end() || rijen == tijden_.end() || basis->second <= 0) return;
    std::printf("JsonNaarRijen / bare parse = %.3f (target <= 1.3)\n", rijen->second / basis->second);
  }

 private:
  std::map<std::string, double> tijden_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("reply: %zu bytes, 10000 objects of 8 fields\n", Antwoord().size());
  TVerhoudingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.DrukVerhouding();
  benchmark::Shutdown();
  return 0;
}
