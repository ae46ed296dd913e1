// A left mouse click (press and release) delivered to a widget, as a user's click arrives.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void KlikOp(QWidget* w, QPointF plek) {
  QMouseEvent in(QEvent::MouseButtonPress, plek, w->mapToGlobal(plek), Qt::LeftButton, Qt::LeftButton,
                 Qt::NoModifier);
  QApplication::sendEvent(w, &in);
  QMouseEvent uit(QEvent::MouseButtonRelease, plek, w->mapToGlobal(plek), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
  QApplication::sendEvent(w, &uit);
}

// A click in the middle of the widget.
inline void KlikOp(QWidget* w) { KlikOp(w, QRectF(w->rect()).center()); }
