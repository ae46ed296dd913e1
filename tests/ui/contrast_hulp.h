// Contrast as WCAG 2.1 measures it, and the frame of a field read from rendered pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::test {

// The relative luminance of WCAG 2.1, 0 for black to 1 for white.
inline double Luminantie(const QColor& c) {
  const auto lineair = [](int kanaal) {
    const double s = kanaal / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineair(c.red()) + 0.7152 * lineair(c.green()) + 0.0722 * lineair(c.blue());
}

// The contrast ratio of WCAG 2.1, 1 to 21.
inline double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminantie(a), lb = Luminantie(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The weakest contrast of a field's frame with what lies around it, read at the middle of
// each edge: the field's outermost pixel against the pixel two steps outside it.
inline double KaderContrast(const QImage& beeld, const QRect& plek) {
  const QPoint midden = plek.center();
  const std::pair<QPoint, QPoint> randen[] = {
      {{plek.left(), midden.y()}, {plek.left() - 2, midden.y()}},
      {{plek.right(), midden.y()}, {plek.right() + 2, midden.y()}},
      {{midden.x(), plek.top()}, {midden.x(), plek.top() - 2}},
      {{midden.x(), plek.bottom()}, {midden.x(), plek.bottom() + 2}},
  };
  double zwakste = 21;
  for (const auto& [kader, omgeving] : randen)
    zwakste = std::min(zwakste, Contrast(beeld.pixelColor(kader), beeld.pixelColor(omgeving)));
  return zwakste;
}

// Where control lies within venster, one of its ancestors.
inline QRect PlekIn(const QWidget* control, const QWidget* venster) {
  return QRect(control->mapTo(venster, QPoint(0, 0)), control->size());
}

}  // namespace zv::test
