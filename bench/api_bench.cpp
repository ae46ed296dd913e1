// What the session adds to one request: TZvApi::Post (signing, guard, reply check) against a
// bare libcurl POST of the same body with the same certificate verification, both over HTTPS
// to the same test service, one new connection per request. Prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>

#include "testdienst.h"
#include "uApi.h"
#include "uTls.h"

namespace {

const std::string kBody = R"({"filter":"open","pagina":1,"zoek":"Jansen & Zn."})";
const std::string kAntwoord = R"({"ok":true,"rijen":[{"id":1,"naam":"Jansen & Zn.","saldo":"123456"}]})";

TTestDienst* g_dienst = nullptr;

size_t Bewaar(char* data, size_t grootte, size_t aantal, void* doel) {
  static_cast<std::string*>(doel)->append(data, grootte * aantal);
  return grootte * aantal;
}

void ZvApiPost(benchmark::State& state) {
  TZvApi api;
  api.SetServerUrl(g_dienst->ApiUrl());
  api.ZetWerkplek("werkplek-bench", "werkplek-geheim");
  for (auto _ : state) benchmark::DoNotOptimize(api.Post("debiteuren_list", kBody));
}

void KaleCurlPost(benchmark::State& state) {
  const std::string url = g_dienst->ApiUrl() + "?action=debiteuren_list";
  const std::string ca = TTestCertificaten::Geef().CaBestand();
  for (auto _ : state) {
    CURL* c = curl_easy_init();
    curl_slist* koppen = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    std::string antwoord;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, koppen);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(kBody.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, kBody.c_str());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Bewaar);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &antwoord);
    if (curl_easy_perform(c) != CURLE_OK) state.SkipWithError("bare curl request failed");
    curl_slist_free_all(koppen);
    curl_easy_cleanup(c);
    benchmark::DoNotOptimize(antwoord);
  }
}

constexpr int kAantal = 300;
BENCHMARK(ZvApiPost)->Iterations(kAantal)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(KaleCurlPost)->Iterations(kAantal)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keeps the median real time of each benchmark for the ratio.
class TMedianen : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.aggregate_name == "median") medianen[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medianen;
};

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  zv::seam::ZetCaBundels(std::vector<std::string>{TTestCertificaten::Geef().CaBestand()});
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Standaard(TScriptAntwoord::Json(kAntwoord));
  g_dienst = &dienst;

  benchmark::Initialize(&argc, argv);
  TMedianen reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double api = reporter.medianen["ZvApiPost"], kaal = reporter.medianen["KaleCurlPost"];
  if (api > 0 && kaal > 0)
    std::printf("\n%d requests each: TZvApi::Post %.1f us, bare libcurl %.1f us per request; ratio %.3f (target <= 1.10)\n",
                kAantal, api, kaal, api / kaal);
  g_dienst = nullptr;
  return 0;
}
