// One paint of the paint box of a bar chart of 366 bars (a year of days, 430 x 200) and of a
// stacked chart of 500 rows (822 x 600), as a paint event draws it: on the box's own canvas,
// hit rectangles included. Prints the time per paint; one frame is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uStapelBalken.h"

namespace {

void VerfBox(benchmark::State& state, TGrafiek& grafiek) {
  QImage doel(grafiek.FBox->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    grafiek.FBox->render(&doel);
    benchmark::DoNotOptimize(grafiek.FKlikvlakken.data());
  }
}

void StaafGrafiek366(benchmark::State& state) {
  QWidget ouder;
  TStaafGrafiek grafiek(&ouder, 0, 0, 430, 200, "Logins per dag");
  TGrafiekPunten punten;
  for (int i = 0; i < 366; ++i)
    punten.push_back({QStringLiteral("%1-%2").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i / 31 + 1, 2, 10, QChar('0')).toStdString(),
                      double((i * 37) % 90 + 1), MerkKleur, ""});
  grafiek.ZetData(punten);
  VerfBox(state, grafiek);
}

void StapelBalken500(benchmark::State& state) {
  QWidget ouder;
  TStapelBalken grafiek(&ouder, 0, 0, 822, 600, "Ouderdom openstaand", {"0-30 dgn", "31-60", "61-90", "90+"},
                        {0x759E1D, 0x279FEF, 0x305AD8, 0x2D2DA3});
  TStapelRijen rijen;
  for (int i = 0; i < 500; ++i)
    rijen.push_back({"Debiteur " + std::to_string(i) + " Installatietechniek B.V.", "€ 12.345,67",
                     {double(i % 7 * 1000), double(i % 5 * 800), double(i % 3 * 500), double(i % 11 * 90)}});
  grafiek.ZetData(rijen);
  VerfBox(state, grafiek);
}

BENCHMARK(StaafGrafiek366)->Unit(benchmark::kMillisecond);
BENCHMARK(StapelBalken500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
