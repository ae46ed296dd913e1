// zv_demo_service --port N [--data DIR]
// Prints the port in use as the first line on standard output (port 0 picks a free one),
// logs requests on standard error, and runs until SIGINT or SIGTERM.
#include "demo_dienst.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

void Gebruik() {
  std::cerr << "Gebruik: zv_demo_service [--port N] [--data MAP]\n"
               "  --port N    poort op 127.0.0.1 (0 = een vrije poort; standaard 8080)\n"
               "  --data MAP  map met de demo-gegevens (standaard "
            << zv::demo::TDemoDienst::DefaultDataMap() << ")\n";
}

bool LeesPoort(const std::string& tekst, int& poort) {
  if (tekst.empty() || tekst.size() > 5 || tekst.find_first_not_of("0123456789") != std::string::npos) return false;
  poort = std::stoi(tekst);
  return poort <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  int poort = 8080;
  std::string data = zv::demo::TDemoDienst::DefaultDataMap();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc && LeesPoort(argv[i + 1], poort)) ++i;
    else if (arg == "--data" && i + 1 < argc) data = argv[++i];
    else {
      Gebruik();
      return arg == "--help" || arg == "-h" ? 0 : 2;
    }
  }

  // Block the stop signals before any thread starts, so that only sigwait below sees them.
  sigset_t signalen;
  sigemptyset(&signalen);
  sigaddset(&signalen, SIGINT);
  sigaddset(&signalen, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signalen, nullptr);

  try {
    zv::demo::TDemoDienst dienst(data);
    dienst.ZetLog([](const std::string& regel) { std::cerr << regel << std::endl; });
    const int gekozen = dienst.Start(poort);
    std::cout << gekozen << std::endl;
    std::cerr << "Zalvento demo-dienst: http://127.0.0.1:" << gekozen << "/backend/api.php (gegevens: " << data
              << ")" << std::endl;
    int signaal = 0;
    sigwait(&signalen, &signaal);
    dienst.Stop();
  } catch (const std::exception& e) {
    std::cerr << "zv_demo_service: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
