// What the client's own charts share: the data records the views fill, the click callback,
// the lighter colour of a hovered element, the PNG writer of picture exports, and the base
// of the three chart widgets (paint box, frame and title, hit rectangles, hover, cursor,
// click). Texts are UTF-8; colours are $BBGGRR (uKleur.h).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "uKleur.h"

class QImage;
class QPainter;
namespace zv::detail {
class TCanvas;
}

// Fixed colours of the charts and tiles.
inline constexpr TKleur GrafiekKader = 0xE4E0DD;      // frame of every chart and exported tile
inline constexpr TKleur GrafiekWit = 0xFFFFFF;        // chart and tile background, donut hole
inline constexpr TKleur GrafiekGrijs = 0x7B6B5B;      // tile titles and sub-lines, axis labels, "Geen gegevens."
inline constexpr TKleur GrafiekZwart = 0x000000;      // titles, values, legend and row labels
inline constexpr TKleur GrafiekRaster = 0xF0EDEA;     // grid lines of the bar chart
inline constexpr TKleur GrafiekHover = 0xF4F1EE;      // hovered legend entry or row
inline constexpr TKleur GrafiekZonderKleur = 0x808788;  // stacked segment of a series without colour

// One bar of the bar chart or one segment of the donut.
struct TGrafiekPunt {
  std::string Label;     // under the bar; the segment's name in the donut legend
  double Waarde = 0;     // bar height, share of the donut
  TKleur Kleur = 0;      // fill
  std::string Subtekst;  // grey second line of a donut legend entry; the bar chart ignores it
};
using TGrafiekPunten = std::vector<TGrafiekPunt>;

// One row of the stacked bar chart.
struct TStapelRij {
  std::string Label;            // left of the bar, shortened to fit
  std::string Totaal;           // right of the bar
  std::vector<double> Waarden;  // one per series, segments left to right
};
using TStapelRijen = std::vector<TStapelRij>;

// Called with the index of the clicked bar, segment or row in the chart's data list.
using TGrafiekKlik = std::function<void(int AIndex)>;

// A rectangle as the charts compute it: left and top inside, right and bottom outside. One
// whose right is not beyond its left (or bottom beyond top) contains nothing.
struct TVlak {
  int Links = 0, Boven = 0, Rechts = 0, Onder = 0;
  bool Bevat(int x, int y) const { return Links <= x && x < Rechts && Boven <= y && y < Onder; }
  bool operator==(const TVlak&) const = default;
};

// Each channel x of kleur becomes x + (255 - x) * procent / 100, truncated; high byte zero.
TKleur Lichter(TKleur kleur, int procent);

// A w x h bitmap for a picture export: white, 96 dots per inch (so point sizes give the same
// pixels as on a standard screen).
QImage NieuweBitmap(int w, int h);

// Writes bitmap as a PNG file. The picture goes to a temporary file in the same folder that
// replaces bestandsnaam only once it is written completely, so a failed write leaves an
// existing file intact. Raises std::runtime_error with a Dutch message on failure.
void BewaarAlsPng(const QImage& bitmap, const QString& bestandsnaam);

class TGrafiek;

// The paint box of a chart: owned by the parent control, it hands paint and mouse events
// to its chart for as long as that chart exists.
class TTekenVlak : public QWidget {
  Q_OBJECT
 public:
  explicit TTekenVlak(QWidget* ouder);
  TGrafiek* FGrafiek = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool FIngedrukt = false;
};

// Base of the three chart widgets. The paint box belongs to the parent control; the chart
// object belongs to its creator, and once it is gone the paint box stays blank.
class TGrafiek {
 public:
  virtual ~TGrafiek();
  TGrafiek(const TGrafiek&) = delete;
  TGrafiek& operator=(const TGrafiek&) = delete;

  // Draws the whole chart into (0, 0, w, h) of canvas at scale schaal (below 1 counts as 1).
  // Only on the paint box itself are hit rectangles recorded and the hover drawn.
  virtual void Teken(QPainter& canvas, int w, int h, int schaal) = 0;
  // Index of the element at (x, y) of the paint box, or -1.
  virtual int Raak(int x, int y) const;

  // The mouse handlers of the paint box.
  void MuisBeweegt(int x, int y);
  void MuisWeg();
  void Klik();

  QPointer<TTekenVlak> FBox;  // open to the creator for anchoring
  std::string FTitel;
  std::vector<TVlak> FKlikvlakken;  // one per clickable element, from the last paint on the box
  int FHover = -1;
  TGrafiekKlik OnKlik;

 protected:
  TGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel);

  bool OpEigenCanvas(const QPainter& canvas) const;
  // After new data: nothing hovered, default cursor, repaint.
  void NieuweGegevens();
  // The frame (0, 0, w, h) and the title at scale s.
  void TekenKader(zv::detail::TCanvas& c, int w, int h, int s) const;
  // "Geen gegevens." at (x, y) in regular grey of the given size.
  static void TekenLeeg(zv::detail::TCanvas& c, int x, int y, int punten);
};
