/*
 * Draws a donut chart and maps mouse positions back to its slices. ZetData stores the points and
 * the centre text. Teken then draws the slices counter-clockwise from twelve o'clock, punches a
 * white hole in the middle, and lists a legend to the right. Raak first checks the legend's click
 * areas, which Teken rebuilds only on the widget's own canvas. It then checks the ring, using the
 * same DonutMaten at scale 1 and the same slice angles as TekenRing. FHover lightens the hovered
 * slice and highlights its legend row.
 */
#include "uDonutGrafiek.h"

#include <algorithm>
#include <cmath>

#include "uCanvas.h"

using namespace zv::detail;

namespace {

constexpr double Gat = 0.55;  // hole radius as a share of the ring's radius

// Non-finite values count as 0. For example, 25 of a total of 100 sweeps 90 degrees.
double Sweep(double waarde, double totaal) { return 360 * Eindig(waarde) / totaal; }

}  // namespace

QString zv::detail::LegendaNaam(const std::string& label, double waarde, double totaal) {
  // The share is rounded with Rond, so 12.5 shows as 12%.
  return Q(label) + QStringLiteral("  (%1%)").arg(Rond(100 * Eindig(waarde) / totaal));
}

TDonutMaten DonutMaten(int h, int s) {
  // The radius is capped at 74 pixels times s. For example, with h = 300 and s = 1: r = min(122,
  // 74) = 74, cx = 98 and cy = 162.
  const int r = std::min((h - 56 * s) / 2, 74 * s);
  return {r, 24 * s + r, (h - 48 * s) / 2 + 36 * s};
}

TDonutGrafiek::TDonutGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel)
    : TGrafiek(ouder, x, y, w, h, titel) {}

void TDonutGrafiek::ZetData(TGrafiekPunten punten, const std::string& middentekst) {
  FPunten = std::move(punten);
  FMiddenTekst = middentekst;
  NieuweGegevens();
}

double TDonutGrafiek::Totaal() const {
  double totaal = 0;
  for (const TGrafiekPunt& punt : FPunten) totaal += Eindig(punt.Waarde);
  // A sum that overflows shows as empty rather than as shares of infinity.
  return std::isfinite(totaal) ? totaal : 0;
}

void TDonutGrafiek::Teken(QPainter& canvas, int w, int h, int schaal) {
  const int s = std::max(schaal, 1);
  // Drawing onto an export bitmap leaves the widget's click areas and hover state untouched.
  const bool eigen = OpEigenCanvas(canvas);
  TCanvas c(canvas);
  TekenKader(c, w, h, s);
  if (eigen) FKlikvlakken.clear();
  const double totaal = Totaal();
  const TDonutMaten m = DonutMaten(h, s);
  if (FPunten.empty() || totaal <= 0) return TekenLeeg(c, 12 * s, 40 * s, 9 * s);

  TekenRing(c, m, totaal, eigen);
  c.Letter(12 * s, true, GrafiekZwart);
  const QString midden = Q(FMiddenTekst);
  c.Tekst(m.cx - c.Breedte(midden) / 2, m.cy - c.Hoogte() / 2, midden);
  TekenLegenda(c, m.cx + m.r + 20 * s, w - 8 * s, s, totaal, eigen);
}

void TDonutGrafiek::TekenRing(TCanvas& c, const TDonutMaten& m, double totaal, bool eigen) const {
  const auto [r, cx, cy] = m;
  double a = 90;
  for (int i = 0; i < static_cast<int>(FPunten.size()); ++i) {
    const double sweep = Sweep(FPunten[i].Waarde, totaal);
    c.Kwast(eigen && i == FHover ? Lichter(FPunten[i].Kleur, 35) : FPunten[i].Kleur);
    // A slice that takes (almost) all of the ring is drawn as a full ellipse.
    if (sweep < 359.9)
      c.Taart(cx - r, cy - r, cx + r, cy + r, a, sweep);
    else
      c.Ellips(cx - r, cy - r, cx + r, cy + r);
    a += sweep;
  }
  c.Kwast(GrafiekWit);
  const int k = Rond(Gat * r);
  c.Ellips(cx - k, cy - k, cx + k, cy + k);
  c.GeenKwast();
}

void TDonutGrafiek::TekenLegenda(TCanvas& c, int lx, int rechts, int s, double totaal, bool eigen) {
  int ly = 40 * s;
  for (int i = 0; i < static_cast<int>(FPunten.size()); ++i) {
    const TGrafiekPunt& punt = FPunten[i];
    if (eigen) {
      FKlikvlakken.push_back({lx, ly, rechts, ly + 30 * s});
      if (i == FHover) {
        c.Kwast(GrafiekHover);
        c.Rechthoek(lx - 4, ly - 2, rechts, ly + 30 * s - 2);
      }
    }
    c.Kwast(punt.Kleur);
    c.Rechthoek(lx, ly + 2 * s, lx + 12 * s, ly + 14 * s);
    c.GeenKwast();
    c.Letter(8 * s, true, GrafiekZwart);
    c.Tekst(lx + 18 * s, ly, LegendaNaam(punt.Label, punt.Waarde, totaal));
    c.Letter(8 * s, false, GrafiekGrijs);
    c.Tekst(lx + 18 * s, ly + 14 * s, Q(punt.Subtekst));
    ly += 32 * s;
  }
}

int TDonutGrafiek::Raak(int x, int y) const {
  const int legenda = TGrafiek::Raak(x, y);
  if (legenda >= 0) return legenda;
  const double totaal = Totaal();
  // Raak works in widget pixels, so the measures come from the box height at scale 1.
  const auto [r, cx, cy] = DonutMaten(FBox ? FBox->height() : 0, 1);
  // Flipping y makes the angle count counter-clockwise, like the drawing.
  const double dx = x - cx, dy = cy - y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (totaal <= 0 || d < Gat * r || d > r) return -1;
  double hoek = std::atan2(dy, dx) * 180 / M_PI;
  if (hoek < 0) hoek += 360;
  // Shifting by 90 puts 0 at twelve o'clock, where the first slice starts. A point straight left
  // of the centre lands on 90 degrees.
  hoek -= 90;
  if (hoek < 0) hoek += 360;
  double start = 0;
  for (int i = 0; i < static_cast<int>(FPunten.size()); ++i) {
    const double sweep = Sweep(FPunten[i].Waarde, totaal);
    if (start <= hoek && hoek < start + sweep) return i;
    start += sweep;
  }
  return -1;
}
