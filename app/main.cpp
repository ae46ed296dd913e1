// The program entry: the application object, its icon, the about box as splash, then the main
// window, whose closing ends the program.
#include <QFileInfo>
#include <QIcon>

#include "uApplicatie.h"
#include "uMain.h"
#include "uPaden.h"
#include "uSplash.h"

namespace {

void LaadIcoon(QApplication& app) {
  const QString icoonPad = QString::fromStdString(zv::ExeMap() + "zalvento.ico");
  if (!QFileInfo::exists(icoonPad)) return;
  const QIcon icoon(icoonPad);
  if (!icoon.isNull()) app.setWindowIcon(icoon);
}

}  // namespace

int main(int argc, char** argv) {
  TZvApplicatie app(argc, argv);
  // The main window's closing ends the program, not the closing of the splash before it.
  app.setQuitOnLastWindowClosed(false);
  LaadIcoon(app);
  ToonOver(nullptr);
  THoofdForm hoofdVenster;
  QObject::connect(&hoofdVenster, &THoofdForm::Gesloten, &app, &QApplication::quit, Qt::QueuedConnection);
  hoofdVenster.show();
  return app.exec();
}
