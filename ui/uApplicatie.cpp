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
  bool afgehandeld = true;
  MetFoutafhandeling([&] { afgehandeld = QApplication::notify(ontvanger, event); });
  return afgehandeld;
}

void MetFoutafhandeling(const std::function<void()>& actie) {
  QString melding;
  try {
    actie();
    return;
  } catch (const std::exception& fout) {
    melding = QString::fromUtf8(fout.what());
  }
  // Shown outside the handler, so the box's own event loop runs with the exception gone.
  ToonFout(melding);
}

void ToonFout(const QString& melding) {
  if (g_melder) {
    g_melder(melding);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicatieTitel), melding, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);  // messages quote service texts: never markup
  box.exec();
}

namespace zv::seam {
void ZetFoutMelder(TFoutMelder melder) { g_melder = std::move(melder); }
}  // namespace zv::seam
