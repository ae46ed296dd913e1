// One paint of a chart's paint box as a paint event draws it (on the box's own canvas, hit
// rectangles included) against its floor: the same rectangles, ring segments and texts drawn
// with a bare QPainter on the same kind of picture. The charts at the sizes the reporting view
// and the dashboard show them, and two large ones: a year of days as bars and 40 stacked
// rows whose bars are still visible. Rounds alternate in ABBA order; prints the means and
// their ratio per chart. One frame is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_verhouding.h"
#include "uAfbeelding.h"
#include "uDonutGrafiek.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uStapelBalken.h"

namespace {

// One bare drawing call, with the colour and font it was drawn in.
struct TStuk {
  enum class TSoort { Vlak, Ellips, Pad, Tekst } Soort;
  QRectF Vlak;  // Vlak and Ellips
  QPainterPath Pad;
  QPointF Plek;  // the base line's start of Tekst
  QString Tekst;
  QFont Letter;
  QColor Kleur;
};

// A paint engine that draws nothing and keeps what it is asked to draw.
class TOpnameMotor : public QPaintEngine {
 public:
  TOpnameMotor() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }

  void drawRects(const QRect* vlakken, int aantal) override {
    for (int i = 0; i < aantal; ++i) Voeg(TStuk::TSoort::Vlak, QRectF(vlakken[i]));
  }
  void drawRects(const QRectF* vlakken, int aantal) override {
    for (int i = 0; i < aantal; ++i) Voeg(TStuk::TSoort::Vlak, vlakken[i]);
  }
  void drawEllipse(const QRectF& vlak) override { Voeg(TStuk::TSoort::Ellips, vlak); }
  void drawPath(const QPainterPath& pad) override {
    FStukken.push_back({TStuk::TSoort::Pad, {}, pad, {}, {}, {}, painter()->brush().color()});
  }
  void drawTextItem(const QPointF& plek, const QTextItem& tekst) override {
    FStukken.push_back({TStuk::TSoort::Tekst, {}, {}, plek, tekst.text(), tekst.font(), painter()->pen().color()});
  }
  // Kinds the floor does not draw.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { FOnbekend = true; }
  void drawLines(const QLineF*, int) override { FOnbekend = true; }
  void drawPoints(const QPointF*, int) override { FOnbekend = true; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { FOnbekend = true; }

  std::vector<TStuk> FStukken;
  bool FOnbekend = false;

 private:
  void Voeg(TStuk::TSoort soort, const QRectF& vlak) {
    FStukken.push_back({soort, vlak, {}, {}, {}, {}, painter()->brush().color()});
  }
};

// A canvas of the size and resolution of doel whose paint engine records.
class TOpname : public QPaintDevice {
 public:
  explicit TOpname(const QImage& doel) : FDoel(doel) {}
  QPaintEngine* paintEngine() const override { return &FMotor; }
  mutable TOpnameMotor FMotor;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return FDoel.width();
      case PdmHeight: return FDoel.height();
      case PdmWidthMM: return FDoel.widthMM();
      case PdmHeightMM: return FDoel.heightMM();
      case PdmNumColors: return FDoel.colorCount();
      case PdmDepth: return FDoel.depth();
      case PdmDpiX: return FDoel.logicalDpiX();
      case PdmDpiY: return FDoel.logicalDpiY();
      case PdmPhysicalDpiX: return FDoel.physicalDpiX();
      case PdmPhysicalDpiY: return FDoel.physicalDpiY();
      case PdmDevicePixelRatio: return int(FDoel.devicePixelRatio());
      case PdmDevicePixelRatioScaled: return int(FDoel.devicePixelRatio() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(m);
  }

 private:
  const QImage& FDoel;
};

// Pen and font change only where the recorded ones change.
void TekenKaal(QPainter& p, const std::vector<TStuk>& stukken) {
  p.setPen(Qt::NoPen);
  bool tekstPen = false;
  for (const TStuk& stuk : stukken) {
    switch (stuk.Soort) {
      case TStuk::TSoort::Vlak: p.fillRect(stuk.Vlak, stuk.Kleur); break;
      case TStuk::TSoort::Pad: p.fillPath(stuk.Pad, stuk.Kleur); break;
      case TStuk::TSoort::Ellips:
        if (tekstPen) p.setPen(Qt::NoPen);
        tekstPen = false;
        p.setBrush(stuk.Kleur);
        p.drawEllipse(stuk.Vlak);
        break;
      case TStuk::TSoort::Tekst:
        if (p.font() != stuk.Letter) p.setFont(stuk.Letter);
        if (!tekstPen || p.pen().color() != stuk.Kleur) p.setPen(stuk.Kleur);
        tekstPen = true;
        p.drawText(stuk.Plek, stuk.Tekst);
        break;
    }
  }
}

// --- the charts ----------------------------------------------------------------------------

QWidget* g_ouder = nullptr;

TGrafiekPunten Staven(int aantal, const std::function<std::string(int)>& label) {
  TGrafiekPunten punten;
  for (int i = 0; i < aantal; ++i) punten.push_back({label(i), double((i * 37) % 90 + 1), MerkKleur, ""});
  return punten;
}

std::string Maand(int i) {
  return zv::detail::MaandLabel(QStringLiteral("2024-%1").arg(i + 1, 2, 10, QChar('0')).toStdString());
}

std::string Dag(int i) {
  return zv::detail::DagLabel(
      QStringLiteral("2024-%1-%2").arg(i / 31 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')).toStdString());
}

std::unique_ptr<TGrafiek> Staaf(int w, int h, const char* titel, TGrafiekPunten punten) {
  auto grafiek = std::make_unique<TStaafGrafiek>(g_ouder, 0, 0, w, h, titel);
  grafiek->ZetData(std::move(punten));
  return grafiek;
}

std::unique_ptr<TGrafiek> Fasen() {
  auto grafiek =
      std::make_unique<TDonutGrafiek>(g_ouder, 0, 0, 382, 162, "Verdeling over de fasen (klik voor details)");
  grafiek->ZetData({{"Eerste herinnering", 812, 0xA5CA5D, "€ 48.210,50 · 533 daarna betaald"},
                    {"Tussenherinnering", 305, 0x759E1D, "€ 21.377,15 · 164 daarna betaald"},
                    {"Laatste herinnering", 117, 0x415008, "€ 9.843,00 · 41 daarna betaald"}},
                   "1234");
  return grafiek;
}

std::unique_ptr<TGrafiek> Ouderdom(int w, int h, const char* titel, int rijen) {
  auto grafiek = std::make_unique<TStapelBalken>(g_ouder, 0, 0, w, h, titel,
                                                 std::vector<std::string>{"0-30 dgn", "31-60", "61-90", "90+"},
                                                 std::vector<TKleur>{0x759E1D, 0x279FEF, 0x305AD8, 0x2D2DA3});
  TStapelRijen data;
  for (int i = 0; i < rijen; ++i)
    data.push_back({"Debiteur " + std::to_string(i) + " Installatietechniek B.V.", "€ 12.345,67",
                    {double(i % 7 * 1000 + 400), double(i % 5 * 800), double(i % 3 * 500), double(i % 11 * 90)}});
  grafiek->ZetData(std::move(data));
  return grafiek;
}

struct TGeval {
  std::string Naam;
  std::unique_ptr<TGrafiek> Grafiek;
  std::vector<TStuk> Stukken;  // what one paint draws, for the floor
};

std::vector<TGeval> Gevallen() {
  std::vector<TGeval> gevallen;
  const auto voeg = [&](const char* naam, std::unique_ptr<TGrafiek> grafiek) {
    gevallen.push_back({naam, std::move(grafiek), {}});
  };
  voeg("rapportage_maanden_430x162", Staaf(430, 162, "Herinneringen per maand (klik voor details)", Staven(12, Maand)));
  voeg("rapportage_fasen_382x162", Fasen());
  voeg("rapportage_ouderdom_822x130",
       Ouderdom(822, 130, "Ouderdom openstaand - top 5 debiteuren (klik voor de uitsplitsing)", 5));
  voeg("dashboard_logins_430x200", Staaf(430, 200, "Logins per dag (14 dagen)", Staven(14, Dag)));
  voeg("dashboard_herinneringen_382x200", Staaf(382, 200, "Herinneringen per maand", Staven(12, Maand)));
  voeg("staaf_366_dagen_430x200", Staaf(430, 200, "Logins per dag", Staven(366, Dag)));
  voeg("stapel_40_rijen_822x600", Ouderdom(822, 600, "Ouderdom openstaand", 40));
  return gevallen;
}

QImage Doel(const TGrafiek& grafiek) { return QImage(grafiek.FBox->size(), QImage::Format_RGB32); }

// What a paint of the chart draws, as bare calls; empty when it draws a kind the floor lacks.
std::vector<TStuk> Neem(TGrafiek& grafiek) {
  const QImage doel = Doel(grafiek);
  TOpname opname(doel);
  QPainter p(&opname);
  grafiek.Teken(p, doel.width(), doel.height(), 1);
  p.end();
  if (opname.FMotor.FOnbekend) return {};
  return std::move(opname.FMotor.FStukken);
}

void Grafiek(benchmark::State& state, TGeval& geval) {
  QImage doel = Doel(*geval.Grafiek);
  for (auto _ : state) {
    geval.Grafiek->FBox->render(&doel);
    benchmark::DoNotOptimize(geval.Grafiek->FKlikvlakken.data());
  }
}

void Vloer(benchmark::State& state, const TGeval& geval) {
  if (geval.Stukken.empty()) return state.SkipWithError("the chart draws something the floor does not");
  QImage doel = Doel(*geval.Grafiek);
  for (auto _ : state) {
    QPainter p(&doel);
    TekenKaal(p, geval.Stukken);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget ouder;
  g_ouder = &ouder;
  std::vector<TGeval> gevallen = Gevallen();
  for (TGeval& geval : gevallen) geval.Stukken = Neem(*geval.Grafiek);

  benchmark::Initialize(&argc, argv);
  for (TGeval& geval : gevallen)
    RegistreerAbba(
        geval.Naam, [&geval](benchmark::State& s) { Grafiek(s, geval); }, geval.Naam + "_vloer",
        [&geval](benchmark::State& s) { Vloer(s, geval); }, 2,
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
  TTijdenReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const TGeval& geval : gevallen) {
    const TAbba abba = Abba(reporter.Echt(geval.Naam), reporter.Echt(geval.Naam + "_vloer"));
    if (abba.Geldig())
      std::printf("%-32s chart %8.1f us, bare QPainter floor %8.1f us (%zu calls), ratio %.2f (%s)\n",
                  geval.Naam.c_str(), abba.A, abba.B, geval.Stukken.size(), abba.Verhouding, Blokken(abba).c_str());
  }
  return 0;
}
