// Shared by the chart tests: drawing a chart on a bitmap or grabbing its paint box, reading
// pixels as $BBGGRR, finding runs of one colour, a chart in a shown window, and real mouse
// events on a paint box.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <utility>
#include <vector>

#include "uGrafiek.h"

namespace zv::test {

inline TKleur Pixel(const QImage& beeld, int x, int y) { return KleurWaarde(beeld.pixelColor(x, y)); }

// The chart drawn as a picture export draws it: on a w x h bitmap at scale s.
inline QImage OpBitmap(TGrafiek& grafiek, int w, int h, int s) {
  QImage beeld = NieuweBitmap(w, h);
  QPainter canvas(&beeld);
  grafiek.Teken(canvas, w, h, s);
  return beeld;
}

// What the paint box shows on screen now.
inline QImage OpScherm(TGrafiek& grafiek) { return grafiek.FBox->grab().toImage(); }

// Runs of kleur along row y from x = van up to x = tot (exclusive): (start, length).
inline std::vector<std::pair<int, int>> Reeksen(const QImage& beeld, int y, TKleur kleur, int van, int tot) {
  std::vector<std::pair<int, int>> reeksen;
  for (int x = van; x < tot; ++x) {
    if (Pixel(beeld, x, y) != kleur) continue;
    if (!reeksen.empty() && reeksen.back().first + reeksen.back().second == x)
      ++reeksen.back().second;
    else
      reeksen.push_back({x, 1});
  }
  return reeksen;
}

// Pixels in (x, y, w, h) that are not white.
inline int Inkt(const QImage& beeld, int x, int y, int w, int h) {
  int aantal = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (Pixel(beeld, i, j) != GrafiekWit) ++aantal;
  return aantal;
}

// A chart of type TG in a shown parent window of breedte x hoogte; the chart's constructor
// arguments after its parent follow.
template <typename TG>
struct TGrafiekOpzet {
  QWidget ouder;
  TG grafiek;
  template <typename... TArgs>
  TGrafiekOpzet(int breedte, int hoogte, TArgs&&... args) : grafiek(&ouder, std::forward<TArgs>(args)...) {
    ouder.resize(breedte, hoogte);
    ouder.show();
  }
};

inline void BeweegMuis(QWidget* w, int x, int y) {
  const QPointF plek(x, y);
  QMouseEvent beweeg(QEvent::MouseMove, plek, w->mapToGlobal(plek), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &beweeg);
}

inline void VerlaatMuis(QWidget* w) {
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(w, &weg);
}

}  // namespace zv::test
