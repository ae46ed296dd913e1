// Drives a modal dialog from inside its own event loop: once the dialog runs, the action
// gets the active modal widget.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zv::test {

// Runs actie on the modal dialog as soon as one is active (polls the event loop).
inline void BijModaal(std::function<void(QWidget*)> actie, int pogingen = 200) {
  QTimer::singleShot(0, [actie, pogingen] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      actie(w);
    } else if (pogingen > 0) {
      BijModaal(actie, pogingen - 1);
    }
  });
}

// A key press and release, delivered the way a keyboard delivers them: to the focused
// control, which passes what it ignores on to its parents.
inline void DrukToets(QWidget* venster, int toets) {
  QWidget* doel = venster->focusWidget() ? venster->focusWidget() : venster;
  QKeyEvent in(QEvent::KeyPress, toets, Qt::NoModifier);
  QApplication::sendEvent(doel, &in);
  QKeyEvent uit(QEvent::KeyRelease, toets, Qt::NoModifier);
  QApplication::sendEvent(doel, &uit);
}

}  // namespace zv::test
