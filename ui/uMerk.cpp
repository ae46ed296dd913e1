#include "uMerk.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>

#include "uAnker.h"
#include "uLetter.h"

namespace {

constexpr TKleur Wit = 0xFFFFFF;
// Room kept between the brand name and a title that would otherwise run into it.
constexpr int TitelAfstand = 12;

QFont MerkFont(int punten, bool vet) {
  QFont font(OntwerpLetter, punten);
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

// The title line of a header bar. Its text is right-aligned but never drawn under the brand
// name, which ends at merkEinde on the bar; what does not fit there is cut short with "…".
class TKopTitel : public QLabel {
 public:
  TKopTitel(QWidget* balk, int merkEinde) : QLabel(balk), FMerkEinde(merkEinde) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QRect vlak = contentsRect();
    vlak.setLeft(std::max(vlak.left(), FMerkEinde - x()));
    const QString tekst = fontMetrics().elidedText(text(), Qt::ElideRight, vlak.width());
    QPainter p(this);
    style()->drawItemText(&p, vlak, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          tekst, foregroundRole());
  }

 private:
  int FMerkEinde;
};

// The title's place is laid out for the main window. In a window so narrow that this place
// would start outside it, the place would lie under the brand name; the title then takes the
// bar from the brand name to the right margin (such windows have no user line).
QRect TitelPlek(int w, int merkEinde) {
  const QRect plek(w - 612, 14, 330, 20);
  if (plek.left() >= 0) return plek;
  return QRect(merkEinde, plek.top(), std::max(0, w - 12 - merkEinde), plek.height());
}

// Gives label its place, its text and the brand's white lettering.
QLabel* MaakWitLabel(QLabel* label, const QRect& plek, const QString& tekst, int punten, bool vet,
                     Qt::Alignment uitlijning = Qt::AlignLeft) {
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

  QFont font(OntwerpLetter);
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
  MaakWitLabel(new QLabel(paneel), QRect(104, 28, w - 120, 34), QStringLiteral("Zalvento"), 22, true);
  MaakWitLabel(new QLabel(paneel), QRect(106, 70, w - 120, 20), QStringLiteral("Debiteurenbeheer - desktopclient"), 10,
               false);
  return paneel;
}

void MaakKopBalk(TMerkBalk& balk, QWidget* ouder, int w) {
  balk.Paneel = MaakMerkVlak(ouder, QRect(0, 0, w, 48));
  Veranker(balk.Paneel, TAnkers(TAnker::Boven) | TAnker::Links | TAnker::Rechts);
  MaakLogoBeeld(balk.Paneel, QRect(12, 8, 32, 32));
  const QLabel* naam =
      MaakWitLabel(new QLabel(balk.Paneel), QRect(52, 12, 220, 24), QStringLiteral("Zalvento"), 13, true);
  const int merkEinde = naam->x() + naam->fontMetrics().horizontalAdvance(naam->text()) + TitelAfstand;
  const TAnkers rechtsBoven = TAnkers(TAnker::Boven) | TAnker::Rechts;
  balk.GebruikerLabel =
      MaakWitLabel(new QLabel(balk.Paneel), QRect(w - 272, 15, 260, 18), QString(), 9, false, Qt::AlignRight);
  Veranker(balk.GebruikerLabel, rechtsBoven);
  balk.TitelLabel = MaakWitLabel(new TKopTitel(balk.Paneel, merkEinde), TitelPlek(w, merkEinde), QString(), 11, false,
                                 Qt::AlignRight);
  Veranker(balk.TitelLabel, rechtsBoven);
}
