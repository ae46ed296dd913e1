/*
 * Shared chart helpers and every chart's event path. TTekenVlak forwards Qt's paint and mouse
 * events to the TGrafiek it points at, and that chart fills FKlikvlakken while it paints. A mouse
 * move maps the position through Raak to FHover, sets the cursor and repaints. A left press and
 * release inside the box then calls Klik, which hands FHover to OnKlik; the chart's destructor
 * clears the box's pointer, so later events do nothing.
 */
#include "uGrafiek.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>
#include <system_error>

#include "uApplicatie.h"
#include "uBestand.h"
#include "uCanvas.h"

using zv::detail::TCanvas;

namespace {

constexpr int DotsPerMeter96 = 3780;  // 96 dots per inch

[[noreturn]] void PngMislukt(const QString& bestandsnaam, const QString& reden) {
  throw std::runtime_error(
      QStringLiteral("Afbeelding opslaan mislukt: %1 (%2).").arg(bestandsnaam, reden).toStdString());
}

}  // namespace

// Example: a channel of 100 at procent 35 gives 100 + 155 * 35 / 100 = 100 + 54 = 154. Procent 0
// keeps the colour and 100 gives white.
TKleur Lichter(TKleur kleur, int procent) {
  const auto licht = [procent](int x) { return x + (255 - x) * procent / 100; };
  return KleurUitDelen(licht(RoodDeel(kleur)), licht(GroenDeel(kleur)), licht(BlauwDeel(kleur)));
}

QImage NieuweBitmap(int w, int h) {
  // Negative sizes clamp to zero, which gives a null image; if writing it then fails, BewaarAlsPng
  // names it as empty.
  QImage bitmap(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
  bitmap.setDotsPerMeterX(DotsPerMeter96);
  bitmap.setDotsPerMeterY(DotsPerMeter96);
  bitmap.fill(Kleur(GrafiekWit));
  return bitmap;
}

void BewaarAlsPng(const QImage& bitmap, const QString& bestandsnaam) {
  // The PNG is encoded in memory first, so an encoding failure raises before anything reaches the
  // disk.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter schrijver(&buffer, "PNG");
  if (!schrijver.write(bitmap))
    PngMislukt(bestandsnaam, bitmap.isNull() ? QStringLiteral("lege afbeelding") : schrijver.errorString());
  try {
    zv::detail::SchrijfBestand(QFile::encodeName(bestandsnaam).toStdString(), png.toStdString());
  } catch (const std::system_error& e) {
    PngMislukt(bestandsnaam, QString::fromStdString(e.code().message()));
  }
}

// --- paint box ---------------------------------------------------------------------------

TTekenVlak::TTekenVlak(QWidget* ouder) : QWidget(ouder) { setMouseTracking(true); }

void TTekenVlak::paintEvent(QPaintEvent*) {
  if (!FGrafiek) return;
  QPainter canvas(this);
  FGrafiek->Teken(canvas, width(), height(), 1);
}

void TTekenVlak::mouseMoveEvent(QMouseEvent* event) {
  const QPoint plek = event->position().toPoint();
  if (FGrafiek) FGrafiek->MuisBeweegt(plek.x(), plek.y());
}

void TTekenVlak::mousePressEvent(QMouseEvent* event) {
  FIngedrukt = event->button() == Qt::LeftButton;
  // The element under a press is the one clicked, also without a move before it.
  if (FIngedrukt) mouseMoveEvent(event);
}

void TTekenVlak::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press on the box and a left release inside it; releasing outside cancels
  // it.
  const bool klik = FIngedrukt && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FIngedrukt = false;
  // Through MetFoutafhandeling, an exception from OnKlik is shown as a message instead of
  // unwinding through Qt.
  if (klik && FGrafiek) MetFoutafhandeling([this] { FGrafiek->Klik(); });
}

void TTekenVlak::leaveEvent(QEvent*) {
  if (FGrafiek) FGrafiek->MuisWeg();
}

// --- chart base ----------------------------------------------------------------------------

TGrafiek::TGrafiek(QWidget* ouder, int x, int y, int w, int h, const std::string& titel)
    : FBox(new TTekenVlak(ouder)), FTitel(titel) {
  FBox->setGeometry(x, y, w, h);
  FBox->FGrafiek = this;
}

TGrafiek::~TGrafiek() {
  if (FBox) FBox->FGrafiek = nullptr;
}

int TGrafiek::Raak(int x, int y) const {
  // Hit rectangles are indexed like the chart's data, so the first one containing the point gives
  // the element's index; an unset TVlak contains nothing.
  for (std::size_t i = 0; i < FKlikvlakken.size(); ++i)
    if (FKlikvlakken[i].Bevat(x, y)) return static_cast<int>(i);
  return -1;
}

void TGrafiek::MuisBeweegt(int x, int y) {
  const int index = Raak(x, y);
  // An unchanged index returns without repainting, so ordinary mouse moves cost no paint.
  if (index == FHover || !FBox) return;
  FHover = index;
  if (index >= 0 && OnKlik)
    FBox->setCursor(Qt::PointingHandCursor);
  else
    FBox->unsetCursor();
  FBox->update();
}

void TGrafiek::MuisWeg() {
  if (!FBox) return;
  if (FHover != -1) {
    FHover = -1;
    FBox->update();
  }
  FBox->unsetCursor();
}

void TGrafiek::Klik() {
  // Uses the element found at the last move, which the press refreshes, not the release position.
  if (FHover >= 0 && OnKlik) OnKlik(FHover);
}

// Exports paint on another device such as a QImage, where this is false, so hit rectangles and
// hover stay untouched.
bool TGrafiek::OpEigenCanvas(const QPainter& canvas) const { return FBox && canvas.device() == FBox.data(); }

void TGrafiek::NieuweGegevens() {
  FHover = -1;
  if (!FBox) return;
  FBox->unsetCursor();
  FBox->update();
}

void TGrafiek::TekenKader(TCanvas& c, int w, int h, int s) const {
  c.Pen(GrafiekKader);
  c.Kwast(GrafiekWit);
  c.Rechthoek(0, 0, w, h);
  c.GeenPen();
  c.GeenKwast();
  c.Letter(9 * s, true, GrafiekZwart);
  c.Tekst(12 * s, 8 * s, Q(FTitel));
}

void TGrafiek::TekenLeeg(TCanvas& c, int x, int y, int punten) {
  c.Letter(punten, false, GrafiekGrijs);
  c.Tekst(x, y, QStringLiteral("Geen gegevens."));
}
