#include "uCanvas.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zv::detail {

namespace {

constexpr char Letterfamilie[] = "Segoe UI";
// Far beyond any drawing, small enough that sums of coordinates stay in range.
constexpr double GrootsteGetal = 1 << 24;

// Qt's pie angles count in sixteenths of a degree.
int Zestiende(double graden) { return Rond(graden * 16); }

// Drops the last code point, both halves of a surrogate pair included.
void LaatsteTekenWeg(QString& s) {
  const bool paar = s.size() >= 2 && s.back().isLowSurrogate() && s[s.size() - 2].isHighSurrogate();
  s.chop(paar ? 2 : 1);
}

}  // namespace

TCanvas::TCanvas(QPainter& painter) : FPainter(painter), FMaat(painter.fontMetrics()) {
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing, false);
  FPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

TCanvas::~TCanvas() { FPainter.restore(); }

void TCanvas::Letter(int punten, bool vet, TKleur kleur) {
  FTekstKleur = kleur;
  if (punten == FPunten && vet == FVet) return;  // a new font costs more than the text it draws
  FPunten = punten;
  FVet = vet;
  QFont font(QString::fromLatin1(Letterfamilie));
  font.setPointSize(std::max(1, punten));
  font.setBold(vet);
  FPainter.setFont(font);
  FMaat = FPainter.fontMetrics();
}

void TCanvas::Rechthoek(int l, int t, int r, int b) {
  if (!FPen) {
    if (FKwast && r - 1 > l && b - 1 > t) FPainter.fillRect(l, t, r - 1 - l, b - 1 - t, Kleur(*FKwast));
    return;
  }
  if (r <= l || b <= t) return;
  if (FKwast && r - l > 2 && b - t > 2) FPainter.fillRect(l + 1, t + 1, r - l - 2, b - t - 2, Kleur(*FKwast));
  const QColor pen = Kleur(*FPen);
  FPainter.fillRect(l, t, r - l, 1, pen);
  FPainter.fillRect(l, b - 1, r - l, 1, pen);
  FPainter.fillRect(l, t, 1, b - t, pen);
  FPainter.fillRect(r - 1, t, 1, b - t, pen);
}

void TCanvas::Ellips(int l, int t, int r, int b) {
  if (!FKwast || r < l || b < t) return;
  FPainter.setPen(Qt::NoPen);
  FPainter.setBrush(Kleur(*FKwast));
  FPainter.drawEllipse(QRectF(l, t, r - l + 1, b - t + 1));
}

void TCanvas::Taart(int l, int t, int r, int b, double vanGraden, double boogGraden) {
  const int van = Zestiende(vanGraden);
  const int boog = Zestiende(vanGraden + boogGraden) - van;
  if (!FKwast || r < l || b < t || boog <= 0) return;
  FPainter.setPen(Qt::NoPen);
  FPainter.setBrush(Kleur(*FKwast));
  FPainter.drawPie(QRectF(l, t, r - l + 1, b - t + 1), van, boog);
}

void TCanvas::Lijn(int x1, int y, int x2) {
  if (FPen && x2 > x1) FPainter.fillRect(x1, y, x2 - x1, 1, Kleur(*FPen));
}

void TCanvas::Tekst(int x, int y, const QString& tekst) {
  if (tekst.isEmpty()) return;
  FPainter.setPen(Kleur(FTekstKleur));
  FPainter.drawText(QPoint(x, y + FMaat.ascent()), tekst);
}

QString Verkort(const TCanvas& canvas, const QString& tekst, int breedte) {
  QString kort = tekst;
  qsizetype tekens = QStringView(kort).toUcs4().size();
  while (tekens >= 4 && canvas.Breedte(kort) > breedte) {
    for (int i = 0; i < 4; ++i) LaatsteTekenWeg(kort);
    kort += QStringLiteral("...");
    --tekens;
  }
  return kort;
}

int Rond(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(x, -GrootsteGetal, GrootsteGetal)));
}

double Eindig(double x) { return std::isfinite(x) ? x : 0; }

QString AlgemeenGetal(double x) {
  char tekst[40];
  std::snprintf(tekst, sizeof tekst, "%.15G", x);
  QString getal = QString::fromLatin1(tekst);
  const qsizetype e = getal.indexOf(u'E');
  if (e >= 0) {
    QString exponent = getal.mid(e + 1);
    const bool negatief = exponent.startsWith(u'-');
    exponent.remove(0, 1);  // its sign
    while (exponent.size() > 1 && exponent.startsWith(u'0')) exponent.remove(0, 1);
    getal = getal.left(e + 1) + (negatief ? QStringLiteral("-") : QString()) + exponent;
  }
  return getal.replace(u'.', QLocale().decimalPoint());
}

}  // namespace zv::detail
