// The stacked bar chart: rows, segments and legend on rendered pixels at scale 1 and 2,
// row hover and click through real mouse events, the empty state and shortened labels.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

#include "grafiek_hulp.h"
#include "qt/klik.h"
#include "uStapelBalken.h"

using namespace zv::test;

namespace {

// Four series names, shown in the legend in this order.
const std::vector<std::string> Reeksen4 = {"0-30 dgn", "31-60", "61-90", "90+"};
// One colour per series, as $BBGGRR values.
const std::vector<TKleur> Kleuren4 = {0x759E1D, 0x279FEF, 0x305AD8, 0x2D2DA3};

// Totals 4000, 2000, 1000, 500 and 0, so the first row sets the scale; one row has only two values
// and the last is all zeros.
TStapelRijen VijfRijen() {
  return {{"Jansen & Zn.", "€ 4.000,00", {1000, 1000, 1000, 1000}},
          {"De Vries", "€ 2.000,00", {2000, 0, 0, 0}},
          {"Bakker", "€ 1.000,00", {0, 0, 0, 1000}},
          {"Visser", "€ 500,00", {250, 250}},
          {"Smit", "€ 0,00", {0, 0, 0, 0}}};
}

struct TStapelOpzet : TGrafiekOpzet<TStapelBalken> {
  // Parent 840 x 150 with the chart at (0, 0) sized 822 x 130, then title, series names and
  // colours.
  explicit TStapelOpzet(std::vector<std::string> namen = Reeksen4, std::vector<TKleur> kleuren = Kleuren4)
      : TGrafiekOpzet(840, 150, 0, 0, 822, 130, "Ouderdom openstaand - top 5 debiteuren", namen, kleuren) {}
};

// The worked example w 822, h 130, five rows: bars 160 to 726, rows at 32, 50, ... 104.
TEST(StapelBalken, RowsAndSegmentsOnRenderedPixelsAtScaleOneAndTwo) {
  struct TGeval {
    // x0 and x1 bound the bar area, and rh is the row height at that scale.
    int s, x0, x1, rh;
  };
  for (const TGeval g : {TGeval{1, 160, 726, 18}, TGeval{2, 320, 1452, 36}}) {
    TStapelOpzet opzet;
    opzet.grafiek.ZetData(VijfRijen());
    const QImage beeld = OpBitmap(opzet.grafiek, 822 * g.s, 130 * g.s, g.s);
    // At scale 1 the bar area is 566 pixels long.
    const int lengte = g.x1 - g.x0;
    for (int i = 0; i < 5; ++i) {
      const int y = 32 * g.s + i * g.rh;
      const int midden = y + g.rh / 2;
      std::vector<std::pair<int, int>> verwacht;  // (start, length) per colour in series order
      int sx = g.x0;
      for (std::size_t j = 0; j < VijfRijen()[i].Waarden.size(); ++j) {
        // Each segment is round(lengte * value / 4000): a 1000 in row 0 gives 141.5, rounded to
        // even 142, so four of them reach 568, two past x1, hence the tolerance of 4 below.
        const int seg = int(std::nearbyint(lengte * VijfRijen()[i].Waarden[j] / 4000.0));
        const auto reeks = Reeksen(beeld, midden, Kleuren4[j], 0, 822 * g.s);
        if (seg > 0) {
          // Each nonzero segment is exactly one run of its colour on the row's middle line,
          // starting where the previous segment ended.
          EXPECT_EQ(reeks, (std::vector<std::pair<int, int>>{{sx, seg}})) << "scale " << g.s << " row " << i << " series " << j;
          // At scale 1 with rh 18 the colour fills rows y + 3 to y + 13, while y + 2 and y + 14 do
          // not carry it.
          EXPECT_EQ(Pixel(beeld, sx, y + 3 * g.s), Kleuren4[j]);
          // (sx, y + 3s, sx + seg + 1, y + rh - 3s) with a clear pen: the bottom edge stays out.
          EXPECT_EQ(Pixel(beeld, sx, y + g.rh - 3 * g.s - 2), Kleuren4[j]);
          EXPECT_NE(Pixel(beeld, sx, y + 3 * g.s - 1), Kleuren4[j]);
          EXPECT_NE(Pixel(beeld, sx, y + g.rh - 3 * g.s - 1), Kleuren4[j]);
        } else {
          EXPECT_TRUE(reeks.empty()) << i << "/" << j;
        }
        // Zero segments take no width, so the next series starts at the same x.
        sx += std::max(seg, 0);
      }
      if (i == 0) {  // the largest row fills the area, give or take the rounding of its segments
        EXPECT_LE(std::abs(sx - g.x1), 4);
        EXPECT_EQ(Pixel(beeld, sx, midden), GrafiekWit);
      }
      // The label column runs from 10s to 152s and the right text starts 6s after x1.
      EXPECT_GT(Inkt(beeld, 10 * g.s, y, 142 * g.s, g.rh), 0) << "label of row " << i;
      EXPECT_GT(Inkt(beeld, g.x1 + 6 * g.s, y, 90 * g.s, g.rh), 0) << "right text of row " << i;
    }
  }
}

TEST(StapelBalken, LegendEndsAt12sFromTheRightInSeriesOrder) {
  for (int s : {1, 2}) {
    TStapelOpzet opzet;
    // No ZetData call: the legend is still drawn, and the body shows the no-data text.
    const QImage beeld = OpBitmap(opzet.grafiek, 822 * s, 130 * s, s);
    const int y = 15 * s;
    std::vector<TKleur> volgorde;
    int laatste = 0;
    // Collects series colours in the order they first appear along the legend row, dropping
    // repeats of the colour just seen.
    for (int x = 0; x < 822 * s; ++x) {
      const TKleur k = Pixel(beeld, x, y);
      if (std::find(Kleuren4.begin(), Kleuren4.end(), k) != Kleuren4.end() && (volgorde.empty() || volgorde.back() != k))
        volgorde.push_back(k);
    }
    EXPECT_EQ(volgorde, Kleuren4) << s;
    const auto swatch = Reeksen(beeld, y, Kleuren4[3], 0, 822 * s);
    ASSERT_EQ(swatch.size(), 1u);
    // The last swatch is one run 10s - 1 wide.
    EXPECT_EQ(swatch[0].second, 10 * s - 1);
    for (int x = 0; x < 822 * s - 1; ++x)
      if (Inkt(beeld, x, 10 * s, 1, 12 * s) > 0) laatste = x;
    EXPECT_LT(laatste, 822 * s - 12 * s) << "the last name ends at w - 12s";
    EXPECT_GE(laatste, 822 * s - 12 * s - 4 * s);
    EXPECT_GT(Inkt(beeld, 12 * s, 34 * s, 90 * s, 12 * s), 0) << "no rows: Geen gegevens.";
    // Below the no-data text the body stays blank.
    EXPECT_EQ(Inkt(beeld, 2, 50 * s, 822 * s - 4, 70 * s), 0);
  }
}

TEST(StapelBalken, FewRowsKeepA24sRowHeightAtTheTop) {
  TStapelOpzet opzet;
  opzet.grafiek.ZetData({{"a", "", {1}}, {"b", "", {1}}});
  // With the box 400 high, (400 - 38) div 2 = 181 exceeds 24, so rows are capped at 24 and start
  // at 32; hit rectangles span x 4 to 818.
  opzet.grafiek.FBox->resize(822, 400);
  OpScherm(opzet.grafiek);
  EXPECT_EQ(opzet.grafiek.FKlikvlakken, (std::vector<TVlak>{{4, 32, 818, 56}, {4, 56, 818, 80}}));
}

TEST(StapelBalken, HoveredRowGetsABackgroundAndLighterSegmentsOnScreenOnly) {
  TStapelOpzet opzet;
  opzet.grafiek.ZetData(VijfRijen());
  std::vector<int> geklikt;
  opzet.grafiek.OnKlik = [&](int index) { geklikt.push_back(index); };
  OpScherm(opzet.grafiek);
  // 130 - 38 = 92 and 92 div 5 = 18, so row 4 runs from 32 + 4 * 18 = 104 to 122.
  EXPECT_EQ(opzet.grafiek.FKlikvlakken[4], (TVlak{4, 104, 818, 122}));
  TTekenVlak* box = opzet.grafiek.FBox;

  // (5, 50) is inside row 1, which spans 50 to 68.
  BeweegMuis(box, 5, 50);
  EXPECT_EQ(opzet.grafiek.FHover, 1);
  EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  const QImage scherm = OpScherm(opzet.grafiek);
  // The hover background covers the rectangle, checked at its inner corners, while x 3 and y 49
  // just outside stay white.
  EXPECT_EQ(Pixel(scherm, 4, 50), GrafiekHover);
  EXPECT_EQ(Pixel(scherm, 816, 66), GrafiekHover);
  EXPECT_EQ(Pixel(scherm, 3, 50), GrafiekWit);
  EXPECT_EQ(Pixel(scherm, 4, 49), GrafiekWit);
  // x 200 lies in the first segment of rows 0 and 1; only the hovered row 1 is lightened by 30
  // percent.
  EXPECT_EQ(Pixel(scherm, 200, 59), Lichter(Kleuren4[0], 30));
  EXPECT_EQ(Pixel(scherm, 200, 41), Kleuren4[0]) << "other rows keep their colours";
  const QImage export_ = OpBitmap(opzet.grafiek, 822, 130, 1);
  EXPECT_EQ(Pixel(export_, 200, 59), Kleuren4[0]);
  EXPECT_EQ(Pixel(export_, 4, 50), GrafiekWit);

  // Clicks in row 1, in row 4's last pixel, left of the rectangles, and below the last row: only
  // rows 1 and 4 reach OnKlik.
  KlikOp(box, QPointF(5, 50));
  KlikOp(box, QPointF(817, 121));
  KlikOp(box, QPointF(3, 50));
  KlikOp(box, QPointF(400, 125));
  EXPECT_EQ(geklikt, (std::vector<int>{1, 4}));
  VerlaatMuis(box);
  EXPECT_EQ(opzet.grafiek.FHover, -1);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}

TEST(StapelBalken, SeriesWithoutColourAndRowsWithoutRowsToShow) {
  // No names and no colours: every segment takes GrafiekZonderKleur, hovered or not, and no legend
  // is drawn.
  TStapelOpzet zonder({}, {});
  zonder.grafiek.ZetData(VijfRijen());
  zonder.grafiek.OnKlik = [](int) {};
  OpScherm(zonder.grafiek);
  BeweegMuis(zonder.grafiek.FBox, 300, 40);
  const QImage beeld = OpScherm(zonder.grafiek);
  EXPECT_EQ(Pixel(beeld, 300, 40), GrafiekZonderKleur) << "also in the hovered row";
  EXPECT_EQ(Pixel(beeld, 300, 58), GrafiekZonderKleur);
  EXPECT_EQ(Inkt(beeld, 400, 2, 400, 24), 0) << "no legend";

  // Empty data leaves no hit rectangles, so a move over the former rows hovers nothing.
  zonder.grafiek.ZetData({});
  OpScherm(zonder.grafiek);
  EXPECT_TRUE(zonder.grafiek.FKlikvlakken.empty());
  BeweegMuis(zonder.grafiek.FBox, 300, 40);
  EXPECT_EQ(zonder.grafiek.FHover, -1);
}

TEST(StapelBalken, LongLabelsAreShortenedToTheLabelColumn) {
  TStapelOpzet opzet;
  const std::string euro = "€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·€·";
  // A 1000-W label, a long multibyte label, a row with no values and an empty label.
  opzet.grafiek.ZetData({{std::string(1000, 'W'), "", {1}}, {euro, "", {1}}, {"WWW", "", {}}, {"", "", {1}}});
  for (int s : {1, 2}) {
    const QImage beeld = OpBitmap(opzet.grafiek, 822 * s, 130 * s, s);
    // Four rows at scale 1 give 92 div 4 = 23, under the cap of 24.
    const int rh = std::min((130 * s - 38 * s) / 4, 24 * s);
    for (int rij = 0; rij < 2; ++rij) {
      const int y = 32 * s + rij * rh;
      EXPECT_GT(Inkt(beeld, 10 * s, y, 142 * s, rh), 0) << rij;
      // The 8s gap from 152s up to the bar area must stay empty, so shortened labels end inside
      // their column.
      EXPECT_EQ(Inkt(beeld, 152 * s, y, 8 * s, rh), 0) << "row " << rij << " at scale " << s;
    }
  }
}

TEST(StapelBalken, AwkwardValuesDrawWithoutFault) {
  TStapelOpzet opzet;
  opzet.grafiek.ZetData({{"neg", "", {-1e300, 5}}, {"nan", "", {std::nan(""), 1}}, {"groot", "", {1e300, 1e300}},
                         {"inf", "", {INFINITY}}, {"leeg", "", {}}});
  const QImage beeld = OpScherm(opzet.grafiek);
  EXPECT_EQ(opzet.grafiek.FKlikvlakken.size(), 5u);
  // Middle line of row 2 ("groot"): 32 + 2 * 18 + 9 = 77.
  const int y = 32 + 2 * 18 + 9;
  // Its two equal halves start at 160 and end at x1 - 1 = 725.
  EXPECT_EQ(Pixel(beeld, 160, y), Kleuren4[0]) << "1e300 + 1e300 is the maximum";
  EXPECT_EQ(Pixel(beeld, 725, y), Kleuren4[1]);
  // 500 rows still get 500 hit rectangles.
  TStapelRijen veel(500, TStapelRij{"rij", "€ 1,00", {1, 2, 3, 4}});
  opzet.grafiek.ZetData(veel);
  OpScherm(opzet.grafiek);
  EXPECT_EQ(opzet.grafiek.FKlikvlakken.size(), 500u);
  // Heights of 1, 37 and 38 around the 38 pixels the row-height rule subtracts must draw without
  // fault.
  for (int h : {1, 37, 38}) OpBitmap(opzet.grafiek, 822, h, 1);
}

}  // namespace
