#include "uApplicatie.h"

#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

#include "uLetter.h"
#include "uVersie.h"

namespace {
zv::seam::TFoutMelder g_melder;

constexpr int OntwerpPunten = 9;

// Makes the design font the application's interface font. Where it is not installed, a family
// with nearly its metrics stands in, so texts keep the widths the screens are laid out for:
// Liberation Sans (fonts-liberation2). Qt looks at a substitute only for a missing family.
void ZetOntwerpLetter() {
  QFont::insertSubstitutions(QString::fromLatin1(OntwerpLetter), {QStringLiteral("Liberation Sans")});
  QApplication::setFont(QFont(QString::fromLatin1(OntwerpLetter), OntwerpPunten));
}
}  // namespace

TZvApplicatie::TZvApplicatie(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromUtf8(ApplicatieTitel));
  LaadQtVertaling(*this, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  ZetOntwerpLetter();
}

bool LaadQtVertaling(QCoreApplication& app, const QString& map) {
  auto* vertaling = new QTranslator(&app);
  if (vertaling->load(QStringLiteral("qtbase_nl"), map) && QCoreApplication::installTranslator(vertaling)) return true;
  delete vertaling;
  return false;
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

namespace {
// Messages quote service texts: shown as plain text, never as markup.
void ToonBericht(QMessageBox::Icon soort, const QString& tekst, QWidget* ouder) {
  QMessageBox box(soort, QString::fromUtf8(ApplicatieTitel), tekst, QMessageBox::Ok, ouder);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
}  // namespace

void ToonFout(const QString& melding) {
  if (g_melder) {
    g_melder(melding);
    return;
  }
  ToonBericht(QMessageBox::Critical, melding, QApplication::activeWindow());
}

void ToonInformatie(QWidget* venster, const QString& tekst) {
  ToonBericht(QMessageBox::Information, tekst, venster ? venster->window() : nullptr);
}

namespace zv::seam {
void ZetFoutMelder(TFoutMelder melder) { g_melder = std::move(melder); }
}  // namespace zv::seam
