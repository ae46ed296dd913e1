// What the session adds to one request: TZvApi::Post (signing, guard, reply check) against a
// bare libcurl POST of the same body with the same certificate verification, both over HTTPS
// to the same test service, one new connection per request, both trusting the system CA
// bundle (the test CA added) through a store parsed once and shared by every connection, as
// the session does. Rounds of the two alternate in ABBA order; prints the ratio of the means.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <openssl/ssl.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench_verhouding.h"
#include "testdienst.h"
#include "uApi.h"
#include "uTls.h"

namespace {

const std::string kBody = R"({"filter":"open","pagina":1,"zoek":"Jansen & Zn."})";
const std::string kAntwoord = R"({"ok":true,"rijen":[{"id":1,"naam":"Jansen & Zn.","saldo":"123456"}]})";

TTestDienst* g_dienst = nullptr;
X509_STORE* g_systeemStore = nullptr;  // the bare request's store of the same bundle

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
  TZvApi api;
  api.SetServerUrl(g_dienst->ApiUrl());
  api.ZetWerkplek("werkplek-bench", "werkplek-geheim");
  for (auto _ : state) benchmark::DoNotOptimize(api.Post("debiteuren_list", kBody));
}

void KaleCurlPost(benchmark::State& state) {
  const std::string url = g_dienst->ApiUrl() + "?action=debiteuren_list";
  for (auto _ : state) {
    CURL* c = curl_easy_init();
    curl_slist* koppen = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    std::string antwoord;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &ZetStore);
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

constexpr int kAantal = 300;  // requests per round
constexpr int kBlokken = 2;   // of four rounds, ABBA

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string testCa = TTestCertificaten::Geef().CaBestand();
  const std::string bundel = testCa + ".systeem.pem";
  std::ofstream(bundel, std::ios::binary) << LeesBestand("/etc/ssl/certs/ca-certificates.crt") << LeesBestand(testCa);
  zv::seam::ZetCaBundels(std::vector<std::string>{bundel});
  g_systeemStore = X509_STORE_new();
  X509_STORE_load_file(g_systeemStore, bundel.c_str());
  X509_STORE_set_flags(g_systeemStore, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
  std::printf("system bundle: %zu certificates\n", size_t(sk_X509_OBJECT_num(X509_STORE_get0_objects(g_systeemStore))));
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Standaard(TScriptAntwoord::Json(kAntwoord));
  g_dienst = &dienst;

  benchmark::Initialize(&argc, argv);
  RegistreerAbba("ZvApiPost", ZvApiPost, "KaleCurlPost", KaleCurlPost, kBlokken, [](benchmark::internal::Benchmark* b) {
    b->Iterations(kAantal)->UseRealTime()->Unit(benchmark::kMicrosecond);
  });
  TTijdenReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const TAbba echt = Abba(reporter.Echt("ZvApiPost"), reporter.Echt("KaleCurlPost"));
  const TAbba cpu = Abba(reporter.Cpu("ZvApiPost"), reporter.Cpu("KaleCurlPost"));
  if (echt.Geldig() && cpu.Geldig())
    std::printf("system bundle, %d rounds of %d requests each (ABBA): TZvApi::Post %.1f us, bare libcurl %.1f us per "
                "request (means); ratio %.3f (%s; target <= 1.10); CPU time ratio %.3f\n",
                2 * kBlokken, kAantal, echt.A, echt.B, echt.Verhouding, Blokken(echt).c_str(), cpu.Verhouding);
  X509_STORE_free(g_systeemStore);
  g_dienst = nullptr;
  return 0;
}
