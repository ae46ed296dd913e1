// The donut chart: ring, hole and legend on rendered pixels at scale 1 and 2, the hit test
// of ring and legend, hover and click through real mouse events, percentages, empty states.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

#include "grafiek_hulp.h"
#include "qt/klik.h"
#include "uDonutGrafiek.h"

using namespace zv::test;

namespace {

// Colours that the tests compare with exact pixel reads.
constexpr TKleur A = 0xA5CA5D, B = 0x759E1D, C = 0x415008;

// Equal values make each segment exactly half; only the first entry has a sub-text, which the
// legend test relies on.
TGrafiekPunten TweeHelften() { return {{"Eerste herinnering", 5, A, "€ 12,50 · 3 daarna betaald"}, {"Tussenherinnering", 5, B, ""}}; }

struct TDonutOpzet : TGrafiekOpzet<TDonutGrafiek> {
  // The default height 200 is the worked example used below.
  explicit TDonutOpzet(int h = 200) : TGrafiekOpzet(400, h + 10, 0, 0, 382, h, "Verdeling over de fasen") {}
};

TEST(DonutMaten, RadiusStopsAt74sAndTheRingMovesDownWithTheHeight) {
  struct TGeval {
    int h, s, r, cx, cy;
  };
  // The expected values fit r = min(74s, h/2 − 28s), cx = r + 24s and cy = h/2 + 12s; e.g. h 400,
  // s 1 gives r 74 (capped), cx 98, cy 212.
  for (const TGeval g : {TGeval{200, 1, 72, 96, 112}, TGeval{162, 1, 53, 77, 93}, TGeval{400, 1, 74, 98, 212},
                         TGeval{400, 2, 144, 192, 224}, TGeval{600, 2, 148, 196, 324}}) {
    const TDonutMaten m = DonutMaten(g.h, g.s);
    EXPECT_EQ(m.r, g.r) << g.h << "/" << g.s;
    EXPECT_EQ(m.cx, g.cx) << g.h << "/" << g.s;
    EXPECT_EQ(m.cy, g.cy) << g.h << "/" << g.s;
  }
}

// The worked example h 200: r 72, centre (96, 112), hole 40, legend at x 188; and scale 2.
TEST(DonutGrafiek, RingHoleAndLegendOnRenderedPixelsAtScaleOneAndTwo) {
  struct TGeval {
    int s, r, cx, cy, k, lx;
  };
  // k is the hole radius (79, not 80, at scale 2) and lx is the legend x, cx + r + 20s: 96 + 72 +
  // 20 = 188.
  for (const TGeval g : {TGeval{1, 72, 96, 112, 40, 188}, TGeval{2, 144, 192, 224, 79, 376}}) {
    TDonutOpzet opzet;
    opzet.grafiek.ZetData(TweeHelften(), "10");
    const QImage beeld = OpBitmap(opzet.grafiek, 382 * g.s, 200 * g.s, g.s);
    // Mid-ring radius: (40 + 72) / 2 = 56 at scale 1.
    const int ring = (g.k + g.r) / 2;
    EXPECT_EQ(Pixel(beeld, g.cx - ring, g.cy), A) << "first half runs counter-clockwise from the top";
    EXPECT_EQ(Pixel(beeld, g.cx + ring, g.cy), B);
    // Just inside the outer edge, either side of the top: the two halves meet exactly at the top
    // and, below, at the bottom.
    EXPECT_EQ(Pixel(beeld, g.cx - 3 * g.s, g.cy - g.r + 1), A);
    EXPECT_EQ(Pixel(beeld, g.cx + 3 * g.s, g.cy - g.r + 1), B);
    EXPECT_EQ(Pixel(beeld, g.cx - g.r + 1, g.cy), A);
    EXPECT_EQ(Pixel(beeld, g.cx + g.r - 1, g.cy), B);
    EXPECT_EQ(Pixel(beeld, g.cx + 2 * g.s, g.cy + g.r - 1), B);
    EXPECT_EQ(Pixel(beeld, g.cx - 2 * g.s, g.cy + g.r - 1), A);
    // One pixel outside the radius is background, so the ring edge is exact.
    EXPECT_EQ(Pixel(beeld, g.cx - g.r - 1, g.cy), GrafiekWit);
    EXPECT_EQ(Pixel(beeld, g.cx + g.r + 1, g.cy), GrafiekWit);
    EXPECT_EQ(Pixel(beeld, g.cx, g.cy - g.r - 1), GrafiekWit);
    // Distance k − 1 from centre is hole; k + 1 is ring.
    EXPECT_EQ(Pixel(beeld, g.cx + g.k - 1, g.cy), GrafiekWit) << "hole";
    EXPECT_EQ(Pixel(beeld, g.cx + g.k + 1, g.cy), B);
    EXPECT_EQ(Pixel(beeld, g.cx - g.k + 1, g.cy), GrafiekWit);
    EXPECT_GT(Inkt(beeld, g.cx - 10 * g.s, g.cy - 8 * g.s, 20 * g.s, 16 * g.s), 0) << "centre text";

    const int ly = 40 * g.s;
    // The swatch is a 12s square whose corner is at (lx, ly + 2s); the pixel left of it and the
    // one above it are background.
    EXPECT_EQ(Pixel(beeld, g.lx, ly + 2 * g.s), A) << "swatch";
    EXPECT_EQ(Pixel(beeld, g.lx + 12 * g.s - 2, ly + 14 * g.s - 2), A);
    EXPECT_EQ(Pixel(beeld, g.lx - 1, ly + 2 * g.s), GrafiekWit);
    EXPECT_EQ(Pixel(beeld, g.lx, ly + 2 * g.s - 1), GrafiekWit);
    EXPECT_EQ(Pixel(beeld, g.lx, ly + 34 * g.s), B) << "next entry 32s lower";
    EXPECT_GT(Inkt(beeld, g.lx + 18 * g.s, ly, 100 * g.s, 12 * g.s), 0) << "name";
    EXPECT_GT(Inkt(beeld, g.lx + 18 * g.s, ly + 14 * g.s, 100 * g.s, 12 * g.s), 0) << "sub-text";
    // The second entry has an empty sub-text, so its sub-text row stays blank.
    EXPECT_EQ(Inkt(beeld, g.lx + 18 * g.s, ly + 46 * g.s, 100 * g.s, 12 * g.s), 0) << "empty sub-text";
  }
}

TEST(DonutGrafiek, LegendNameRoundsThePercentageHalfToEven) {
  struct TGeval {
    double waarde, totaal;
    const char* naam;
  };
  // Ties go to the even percent: 12.5 gives 12 and 37.5 gives 38. NaN gives 0%, a negative value
  // stays negative, and 1e300 of 1e300 is still 100%.
  for (const TGeval g : {TGeval{12.5, 100, "X  (12%)"}, TGeval{37.5, 100, "X  (38%)"}, TGeval{1, 3, "X  (33%)"},
                         TGeval{0, 7, "X  (0%)"}, TGeval{5, 5, "X  (100%)"}, TGeval{-5, 10, "X  (-50%)"},
                         TGeval{std::nan(""), 10, "X  (0%)"}, TGeval{1e300, 1e300, "X  (100%)"}})
    EXPECT_EQ(zv::detail::LegendaNaam("X", g.waarde, g.totaal), QString::fromUtf8(g.naam)) << g.waarde;
  // A non-ASCII name comes through the UTF-8 conversion intact.
  EXPECT_EQ(zv::detail::LegendaNaam("Fase €", 1, 4), QStringLiteral("Fase €  (25%)"));
}

// h 176 gives r 60, centre (84, 100), and a hole of exactly 33.
TEST(DonutGrafiek, HitTestFindsRingSegmentsAndLegendEntries) {
  TDonutOpzet opzet(176);
  opzet.grafiek.ZetData(TweeHelften(), "10");
  // The on-screen paint records the legend click areas; a bitmap does not (see the single-segment
  // test).
  OpScherm(opzet.grafiek);
  ASSERT_EQ(opzet.grafiek.FKlikvlakken.size(), 2u);
  // Entries are 30 tall and 32 apart (40 to 70, 72 to 102), starting at x 164 (84 + 60 + 20) and
  // ending at 374 (382 − 8).
  EXPECT_EQ(opzet.grafiek.FKlikvlakken[0], (TVlak{164, 40, 374, 70}));
  EXPECT_EQ(opzet.grafiek.FKlikvlakken[1], (TVlak{164, 72, 374, 102}));
  struct TGeval {
    int x, y, index;
  };
  // Edges: y 40 (distance 60) hits and 39 misses; y 67 (distance 33) hits and 68 falls in the
  // hole. x 83 and 85 above the centre fall either side of the split. Between the legend rows (y
  // 71) and at x 374 nothing is hit, while 373,101 is still inside.
  for (const TGeval g : {TGeval{84, 40, 0}, TGeval{84, 39, -1}, TGeval{84, 67, 0}, TGeval{84, 68, -1},
                         TGeval{83, 50, 0}, TGeval{85, 50, 1}, TGeval{84, 150, 1}, TGeval{34, 100, 0},
                         TGeval{134, 100, 1}, TGeval{84, 100, -1}, TGeval{200, 50, 0}, TGeval{200, 71, -1},
                         TGeval{373, 101, 1}, TGeval{374, 80, -1}, TGeval{2, 2, -1}})
    EXPECT_EQ(opzet.grafiek.Raak(g.x, g.y), g.index) << g.x << "," << g.y;
}

TEST(DonutGrafiek, HoveringASegmentOrItsEntryHighlightsBothAndClicksReportTheIndex) {
  TDonutOpzet opzet;
  opzet.grafiek.ZetData(TweeHelften(), "10");
  std::vector<int> geklikt;
  opzet.grafiek.OnKlik = [&](int index) { geklikt.push_back(index); };
  OpScherm(opzet.grafiek);
  TTekenVlak* box = opzet.grafiek.FBox;
  // ly1 is the top of the second legend entry, 40 + 32.
  const int ring = (40 + 72) / 2, ly1 = 72;

  // One ring point and one legend point, both in segment 1, must produce the same highlight.
  for (auto [x, y] : {std::pair{96 + ring, 112}, {250, ly1 + 10}}) {
    BeweegMuis(box, x, y);
    EXPECT_EQ(opzet.grafiek.FHover, 1);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    const QImage scherm = OpScherm(opzet.grafiek);
    // Only the hovered segment is lightened by 35; the other keeps its colour.
    EXPECT_EQ(Pixel(scherm, 96 + ring, 112), Lichter(B, 35));
    EXPECT_EQ(Pixel(scherm, 96 - ring, 112), A);
    EXPECT_EQ(Pixel(scherm, 188, ly1 + 4), B) << "the swatch is never lightened";
    // The hover background runs from lx − 4, ly1 − 2 to 372, ly1 + 26; x lx − 5 is outside it.
    EXPECT_EQ(Pixel(scherm, 188 - 4, ly1 - 2), GrafiekHover);
    EXPECT_EQ(Pixel(scherm, 382 - 8 - 2, ly1 + 26), GrafiekHover);
    EXPECT_EQ(Pixel(scherm, 188 - 5, ly1), GrafiekWit);
    EXPECT_EQ(Pixel(scherm, 188 - 4, 40 - 2), GrafiekWit) << "the other entry has no background";
    // A bitmap export ignores hover: no lightening and no background.
    const QImage export_ = OpBitmap(opzet.grafiek, 382, 200, 1);
    EXPECT_EQ(Pixel(export_, 96 + ring, 112), B);
    EXPECT_EQ(Pixel(export_, 188 - 4, ly1 - 2), GrafiekWit);
    KlikOp(box, QPointF(x, y));
    // Leaving resets hover, so the next point starts from a clean state.
    VerlaatMuis(box);
  }
  KlikOp(box, QPointF(96 - ring, 112));
  KlikOp(box, QPointF(96, 112));  // the hole
  // The two hover clicks report 1 and the left ring reports 0; the hole click adds nothing.
  EXPECT_EQ(geklikt, (std::vector<int>{1, 1, 0}));
}

TEST(DonutGrafiek, OneSegmentIsAWholeRingAndATinyOneIsDrawnOverAFullCircle) {
  TDonutOpzet opzet;
  opzet.grafiek.ZetData({{"Alles", 3, C, ""}}, "3");
  QImage beeld = OpBitmap(opzet.grafiek, 382, 200, 1);
  // (54, 70) lies about 59 from the centre on a diagonal, inside the ring, so one segment fills
  // the whole circle.
  for (auto [x, y] : {std::pair{96, 112 - 60}, {96, 112 + 60}, {96 - 60, 112}, {96 + 60, 112}, {54, 70}})
    EXPECT_EQ(Pixel(beeld, x, y), C) << x << "," << y;
  EXPECT_EQ(opzet.grafiek.Raak(96 + 60, 112), 0);
  EXPECT_EQ(opzet.grafiek.Raak(200, 50), -1) << "a bitmap records no legend entries";

  opzet.grafiek.ZetData({{"Groot", 10000, A, ""}, {"Klein", 1, B, ""}}, "10001");
  beeld = OpBitmap(opzet.grafiek, 382, 200, 1);
  // With 1 of 10001, even the point just left of the top stays the large segment's colour.
  for (auto [x, y] : {std::pair{96 - 60, 112}, {96 + 60, 112}, {96, 112 + 60}, {90, 112 - 60}})
    EXPECT_EQ(Pixel(beeld, x, y), A) << x << "," << y;
}

TEST(DonutGrafiek, AllZeroOrNoSegmentsShowGeenGegevensAndHitNothing) {
  TDonutOpzet opzet;
  opzet.grafiek.ZetData(TweeHelften(), "10");
  OpScherm(opzet.grafiek);
  // Proves (200, 50) was a legend hit before the data is emptied.
  ASSERT_EQ(opzet.grafiek.Raak(200, 50), 0);
  // All-zero, no points, and values that sum to −1 all count as no data.
  for (const TGrafiekPunten& leeg : {TGrafiekPunten{{"a", 0, A, ""}, {"b", 0, B, ""}}, TGrafiekPunten{},
                                     TGrafiekPunten{{"min", -3, A, ""}, {"plus", 2, B, ""}}}) {
    opzet.grafiek.ZetData(leeg, "0");
    const QImage scherm = OpScherm(opzet.grafiek);
    EXPECT_TRUE(opzet.grafiek.FKlikvlakken.empty());
    EXPECT_EQ(opzet.grafiek.Raak(200, 50), -1) << "where the legend stood";
    // 96 − 56 is mid-ring at height 200.
    EXPECT_EQ(opzet.grafiek.Raak(96 - 56, 112), -1) << "on the ring";
    EXPECT_GT(Inkt(scherm, 12, 40, 90, 14), 0) << "Geen gegevens.";
    EXPECT_EQ(Inkt(scherm, 12, 60, 360, 130), 0) << "no ring, no legend";
  }
}

TEST(DonutGrafiek, AwkwardValuesSizesAndTextsDrawWithoutFault) {
  const std::string lang(1000, 'y');
  TDonutOpzet opzet;
  // Extreme inputs together: 1e300, NaN, −1e300, zero, an empty name and 1000-character texts.
  opzet.grafiek.ZetData({{lang, 1e300, A, lang}, {"", std::nan(""), B, ""}, {"neg", -1e300, C, "€"}, {"nul", 0, A, ""}},
                        lang);
  opzet.grafiek.OnKlik = [](int) {};
  OpScherm(opzet.grafiek);
  // Heights around 56, where h/2 − 28 reaches zero, give a ring of radius zero or less.
  for (int h : {1, 10, 56, 57}) {
    opzet.grafiek.FBox->resize(382, h);
    OpScherm(opzet.grafiek);
    // With four points, no hit may exceed index 3, whatever the height.
    for (int y = 0; y < h; y += 3) EXPECT_LE(opzet.grafiek.Raak(60, y), 3);
  }
  // 1e308 + 1e308 overflows to infinity, and the ring area must then stay blank.
  opzet.grafiek.ZetData({{"a", 1e308, A, ""}, {"b", 1e308, B, ""}}, "");  // the sum overflows
  EXPECT_EQ(Inkt(OpBitmap(opzet.grafiek, 382, 200, 1), 60, 60, 100, 100), 0);
}

}  // namespace
