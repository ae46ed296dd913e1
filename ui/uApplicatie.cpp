#include "uApplicatie.h"

#include <QMessageBox>
#include <exception>

#include "uVersie.h"

namespace {
zv::seam::TFoutMelder g_melder;
}  // namespace

TZvApplicatie::TZvApplicatie(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromUtf8(ApplicatieTitel));
}

bool TZvApplicatie::notify(QObject* ontvanger, QEvent* event) {
  QString melding;
  try {
    return QApplication::notify(ontvanger, event);
  } catch (const std::exception& fout) {
    melding = QString::fromUtf8(fout.what());
  }
  // Shown outside the handler, so the box's own event loop runs with the exception gone.
  ToonFout(melding);
  return true;
}

void ToonFout(const QString& melding) {
  if (g_melder) {
    g_melder(melding);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(ApplicatieTitel), melding);
}

namespace zv::seam {
void ZetFoutMelder(TFoutMelder melder) { g_melder = std::move(melder); }
}  // namespace zv::seam
