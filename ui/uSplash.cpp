/*
 * Builds the about box in a fixed 440 x 300 dialog: the brand banner, a bold version line, a
 * clickable web-application link and a default OK button, all at fixed pixel positions. The link
 * is a TKlikLabel whose callback runs LinkKlik, which passes the address to OpenLink and so to the
 * desktop's handler.
 */
#include "uSplash.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "uApplicatie.h"
#include "uLetter.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uVersie.h"

namespace {

constexpr TKleur LinkKleur = 0xB56F1A;

// Gives a label the design font at the given point size, its fixed place and top-left alignment.
void ZetLetter(QLabel* label, const QRect& plek, int punten, bool vet) {
  QFont font(QString::fromLatin1(OntwerpLetter), punten);
  font.setBold(vet);
  label->setFont(font);
  label->setGeometry(plek);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

TSplashForm::TSplashForm(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Over Zalvento"));
  setFixedSize(440, 300);
  MaakMerkPaneel(this, 440);

  // The rows start at y 132, below the 112-pixel banner.
  ZetLetter(new QLabel(QStringLiteral("Versie ") + QLatin1String(ProgramVersie), this), QRect(24, 132, 400, 22), 12,
            true);
  ZetLetter(new QLabel(QStringLiteral("Beheer uw debiteuren ook online in de webversie:"), this),
            QRect(24, 166, 400, 20), 10, false);

  // The callback captures this; the label is a child of the dialog, so it does not outlive it.
  auto* link = new TKlikLabel(QString::fromLatin1(WebAppAdres), this, [this] { LinkKlik(); });
  ZetLetter(link, QRect(24, 188, 300, 20), 10, false);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  link->setCursor(Qt::PointingHandCursor);
  QPalette palet = link->palette();
  palet.setColor(QPalette::WindowText, Kleur(LinkKleur));
  link->setPalette(palet);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(326, 258, 90, 30);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
  CentreerOpScherm(this);
}

TKlikLabel::TKlikLabel(const QString& tekst, QWidget* ouder, std::function<void()> klik)
    : QLabel(tekst, ouder), FKlik(std::move(klik)) {}

void TKlikLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The base handler runs first; the action follows only for a left-button release inside the
  // label's own rectangle.
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) MetFoutafhandeling(FKlik);
}

void TSplashForm::LinkKlik() { OpenLink(QString::fromLatin1(WebAppAdres)); }

void ToonOver(QWidget* eigenaar) {
  // Lives on the stack: exec blocks until the box closes and the dialog is destroyed on return.
  TSplashForm venster(eigenaar);
  venster.exec();
}

void OpenLink(const QString& adres) { QDesktopServices::openUrl(QUrl(adres)); }
