// What the session adds to one request: TZvApi::Post (signing, guard, reply check) against a
// bare libcurl POST of the same body with the same certificate verification, both over HTTPS
// to the same test service, one new connection per request. Twice: with a bundle of the test
// CA alone, and with the system CA bundle (the test CA added), where the bare request hands
// each connection a store parsed once. Prints the ratios.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <openssl/ssl.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "testdienst.h"
#include "uApi.h"
#include "uTls.h"

namespace {

const std::string kBody = R"({"filter":"open","pagina":1,"zoek":"Jansen & Zn."})";
const std::string kAntwoord = R"({"ok":true,"rijen":[{"id":1,"naam":"Jansen & Zn.","saldo":"123456"}]})";

TTestDienst* g_dienst = nullptr;
std::string g_testCa;       // the test CA alone
std::string g_systeemBundel;  // the system bundle with the test CA added
X509_STORE* g_systeemStore = nullptr;

std::string LeesBestand(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

CURLcode ZetStore(CURL*, void* sslCtx, void*) {
  X509_STORE_up_ref(g_systeemStore);
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslCtx), g_systeemStore);
  return CURLE_OK;
}

size_t Bewaar(char* data, size_t grootte, size_t aantal, void* doel) {
  static_cast<std::string*>(doel)->append(data, grootte * aantal);
  return grootte * aantal;
}

void ZvApiPost(benchmark::State& state) {
  zv::seam::ZetCaBundels(std::vector<std::string>{state.range(0) ? g_systeemBundel : g_testCa});
  TZvApi api;
  api.SetServerUrl(g_dienst->ApiUrl());
  api.ZetWerkplek("werkplek-bench", "werkplek-geheim");
  for (auto _ : state) benchmark::DoNotOptimize(api.Post("debiteuren_list", kBody));
}

// range(0): 0 the test CA file alone; 1 the system bundle, parsed once and shared.
void KaleCurlPost(benchmark::State& state) {
  const std::string url = g_dienst->ApiUrl() + "?action=debiteuren_list";
  const std::string ca = g_testCa;
  for (auto _ : state) {
    CURL* c = curl_easy_init();
    curl_slist* koppen = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    std::string antwoord;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (state.range(0)) {
      curl_easy_setopt(c, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
      curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &ZetStore);
    } else {
      curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    }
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
BENCHMARK(ZvApiPost)->Arg(0)->Arg(1)->Iterations(kAantal)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(KaleCurlPost)->Arg(0)->Arg(1)->Iterations(kAantal)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keeps the median real time of each benchmark for the ratio.
class TMedianen : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.aggregate_name == "median") {
        medianen[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        cpu[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medianen, cpu;  // cpu: of this process, the client's own work
};

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  g_testCa = TTestCertificaten::Geef().CaBestand();
  g_systeemBundel = g_testCa + ".systeem.pem";
  std::ofstream(g_systeemBundel, std::ios::binary) << LeesBestand("/etc/ssl/certs/ca-certificates.crt")
                                                   << LeesBestand(g_testCa);
  g_systeemStore = X509_STORE_new();
  X509_STORE_load_file(g_systeemStore, g_systeemBundel.c_str());
  X509_STORE_set_flags(g_systeemStore, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
  std::printf("system bundle: %zu certificates\n", size_t(sk_X509_OBJECT_num(X509_STORE_get0_objects(g_systeemStore))));
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Standaard(TScriptAntwoord::Json(kAntwoord));
  g_dienst = &dienst;

  benchmark::Initialize(&argc, argv);
  TMedianen reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const char* arg : {"0", "1"}) {
    const double api = reporter.medianen[std::string("ZvApiPost/") + arg];
    const double kaal = reporter.medianen[std::string("KaleCurlPost/") + arg];
    const double apiCpu = reporter.cpu[std::string("ZvApiPost/") + arg];
    const double kaalCpu = reporter.cpu[std::string("KaleCurlPost/") + arg];
    if (api > 0 && kaal > 0 && kaalCpu > 0)
      std::printf("%s: %d requests each: TZvApi::Post %.1f us, bare libcurl %.1f us per request; ratio %.3f "
                  "(target <= 1.10); CPU time ratio %.3f\n",
                  *arg == '0' ? "test CA alone" : "system bundle", kAantal, api, kaal, api / kaal, apiCpu / kaalCpu);
  }
  X509_STORE_free(g_systeemStore);
  g_dienst = nullptr;
  return 0;
}
