// KPI tiles: the on-screen tile (a white card with a coloured strip on its left, a title, a
// big value and a grey sub-line) and the same tile drawn on any canvas at a scale.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <string>

#include "uKleur.h"

class QPainter;
class QWidget;

// Called with the card panel as sender when any part of a tile is clicked.
using TTegelKlik = std::function<void(QWidget* sender)>;

class TKpiTegel {
 public:
  // The tile (x, y, w, 64) on ouder; the value shows "-" and the sub-line is empty until Zet.
  TKpiTegel(QWidget* ouder, int x, int y, int w, const std::string& titel, TKleur accent);
  ~TKpiTegel();
  TKpiTegel(const TKpiTegel&) = delete;
  TKpiTegel& operator=(const TKpiTegel&) = delete;

  // Shows waarde and sub. When OnKlik is set, the card and its labels get the hand cursor.
  void Zet(const std::string& waarde, const std::string& sub);
  // The click handler of every part of the tile.
  void Klik();

  QPointer<QFrame> FPaneel;  // the card; owned by the parent control
  QPointer<QLabel> FWaardeLabel;
  QPointer<QLabel> FTitelLabel;
  QPointer<QLabel> FSubLabel;
  TTegelKlik OnKlik;  // set by the creator after construction, before the first Zet

 private:
  class TKlikFilter;
  QPointer<TKlikFilter> FFilter;
};

// Draws one tile into (x, y, w, h) of canvas at scale schaal (below 1 counts as 1): frame,
// accent strip, the title in capitals and the sub-line both shortened to fit, the value
// unshortened; an empty sub-line draws no third line.
void TekenKpiTegel(QPainter& canvas, int x, int y, int w, int h, TKleur accent, const std::string& waarde,
                   const std::string& titel, const std::string& sub, int schaal);
