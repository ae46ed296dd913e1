// The bar chart: geometry on rendered pixels at scale 1 and 2, hit rectangles, hover,
// cursor and click through real mouse events, the empty state and awkward values.
#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>
#include <cmath>

#include "grafiek_hulp.h"
#include "qt/klik.h"
#include "uApplicatie.h"
#include "uCanvas.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"

using namespace zv::test;

namespace {

// Every bar is given this colour, so the pixel checks find bars by looking for runs of it and find
// hovered bars by its lighter form.
constexpr TKleur Balk = MerkKleur;

// Builds n points labelled 01-25, 02-25 and so on, with values 1 to n, all in the bar colour and
// with an empty last field; with n = 12 the twelfth bar is the maximum and sets the scale.
TGrafiekPunten Maanden(int n) {
  TGrafiekPunten punten;
  for (int i = 1; i <= n; ++i) punten.push_back({QStringLiteral("%1-25").arg(i, 2, 10, QChar('0')).toStdString(), double(i), Balk, ""});
  return punten;
}

struct TStaafOpzet : TGrafiekOpzet<TStaafGrafiek> {
  // The window is 16 pixels larger each way than the chart, and 8, 8, w, h and the title go to the
  // chart's constructor after its parent.
  explicit TStaafOpzet(int w = 430, int h = 162) : TGrafiekOpzet(w + 16, h + 16, 8, 8, w, h, "Herinneringen per maand") {}
};

// The worked example (w 430, 12 bars: slot 33, bar width 20) and the same chart at scale 2.
TEST(StaafGrafiek, BarsGridAndFrameOnRenderedPixelsAtScaleOneAndTwo) {
  // The expected slot width, bar width and left edge of the first bar per scale; each bar i then
  // starts at eersteBx + i * slot.
  struct TGeval {
    int s, slot, bw, eersteBx;
  };
  // The numbers fit a slot of (w - 24s) div 12 and a bar centred in its slot: at scale 1, 406 div
  // 12 = 33 and 12 + (33 - 20) div 2 = 18; at scale 2, 812 div 12 = 67 and 24 + (67 - 42) div 2 =
  // 36.
  for (const TGeval g : {TGeval{1, 33, 20, 18}, TGeval{2, 67, 42, 36}}) {
    TStaafOpzet opzet;
    opzet.grafiek.ZetData(Maanden(12));
    const int w = 430 * g.s, h = 162 * g.s;
    const QImage beeld = OpBitmap(opzet.grafiek, w, h, g.s);
    // Plot margins: top T, base line B, left L and right R, so at scale 1 T 32, B 138, L 12, R
    // 418, and the plot height B - T is 106.
    const int T = 32 * g.s, B = h - 24 * g.s, L = 12 * g.s, R = w - 12 * g.s;

    // Row B - 1 is the lowest row a bar covers, and every nonzero bar shows there, so twelve
    // separate runs also prove that no two bars touch.
    const auto balken = Reeksen(beeld, B - 1, Balk, 0, w);
    ASSERT_EQ(balken.size(), 12u) << g.s;
    for (int i = 0; i < 12; ++i) {
      const int bx = g.eersteBx + i * g.slot;
      EXPECT_EQ(balken[i], std::make_pair(bx, g.bw)) << "scale " << g.s << " bar " << i;
      // Height round((B - T) * value / 12): the top row is bar colour, the row above is not.
      const int top = B - int(std::nearbyint((B - T) * (i + 1) / 12.0));
      // For bar 0 at scale 1, 106 * 1 / 12 = 8.83 rounds to 9, so its top row is 129 and row 128
      // must not be bar colour.
      EXPECT_EQ(Pixel(beeld, bx, top), Balk) << i;
      EXPECT_NE(Pixel(beeld, bx, top - 1), Balk) << i;
      EXPECT_NE(Pixel(beeld, bx, B), Balk) << "the base line itself stays free";
    }
    // The maximum value 12 gives a height of 106, so the top row is exactly T.
    EXPECT_EQ(Pixel(beeld, g.eersteBx + 11 * g.slot, T), Balk) << "the largest bar reaches the top";
    // Value text above the largest bar, label under the first slot.
    EXPECT_GT(Inkt(beeld, g.eersteBx + 11 * g.slot, T - 14 * g.s, g.bw, 13 * g.s), 0);
    EXPECT_GT(Inkt(beeld, L, B + 4 * g.s, g.slot, 10 * g.s), 0);

    for (int i = 1; i <= 3; ++i) {
      // nearbyint rounds halves to even in the default rounding mode: at scale 1 the quarter lines
      // fall at 138 - 26 = 112, 138 - 53 = 85 and 138 - 80 = 58.
      const int y = B - int(std::nearbyint((B - T) * i * 0.25));
      // A grid line runs from L to R - 1 inclusive; one pixel beyond either end stays white.
      EXPECT_EQ(Pixel(beeld, L, y), GrafiekRaster) << i;
      EXPECT_EQ(Pixel(beeld, R - 1, y), GrafiekRaster) << i;
      EXPECT_EQ(Pixel(beeld, L - 1, y), GrafiekWit) << i;
      EXPECT_EQ(Pixel(beeld, R, y), GrafiekWit) << i;
    }
    // Corners and the middle of the top edge carry the frame colour, and pixel (1, 1) being white
    // at both scales shows the frame stays one pixel wide.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {w - 1, 0}, {0, h - 1}, {w / 2, 0}})
      EXPECT_EQ(Pixel(beeld, x, y), GrafiekKader) << x << "," << y;
    EXPECT_EQ(Pixel(beeld, 1, 1), GrafiekWit);
    EXPECT_GT(Inkt(beeld, 12 * g.s, 8 * g.s, 100 * g.s, 12 * g.s), 0) << "title";
  }
}

TEST(StaafGrafiek, PaintBoxRecordsHitRectanglesAndAnExportLeavesThemAlone) {
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(12));
  // Grabbing the paint box makes it paint on screen, and that paint records one hit rectangle per
  // bar in FKlikvlakken.
  OpScherm(opzet.grafiek);
  ASSERT_EQ(opzet.grafiek.FKlikvlakken.size(), 12u);
  const int B = 162 - 24;
  for (int i = 0; i < 12; ++i) {
    const int bx = 18 + 33 * i;
    const int top = B - int(std::nearbyint(106 * (i + 1) / 12.0));
    EXPECT_EQ(opzet.grafiek.FKlikvlakken[i], (TVlak{bx, top, bx + 20, B})) << i;
  }
  const auto opScherm = opzet.grafiek.FKlikvlakken;
  OpBitmap(opzet.grafiek, 860, 324, 2);
  OpBitmap(opzet.grafiek, 200, 100, 1);
  // Exports at another size and at scale 2 must leave the rectangles of the screen paint
  // untouched, or mouse hits would use export coordinates.
  EXPECT_EQ(opzet.grafiek.FKlikvlakken, opScherm);
}

TEST(StaafGrafiek, HoverLightensTheBarOnScreenOnlyAndClickReportsItsIndex) {
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(12));
  std::vector<int> geklikt;
  opzet.grafiek.OnKlik = [&](int index) { geklikt.push_back(index); };
  OpScherm(opzet.grafiek);
  TTekenVlak* box = opzet.grafiek.FBox;

  // x 122 lies inside bar 3 (117 to 137) and y 130 below its top of 138 - 35 = 103.
  BeweegMuis(box, 18 + 33 * 3 + 5, 130);
  EXPECT_EQ(opzet.grafiek.FHover, 3);
  EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  const QImage scherm = OpScherm(opzet.grafiek);
  // Only on screen does the hovered bar take the colour lightened by 35 percent; its neighbour
  // keeps the plain colour.
  EXPECT_EQ(Pixel(scherm, 18 + 33 * 3, 137), Lichter(Balk, 35));
  EXPECT_EQ(Pixel(scherm, 18 + 33 * 2, 137), Balk);
  // The export draws the hovered bar plainly and FHover stays 3 afterwards.
  const QImage export_ = OpBitmap(opzet.grafiek, 430, 162, 1);
  EXPECT_EQ(Pixel(export_, 18 + 33 * 3, 137), Balk) << "an export shows no hover";
  EXPECT_EQ(opzet.grafiek.FHover, 3) << "and keeps the one on screen";

  // Clicks inside bar 3, inside bar 7 at x 249 on row 137, and in the frame margin: only the two
  // bars reach OnKlik, in click order.
  KlikOp(box, QPointF(18 + 33 * 3 + 5, 130));
  KlikOp(box, QPointF(18 + 33 * 7 + 1, 137));
  KlikOp(box, QPointF(5, 5));  // frame: nothing
  EXPECT_EQ(geklikt, (std::vector<int>{3, 7}));

  VerlaatMuis(box);
  EXPECT_EQ(opzet.grafiek.FHover, -1);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}

TEST(StaafGrafiek, WithoutClickHandlerHoverKeepsTheDefaultCursor) {
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(3));
  OpScherm(opzet.grafiek);
  const TVlak balk = opzet.grafiek.FKlikvlakken[1];
  // A point on a rectangle's left edge and on the row above its bottom counts as inside; with no
  // OnKlik set the hover is tracked but the cursor stays an arrow.
  BeweegMuis(opzet.grafiek.FBox, balk.Links, balk.Onder - 1);
  EXPECT_EQ(opzet.grafiek.FHover, 1);
  EXPECT_EQ(opzet.grafiek.FBox->cursor().shape(), Qt::ArrowCursor);
  KlikOp(opzet.grafiek.FBox, QPointF(balk.Links, balk.Onder - 1));  // no handler: nothing happens
  // New data drops the hover and the hand cursor.
  opzet.grafiek.OnKlik = [](int) {};
  // With a handler now set, moving out to (1, 1) and back into the bar makes it newly hovered, and
  // the hand cursor is expected then.
  BeweegMuis(opzet.grafiek.FBox, balk.Links + 1, balk.Onder - 1);
  BeweegMuis(opzet.grafiek.FBox, 1, 1);
  BeweegMuis(opzet.grafiek.FBox, balk.Links + 1, balk.Onder - 1);
  EXPECT_EQ(opzet.grafiek.FBox->cursor().shape(), Qt::PointingHandCursor);
  // Setting data again, even the same three points, resets hover to -1 and the cursor to an arrow.
  opzet.grafiek.ZetData(Maanden(3));
  EXPECT_EQ(opzet.grafiek.FHover, -1);
  EXPECT_EQ(opzet.grafiek.FBox->cursor().shape(), Qt::ArrowCursor);
}

TEST(StaafGrafiek, MovingWithinOneBarRepaintsNothing) {
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(4));
  OpScherm(opzet.grafiek);
  const TVlak balk = opzet.grafiek.FKlikvlakken[0];
  BeweegMuis(opzet.grafiek.FBox, balk.Links, balk.Onder - 1);
  // Flushes the repaint that the first hover queued, so the counter below starts from zero.
  QApplication::processEvents();
  // Counts paint events reaching the paint box; returning false lets each paint still happen.
  struct TTeller : QObject {
    int verven = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++verven;
      return false;
    }
  } teller;
  opzet.grafiek.FBox->installEventFilter(&teller);
  // A move to another point in the same bar leaves the hovered index unchanged and must queue no
  // paint.
  BeweegMuis(opzet.grafiek.FBox, balk.Links + 2, balk.Onder - 2);
  QApplication::processEvents();
  EXPECT_EQ(teller.verven, 0);
  BeweegMuis(opzet.grafiek.FBox, 1, 1);
  QApplication::processEvents();
  EXPECT_EQ(teller.verven, 1) << "leaving the bar repaints";
}

TEST(StaafGrafiek, ClickHandlerErrorGoesToTheStandardReport) {
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(2));
  opzet.grafiek.OnKlik = [](int) { throw std::runtime_error("Details laden mislukt: weg"); };
  OpScherm(opzet.grafiek);
  QString gemeld;
  // Replaces the error report with a lambda that keeps the message; the text from the exception's
  // what() must arrive unchanged.
  zv::seam::ZetFoutMelder([&](const QString& m) { gemeld = m; });
  const TVlak balk = opzet.grafiek.FKlikvlakken[1];
  KlikOp(opzet.grafiek.FBox, QPointF(balk.Links, balk.Onder - 1));
  // Cleared before the test ends because the lambda holds a reference to the local gemeld.
  zv::seam::ZetFoutMelder(nullptr);
  EXPECT_EQ(gemeld, QStringLiteral("Details laden mislukt: weg"));
}

TEST(StaafGrafiek, EmptyListShowsGeenGegevensAndLeavesNoHitRectangles) {
  for (int s : {1, 2}) {
    TStaafOpzet opzet;
    // Five bars are painted first so that emptying the data must also clear their hit rectangles.
    opzet.grafiek.ZetData(Maanden(5));
    OpScherm(opzet.grafiek);
    opzet.grafiek.ZetData({});
    OpScherm(opzet.grafiek);
    EXPECT_TRUE(opzet.grafiek.FKlikvlakken.empty());
    const QImage beeld = OpBitmap(opzet.grafiek, 430 * s, 162 * s, s);
    // The no-data text sits at (12s, 40s); the area under it stays blank and so does the pixel
    // just above it.
    EXPECT_GT(Inkt(beeld, 12 * s, 40 * s, 90 * s, 14 * s), 0) << "Geen gegevens.";
    EXPECT_EQ(Inkt(beeld, 12 * s, 56 * s, 400 * s, 100 * s), 0) << "no grid, no bars";
    EXPECT_EQ(Inkt(beeld, 12 * s, 40 * s - 2, 1, 1), 0);
  }
}

TEST(StaafGrafiek, AllZeroBarsDrawNothingAndCannotBeHit) {
  TStaafOpzet opzet;
  TGrafiekPunten nul = Maanden(6);
  for (TGrafiekPunt& p : nul) p.Waarde = 0;
  opzet.grafiek.ZetData(nul);
  // The handler fails the test if a zero bar is ever reported.
  opzet.grafiek.OnKlik = [](int) { ADD_FAILURE() << "a zero bar was clicked"; };
  const QImage beeld = OpScherm(opzet.grafiek);
  // Rows 137 and 138, the last bar row and the base line, carry no bar colour.
  EXPECT_TRUE(Reeksen(beeld, 137, Balk, 0, 430).empty());
  EXPECT_TRUE(Reeksen(beeld, 138, Balk, 0, 430).empty());
  for (const TVlak& vlak : opzet.grafiek.FKlikvlakken) {
    // A zero bar gets a rectangle of no height, with top equal to bottom.
    EXPECT_EQ(vlak.Boven, vlak.Onder);
    // Neither the base row nor the row above it inside the rectangle's x range may count as a
    // hover.
    BeweegMuis(opzet.grafiek.FBox, vlak.Links + 1, vlak.Onder);
    BeweegMuis(opzet.grafiek.FBox, vlak.Links + 1, vlak.Onder - 1);
    EXPECT_EQ(opzet.grafiek.FHover, -1);
    KlikOp(opzet.grafiek.FBox, QPointF(vlak.Links + 1, vlak.Onder));
  }
  // No value texts: between the top of the plot and the base line only grid lines.
  for (int y = 32; y < 138; ++y)
    for (int x = 12; x < 418; ++x) ASSERT_TRUE(Pixel(beeld, x, y) == GrafiekWit || Pixel(beeld, x, y) == GrafiekRaster);
}

TEST(StaafGrafiek, CrowdedLabelsShowEveryOtherOne) {
  // Slots one pixel narrower than a label such as 01-25 in the labels' 7 pt.
  QImage meetblad = NieuweBitmap(10, 10);
  QPainter painter(&meetblad);
  zv::detail::TCanvas meter(painter);
  meter.Letter(7, false, GrafiekGrijs);
  const int slot = meter.Breedte(QStringLiteral("01-25")) - 1;
  ASSERT_GT(slot, 12);
  // With w = 24 + 12 * slot the plot width divides exactly into twelve slots of the chosen width.
  const int w = 24 + 12 * slot;
  TStaafOpzet opzet(w, 162);
  opzet.grafiek.ZetData(Maanden(12));
  const QImage beeld = OpBitmap(opzet.grafiek, w, 162, 1);
  const int B = 162 - 24;
  for (int i = 0; i < 12; ++i) {
    const int midden = 12 + slot * i + slot / 2;
    // A 9-pixel-wide window centred under each slot, 12 rows tall from B + 4: even slots show a
    // label and odd slots stay blank.
    const int inkt = Inkt(beeld, midden - 4, B + 4, 9, 12);
    if (i % 2 == 0)
      EXPECT_GT(inkt, 0) << i;
    else
      EXPECT_EQ(inkt, 0) << i;
  }
}

TEST(StaafGrafiek, OneBarStandsCentredAndManyBarsKeepTheirMinimumWidth) {
  {
    TStaafOpzet opzet;
    opzet.grafiek.ZetData(Maanden(1));
    // With one bar, row 137 (B - 1) holds exactly one run.
    const auto balk = Reeksen(OpBitmap(opzet.grafiek, 430, 162, 1), 137, Balk, 0, 430);
    // slot 406, width round(251.72) = 252, left 12 + 77.
    ASSERT_EQ(balk.size(), 1u);
    EXPECT_EQ(balk[0], std::make_pair(89, 252));
  }
  // Slot 406 div 366 = 1 (2 at scale 2): bars 6s wide, overlapping into one band from the
  // second bar (the first is too low to show) to the end of the last.
  TStaafOpzet opzet;
  opzet.grafiek.ZetData(Maanden(366));
  // The same 366-bar chart is drawn at each scale; only the bitmap size and the scale change.
  for (auto [s, band] : {std::pair{1, std::make_pair(11, 370)}, {2, std::make_pair(19, 742)}}) {
    const QImage beeld = OpBitmap(opzet.grafiek, 430 * s, 162 * s, s);
    const auto balken = Reeksen(beeld, 162 * s - 24 * s - 1, Balk, 0, 430 * s);
    ASSERT_EQ(balken.size(), 1u) << s;
    EXPECT_EQ(balken[0], band) << s;
  }
}

TEST(StaafGrafiek, AwkwardValuesAndLabelsDrawWithoutFault) {
  const std::string lang(1000, 'x');
  const double nan = std::nan("");
  TStaafOpzet opzet;
  // A 1000-character label with 1e300, an empty label with -5, NaN, infinity, a multibyte label
  // with 0, and a tiny positive value.
  opzet.grafiek.ZetData({{lang, 1e300, Balk, ""},
                         {"", -5, Balk, ""},
                         {"nan", nan, Balk, ""},
                         {"inf", INFINITY, Balk, ""},
                         {"€·€·€·", 0, Balk, ""},
                         {"klein", 1e-300, Balk, ""}});
  opzet.grafiek.OnKlik = [](int) {};
  const QImage scherm = OpScherm(opzet.grafiek);
  ASSERT_EQ(opzet.grafiek.FKlikvlakken.size(), 6u);
  const TVlak groot = opzet.grafiek.FKlikvlakken[0];
  // 1e300 is the maximum and so reaches T = 32.
  EXPECT_EQ(groot.Boven, 32) << "1e300 is the maximum and fills the plot";
  EXPECT_EQ(Pixel(scherm, groot.Links, 32), Balk);
  for (int i = 1; i < 6; ++i) {
    const TVlak& vlak = opzet.grafiek.FKlikvlakken[i];
    // GE allows a rectangle whose top lies below its bottom, as a negative value may give.
    EXPECT_GE(vlak.Boven, vlak.Onder) << i << ": negative, NaN, infinite, zero and tiny bars have no area";
    // x + 1 on row 137 lies inside any rectangle that had area, yet no hover may result, and the
    // bar's span holds no bar pixels.
    BeweegMuis(opzet.grafiek.FBox, vlak.Links + 1, 137);
    EXPECT_EQ(opzet.grafiek.FHover, -1) << i;
    EXPECT_TRUE(Reeksen(scherm, 137, Balk, vlak.Links, vlak.Rechts).empty()) << i;
  }
  // Bitmaps of 1, 10 and 30 pixels square; 0 is raised to 1, and the test expects only that
  // drawing completes.
  for (int w : {0, 1, 10, 30}) OpBitmap(opzet.grafiek, std::max(w, 1), std::max(w, 1), 1);
}

}  // namespace
