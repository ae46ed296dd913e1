/*
 * Draws the bar chart: frame and title, three grid lines, then one bar per point in equal slots,
 * scaled so the largest value reaches the top of the plot area. Hit rectangles and the 35% lighter
 * hovered bar exist only on the chart's own box.
 */
#include "uStaafGrafiek.h"

#include <algorithm>

#include "uCanvas.h"

using namespace zv::detail;

TStaafGrafiek::TStaafGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel)
    : TGrafiek(ouder, x, y, w, h, titel) {}

void TStaafGrafiek::ZetData(TGrafiekPunten punten) {
  FPunten = std::move(punten);
  NieuweGegevens();
}

void TStaafGrafiek::Teken(QPainter& canvas, int w, int h, int schaal) {
  const int s = std::max(schaal, 1);
  const bool eigen = OpEigenCanvas(canvas);
  TCanvas c(canvas);
  TekenKader(c, w, h, s);
  const int n = static_cast<int>(FPunten.size());
  const int L = 12 * s, T = 32 * s, R = w - 12 * s, B = h - 24 * s;
  // This runs before the empty case returns, so no stale rectangle stays hittable.
  if (eigen) FKlikvlakken.assign(n, TVlak{});
  if (n == 0) return TekenLeeg(c, 12 * s, 40 * s, 9 * s);

  double maximum = 0;
  for (const TGrafiekPunt& punt : FPunten) maximum = std::max(maximum, Eindig(punt.Waarde));
  // With no value above zero, the divisor becomes 1 rather than 0.
  if (maximum <= 0) maximum = 1;

  c.Pen(GrafiekRaster);
  for (int i = 1; i <= 3; ++i) {
    // Grid lines sit at a quarter, half and three quarters of the plot height above B.
    const int y = B - Rond((B - T) * i * 0.25);
    c.Lijn(L, y, R);
  }
  c.GeenPen();

  // Example: R - L 400 and n 5 give a slot of 80 and a bar width of Rond(49.6), so 50 when
  // rounded, with 15 pixels on each side.
  const int slot = (R - L) / n;
  const int bw = std::max(Rond(0.62 * slot), 6 * s);
  for (int i = 0; i < n; ++i) {
    const TGrafiekPunt& punt = FPunten[i];
    const double waarde = Eindig(punt.Waarde);
    const int bx = L + i * slot + (slot - bw) / 2;
    const int top = B - Rond((B - T) * waarde / maximum);
    if (eigen) FKlikvlakken[i] = {bx, top, bx + bw, B};

    c.Kwast(eigen && i == FHover ? Lichter(punt.Kleur, 35) : punt.Kleur);
    c.Rechthoek(bx, top, bx + bw + 1, B + 1);
    c.GeenKwast();

    if (waarde > 0) {
      const QString getal = AlgemeenGetal(waarde);
      c.Letter(7 * s, false, GrafiekZwart);
      c.Tekst(bx + (bw - c.Breedte(getal)) / 2, top - c.Hoogte() - 1, getal);
    }
    const QString label = Q(punt.Label);
    c.Letter(7 * s, false, GrafiekGrijs);
    const int tw = c.Breedte(label);
    // A label wider than its slot is drawn only at even indices, so neighbouring labels do not
    // overlap.
    if (tw <= slot || i % 2 == 0) c.Tekst(L + i * slot + (slot - tw) / 2, B + 4 * s, label);
  }
}
