// Cost of cutting a list reply into rows (JsonNaarRijen) against a bare parse of the same
// text by the JSON library, and of what a list load does (the session's "ok" check, then
// the rows) against one bare parse with the same rows cut out by hand; prints both ratios
// at the end of the run.
#include "uJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_verhouding.h"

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

// One parse, the "ok" test on the tree and the rows taken straight from it: the least a
// list load can cost with this JSON library.
void BM_KaalLijstLaden(benchmark::State& state) {
  const std::string& json = Antwoord();
  for (auto _ : state) {
    auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!doc.is_object() || doc.value("ok", false) != true) state.SkipWithError("not ok");
    TJsonRijen rijen;
    auto& lijst = doc["debiteuren"];
    rijen.reserve(lijst.size());
    for (auto& element : lijst) {
      TJsonRij& rij = rijen.emplace_back(kVelden.size());
      for (std::size_t i = 0; i < kVelden.size(); ++i) {
        auto it = element.find(kVelden[i]);
        if (it == element.end()) continue;
        if (it->is_string())
          rij[i] = std::move(it->get_ref<std::string&>());
        else if (it->is_boolean())
          rij[i] = it->get<bool>() ? "True" : "False";
        else if (it->is_number_integer())
          rij[i] = std::to_string(it->get<std::int64_t>());
      }
    }
    benchmark::DoNotOptimize(rijen);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

// What a view's list load costs: the session judges the reply, the view cuts the rows.
void BM_LijstLaden(benchmark::State& state) {
  const std::string& json = Antwoord();
  for (auto _ : state) {
    if (!zv::detail::LeesAntwoordStatus(json, "").Ok) state.SkipWithError("not ok");
    TJsonRijen rijen = JsonNaarRijen(json, "debiteuren", kVelden);
    if (rijen.size() != 10000) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rijen);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

void DrukVerhouding(const TTijdenReporter& tijden, const char* basisNaam, const char* basisBm, const char* naam,
                    const char* bm) {
  const double basis = tijden.Mediaan(basisBm), tijd = tijden.Mediaan(bm);
  if (basis <= 0 || tijd <= 0) return;
  std::printf("median %s %.2f ms, %s %.2f ms, ratio %.3f (target <= 1.3)\n", basisNaam, basis, naam, tijd,
              tijd / basis);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("reply: %zu bytes, 10000 objects of 8 fields\n", Antwoord().size());
  // Alternating rounds, compared by median: the machine is shared and load drifts.
  for (int ronde = 0; ronde < 7; ++ronde) {
    benchmark::RegisterBenchmark("BM_NlohmannParse", BM_NlohmannParse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_JsonNaarRijen", BM_JsonNaarRijen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KaalLijstLaden", BM_KaalLijstLaden)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LijstLaden", BM_LijstLaden)->Unit(benchmark::kMillisecond);
  }
  TTijdenReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  DrukVerhouding(reporter, "bare parse", "BM_NlohmannParse", "JsonNaarRijen", "BM_JsonNaarRijen");
  DrukVerhouding(reporter, "bare parse + rows", "BM_KaalLijstLaden", "ok check + JsonNaarRijen", "BM_LijstLaden");
  benchmark::Shutdown();
  return 0;
}
