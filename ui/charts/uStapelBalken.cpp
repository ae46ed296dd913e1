/*
 * Draws the stacked bar chart: frame and title, the series legend right-aligned at the top, then
 * one row per entry of FRijen. Each row has its shortened label, its segments laid end to end and
 * its total text. A row under the mouse gets a tinted background and 30% lighter segments, on the
 * chart's own box only.
 */
#include "uStapelBalken.h"

#include <algorithm>

#include "uCanvas.h"

using namespace zv::detail;

TStapelBalken::TStapelBalken(QWidget* ouder, int x, int y, int w, int h, const std::string& titel,
                             const std::vector<std::string>& reeksnamen, const std::vector<TKleur>& reekskleuren)
    : TGrafiek(ouder, x, y, w, h, titel), FReeksen(reeksnamen), FReeksKleuren(reekskleuren) {}

void TStapelBalken::ZetData(TStapelRijen rijen) {
  FRijen = std::move(rijen);
  NieuweGegevens();
}

TKleur TStapelBalken::SegmentKleur(std::size_t j, bool hover) const {
  // Series beyond the colour list get the fixed grey, also when hovered.
  if (j >= FReeksKleuren.size()) return GrafiekZonderKleur;
  return hover ? Lichter(FReeksKleuren[j], 30) : FReeksKleuren[j];
}

void TStapelBalken::TekenLegenda(TCanvas& c, int w, int s) const {
  c.Letter(7 * s, false, GrafiekGrijs);
  int x = w - 12 * s;
  // Walks from the last series leftwards, starting 12s inside the right edge. Each entry is its
  // name, then a 10s swatch ending 4s before the name, then a 12s gap to the next entry.
  for (std::size_t i = FReeksen.size(); i-- > 0;) {
    const QString naam = Q(FReeksen[i]);
    x -= c.Breedte(naam);
    c.Tekst(x, 10 * s, naam);
    x -= 14 * s;
    c.Kwast(SegmentKleur(i, false));
    c.Rechthoek(x, 11 * s, x + 10 * s, 21 * s);
    c.GeenKwast();
    x -= 12 * s;
  }
}

void TStapelBalken::Teken(QPainter& canvas, int w, int h, int schaal) {
  const int s = std::max(schaal, 1);
  const bool eigen = OpEigenCanvas(canvas);
  TCanvas c(canvas);
  TekenKader(c, w, h, s);
  TekenLegenda(c, w, s);
  const int n = static_cast<int>(FRijen.size());
  if (eigen) FKlikvlakken.assign(n, TVlak{});
  if (n == 0) return TekenLeeg(c, 12 * s, 34 * s, 8 * s);

  const int x0 = 160 * s, x1 = w - 96 * s;
  // Rows share the height under the title, at most 24s each. Example: h 200, s 1 and n 10 give 16.
  const int rh = std::min((h - 38 * s) / n, 24 * s);
  double maximum = 0;
  for (const TStapelRij& rij : FRijen) {
    double som = 0;
    for (double waarde : rij.Waarden) som += Eindig(waarde);
    maximum = std::max(maximum, som);
  }
  if (maximum <= 0) maximum = 1;

  c.Letter(7 * s, false, GrafiekGrijs);
  const int th0 = c.Hoogte();  // of the text "0": the right texts share one line height
  for (int i = 0; i < n; ++i) {
    const TStapelRij& rij = FRijen[i];
    const int y = 32 * s + i * rh;
    const bool hover = eigen && i == FHover;
    if (eigen) {
      // The row's hit rectangle spans the whole width less 4 unscaled pixels on each side; the own
      // box paints at scale 1.
      FKlikvlakken[i] = {4, y, w - 4, y + rh};
      if (hover) {
        c.Kwast(GrafiekHover);
        c.Rechthoek(4, y, w - 4, y + rh);
      }
    }
    c.Letter(8 * s, false, GrafiekZwart);
    c.GeenKwast();
    const QString label = Verkort(c, Q(rij.Label), 142 * s);
    c.Tekst(10 * s, y + (rh - c.Hoogte()) / 2, label);

    int sx = x0;
    for (std::size_t j = 0; j < rij.Waarden.size(); ++j) {
      // Every row uses one scale. Example: x1 - x0 of 300 and a maximum of 60 give a value of 15 a
      // length of 75. Segments of zero or less are skipped and leave no gap.
      const int seg = Rond((x1 - x0) * Eindig(rij.Waarden[j]) / maximum);
      if (seg <= 0) continue;
      c.Kwast(SegmentKleur(j, hover));
      c.Rechthoek(sx, y + 3 * s, sx + seg + 1, y + rh - 3 * s);
      sx += seg;
    }
    c.GeenKwast();
    c.Letter(7 * s, false, GrafiekGrijs);
    c.Tekst(x1 + 6 * s, y + (rh - th0) / 2, Q(rij.Totaal));
  }
}
