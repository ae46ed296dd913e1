// Donut chart: a ring of coloured segments from the top, counter-clockwise, a text in the
// hole and a legend on the right (swatch, bold name with percentage, grey sub-text).
#pragma once

#include "uGrafiek.h"

// Radius and centre of the ring for a drawing of height h at scale s.
struct TDonutMaten {
  int r, cx, cy;
};
TDonutMaten DonutMaten(int h, int s);

namespace zv::detail {
// A legend entry's name: the label, two spaces and the rounded share in per cent, "(12%)".
QString LegendaNaam(const std::string& label, double waarde, double totaal);
}  // namespace zv::detail

class TDonutGrafiek : public TGrafiek {
 public:
  // A paint box at (x, y, w, h) on ouder, without segments until the first ZetData.
  TDonutGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel);

  // The segments in drawing order and the text of the hole; nothing hovered; repaints.
  void ZetData(TGrafiekPunten punten, const std::string& middentekst);
  void Teken(QPainter& canvas, int w, int h, int schaal) override;
  // A legend entry (from the last paint) or a point of the ring gives its segment's index.
  int Raak(int x, int y) const override;

  std::string FMiddenTekst;
  TGrafiekPunten FPunten;

 private:
  double Totaal() const;
  void TekenRing(zv::detail::TCanvas& c, const TDonutMaten& m, double totaal, bool eigen) const;
  void TekenLegenda(zv::detail::TCanvas& c, int lx, int rechts, int s, double totaal, bool eigen);
};
