// A drawing surface with the state model of the charts: a pen and a brush that are either
// solid in one colour or clear, and a font with size, weight and colour. Coordinates are
// whole pixels; a rectangle (l, t, r, b) keeps its right and bottom edge outside, and text
// is placed by its top-left corner.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <QString>
#include <optional>
#include <string>

#include "uKleur.h"
#include "uQtTekst.h"

class QPainter;

namespace zv::detail {

class TCanvas {
 public:
  // Keeps the painter's state and restores it when done; shapes are drawn without
  // antialiasing, so their pixels are exact.
  explicit TCanvas(QPainter& painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QPainter& Painter() { return FPainter; }

  void Pen(TKleur kleur) { FPen = kleur; }
  void GeenPen() { FPen.reset(); }
  void Kwast(TKleur kleur) { FKwast = kleur; }
  void GeenKwast() { FKwast.reset(); }
  void Letter(int punten, bool vet, TKleur kleur);

  // With a pen: its one-pixel outline on the border of (l, t, r, b) and the brush inside.
  // Without a pen the brush fills one pixel less at the right and bottom.
  void Rechthoek(int l, int t, int r, int b);
  // The ellipse, or the pie slice from vanGraden over boogGraden (counter-clockwise, 0 at
  // three o'clock), inside the box; a pixel at the box's right or bottom edge counts as inside,
  // so a circle of radius r around (cx, cy) covers the pixels up to distance r. Brush only.
  void Ellips(int l, int t, int r, int b);
  void Taart(int l, int t, int r, int b, double vanGraden, double boogGraden);
  // A pen line from (x1, y) up to but not including (x2, y).
  void Lijn(int x1, int y, int x2);
  void Tekst(int x, int y, const QString& tekst);

  int Breedte(const QString& tekst) const { return FMaat.horizontalAdvance(tekst); }
  int Hoogte() const { return FMaat.height(); }

 private:
  QPainter& FPainter;
  std::optional<TKleur> FPen, FKwast;
  TKleur FTekstKleur = 0;
  int FPunten = 0;  // the font set by Letter; 0 before the first
  bool FVet = false;
  std::map<std::pair<int, bool>, std::pair<QFont, QFontMetrics>> FLetters;
  QFontMetrics FMaat;
};

// The shortening of tile texts and row labels: while tekst is wider than breedte and has at
// least four characters, its last four characters make way for "...". Characters are whole
// code points, so a cut never falls inside one.
QString Verkort(const TCanvas& canvas, const QString& tekst, int breedte);

// round(x) with an exact half to the even neighbour, into the range that pixel arithmetic
// can take; NaN gives 0.
int Rond(double x);
// The value, or 0 when it is no finite number.
double Eindig(double x);
// A value in general number format: at most 15 significant digits, no thousands separator,
// the locale's decimal separator, no decimals for a whole number, exponent as in 1E300.
QString AlgemeenGetal(double x);

}  // namespace zv::detail
