#include "uMerk.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "uAnker.h"

namespace {

constexpr TKleur Wit = 0xFFFFFF;
constexpr char MerkLetter[] = "Segoe UI";

QFont MerkFont(int punten, bool vet) {
  QFont font(MerkLetter, punten);
  font.setBold(vet);
  return font;
}

// A brand-coloured panel that paints its own background and has no bevel.
QFrame* MaakMerkVlak(QWidget* ouder, const QRect& plek) {
  auto* paneel = new QFrame(ouder);
  paneel->setFrameShape(QFrame::NoFrame);
  paneel->setAutoFillBackground(true);
  QPalette palet = paneel->palette();
  palet.setColor(QPalette::Window, Kleur(MerkKleur));
  paneel->setPalette(palet);
  paneel->setGeometry(plek);
  return paneel;
}

QLabel* MaakWitLabel(QWidget* ouder, const QRect& plek, const QString& tekst, int punten, bool vet,
                     Qt::Alignment uitlijning = Qt::AlignLeft) {
  auto* label = new QLabel(ouder);
  // The title and user lines carry catalogue texts and user names: never markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(tekst);
  label->setGeometry(plek);
  label->setFont(MerkFont(punten, vet));
  label->setAlignment(uitlijning | Qt::AlignTop);
  QPalette palet = label->palette();
  palet.setColor(QPalette::WindowText, Kleur(Wit));
  label->setPalette(palet);
  return label;
}

QLabel* MaakLogoBeeld(QWidget* ouder, const QRect& plek) {
  QImage logo;
  TekenLogo(logo, plek.width());
  auto* beeld = new QLabel(ouder);
  beeld->setGeometry(plek);
  beeld->setPixmap(QPixmap::fromImage(logo));
  return beeld;
}

}  // namespace

void TekenLogo(QImage& beeld, int n) {
  beeld = QImage(n, n, QImage::Format_RGB32);
  QPainter p(&beeld);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(0, 0, n, n, Kleur(MerkKleur));

  const int ring = n / 30 + 1;
  p.setPen(Qt::NoPen);
  p.setBrush(Kleur(Wit));
  p.drawEllipse(QRect(ring, ring, n - 2 * ring, n - 2 * ring));

  QFont font(MerkLetter);
  font.setBold(true);
  font.setPixelSize(34 * n / 60);
  p.setFont(font);
  p.setPen(Kleur(MerkKleur));
  const QString euro = QStringLiteral("€");
  const QFontMetrics maat(font);
  const int breedte = maat.horizontalAdvance(euro);
  const int hoogte = maat.height();
  p.drawText(QRect((n - breedte) / 2, (n - hoogte) / 2, breedte, hoogte), Qt::AlignLeft | Qt::AlignTop, euro);
}

QFrame* MaakMerkPaneel(QWidget* venster, int w) {
  QFrame* paneel = MaakMerkVlak(venster, QRect(0, 0, w, 112));
  MaakLogoBeeld(paneel, QRect(24, 26, 60, 60));
  MaakWitLabel(paneel, QRect(104, 28, w - 120, 34), QStringLiteral("Zalvento"), 22, true);
  MaakWitLabel(paneel, QRect(106, 70, w - 120, 20), QStringLiteral("Debiteurenbeheer - desktopclient"), 10, false);
  return paneel;
}

void MaakKopBalk(TMerkBalk& balk, QWidget* ouder, int w) {
  balk.Paneel = MaakMerkVlak(ouder, QRect(0, 0, w, 48));
  Veranker(balk.Paneel, TAnkers(TAnker::Boven) | TAnker::Links | TAnker::Rechts);
  MaakLogoBeeld(balk.Paneel, QRect(12, 8, 32, 32));
  MaakWitLabel(balk.Paneel, QRect(52, 12, 220, 24), QStringLiteral("Zalvento"), 13, true);
  const TAnkers rechtsBoven = TAnkers(TAnker::Boven) | TAnker::Rechts;
  balk.GebruikerLabel = MaakWitLabel(balk.Paneel, QRect(w - 272, 15, 260, 18), QString(), 9, false, Qt::AlignRight);
  Veranker(balk.GebruikerLabel, rechtsBoven);
  balk.TitelLabel = MaakWitLabel(balk.Paneel, QRect(w - 612, 14, 330, 20), QString(), 11, false, Qt::AlignRight);
  Veranker(balk.TitelLabel, rechtsBoven);
}
