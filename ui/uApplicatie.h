// The application object. An exception that leaves an event handler is shown in an error
// message box with its message, after which the program goes on; Qt itself does not let
// exceptions pass its event loop, so notify catches them. It speaks Dutch in Qt's own texts
// too, and its interface font is the one the screens are designed for, "Segoe UI" 9 pt.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class TZvApplicatie : public QApplication {
 public:
  TZvApplicatie(int& argc, char** argv);

  bool notify(QObject* ontvanger, QEvent* event) override;
};

// Installs Qt's Dutch translation of its own texts (file dialogs, the edit fields' context
// menu) from the folder map on app, whatever the system's locale. Without that file in map
// nothing is installed and false is returned: Qt's texts stay as they are.
bool LaadQtVertaling(QCoreApplication& app, const QString& map);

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
