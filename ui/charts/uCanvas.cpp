#include "uCanvas.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "uLetter.h"

namespace zv::detail {

namespace {

// Far beyond any drawing, small enough that sums of coordinates stay in range.
constexpr double GrootsteGetal = 1 << 24;

// Qt's pie angles count in sixteenths of a degree.
int Zestiende(double graden) { return Rond(graden * 16); }

}  // namespace

TCanvas::TCanvas(QPainter& painter) : FPainter(painter), FMaat(painter.fontMetrics()) {
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing, false);
  FPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

TCanvas::~TCanvas() { FPainter.restore(); }

void TCanvas::Letter(int punten, bool vet, TKleur kleur) {
  FTekstKleur = kleur;
  punten = std::max(1, punten);
  if (punten == FPunten && vet == FVet) return;
  FPunten = punten;
  FVet = vet;
  // Charts switch between a few fonts for every element; each is made and measured once.
  auto gevonden = FLetters.find({punten, vet});
  if (gevonden == FLetters.end()) {
    QFont font(QString::fromLatin1(OntwerpLetter));
    font.setPointSize(punten);
    font.setBold(vet);
    FPainter.setFont(font);
    gevonden = FLetters.emplace(std::pair{punten, vet}, std::pair{font, FPainter.fontMetrics()}).first;
  } else {
    FPainter.setFont(gevonden->second.first);
  }
  FMaat = gevonden->second.second;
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
  const QList<uint> tekens = tekst.toUcs4();
  const qsizetype n = tekens.size();
  const int volle = canvas.Breedte(tekst);
  if (n < 4 || volle <= breedte) return tekst;
  // Step by step the rule keeps n - 4, n - 5, ..., 0 characters before the dots and stops at
  // the first that fits, or at none. A text grows wider with every character, so the same
  // answer is the longest fitting prefix: searched from an estimate by width, it takes a few
  // measurements for any length.
  const auto kandidaat = [&](qsizetype behouden) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(tekens.constData()), behouden) + QStringLiteral("...");
  };
  const auto past = [&](qsizetype behouden) { return canvas.Breedte(kandidaat(behouden)) <= breedte; };
  const qsizetype langste = n - 4;
  const qsizetype schatting = std::clamp<qsizetype>(
      n * std::max(breedte - canvas.Breedte(QStringLiteral("...")), 0) / std::max(volle, 1), 0, langste);
  // Bracket: laag fits (or is 0, the rule's last resort), hoog does not (or is beyond langste).
  qsizetype laag = schatting, hoog = schatting + 1, stap = 1;
  if (past(schatting)) {
    while (hoog <= langste && past(hoog)) {
      laag = hoog;
      hoog = std::min(hoog + (stap *= 2), langste + 1);
    }
  } else {
    hoog = schatting;
    laag = std::max<qsizetype>(hoog - 1, 0);
    while (laag > 0 && !past(laag)) {
      hoog = laag;
      laag = std::max<qsizetype>(laag - (stap *= 2), 0);
    }
  }
  while (hoog - laag > 1) {
    const qsizetype midden = laag + (hoog - laag) / 2;
    (past(midden) ? laag : hoog) = midden;
  }
  return kandidaat(laag);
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
