// The application object. An exception that leaves an event handler is shown in an error
// message box with its message, after which the program goes on; Qt itself does not let
// exceptions pass its event loop, so notify catches them.
#pragma once

#include <QApplication>
#include <functional>

class TZvApplicatie : public QApplication {
 public:
  TZvApplicatie(int& argc, char** argv);

  bool notify(QObject* ontvanger, QEvent* event) override;
};

// Shows the message of an exception that left an event handler.
void ToonFout(const QString& melding);
// The application's plain information box over venster (any widget: its window is used).
void ToonInformatie(QWidget* venster, const QString& tekst);

// Runs actie; a std::exception that leaves it is shown with ToonFout and goes no further.
// Handlers connected to widget signals run through this (the makers do it for theirs): Qt's
// widget code is built without exception support, so an exception unwinding through it
// skips Qt's own clean-up on its way to notify.
void MetFoutafhandeling(const std::function<void()>& actie);

namespace zv::seam {
// Replaces the error message box (tests catch the message instead); empty restores it.
using TFoutMelder = std::function<void(const QString&)>;
void ZetFoutMelder(TFoutMelder melder);
}  // namespace zv::seam
