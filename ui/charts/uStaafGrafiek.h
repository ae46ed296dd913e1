// Bar chart: one series as vertical bars, the value above each bar and its label below, over
// three light grid lines.
#pragma once

#include "uGrafiek.h"

class TStaafGrafiek : public TGrafiek {
 public:
  // A paint box at (x, y, w, h) on ouder, without bars until the first ZetData.
  TStaafGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel);

  // The bars, left to right; nothing hovered; repaints.
  void ZetData(TGrafiekPunten punten);
  void Teken(QPainter& canvas, int w, int h, int schaal) override;

  TGrafiekPunten FPunten;
};
