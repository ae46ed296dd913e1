// Anchors: controls keep their distances to the anchored edges when the parent resizes.
#include <gtest/gtest.h>

#include <QWidget>

#include "uAnker.h"

namespace {

// Each case pairs a set of anchored edges with the geometry expected after the parent grows by 240
// in both width and height.
struct TGeval {
  const char* naam;
  TAnkers ankers;
  QRect na;  // control placed at (100, 50, 200, 40) on 720 x 520, parent grown to 960 x 760
};

// Traced for a growth of 240: left plus right widens 200 to 440; right alone moves x from 100 to
// 340; all four edges also grow the height from 40 to 280; no edge at all moves the control by
// half the growth, to (220, 170). Shrinking back must restore the placed rectangle exactly.
TEST(Anker, EachCombinationOfEdgesFollowsTheParent) {
  const TAnkers links = TAnker::Links, boven = TAnker::Boven, rechts = TAnker::Rechts, onder = TAnker::Onder;
  const TGeval gevallen[] = {
      {"links boven", links | boven, QRect(100, 50, 200, 40)},
      {"rechts boven", rechts | boven, QRect(340, 50, 200, 40)},
      {"links rechts boven", links | rechts | boven, QRect(100, 50, 440, 40)},
      {"alle", AlleAnkers, QRect(100, 50, 440, 280)},
      {"rechts onder", rechts | onder, QRect(340, 290, 200, 40)},
      {"geen", TAnkers(), QRect(220, 170, 200, 40)},
  };
  for (const TGeval& g : gevallen) {
    // A fresh parent for each case keeps the anchors of one case from acting on the next.
    QWidget ouder;
    ouder.resize(720, 520);
    auto* control = new QWidget(&ouder);
    control->setGeometry(100, 50, 200, 40);
    Veranker(control, g.ankers);
    ouder.show();
    ouder.resize(960, 760);
    EXPECT_EQ(control->geometry(), g.na) << g.naam;
    ouder.resize(720, 520);
    EXPECT_EQ(control->geometry(), QRect(100, 50, 200, 40)) << g.naam << " terug";
  }
}

// The control is anchored while hidden, yet the resize before show still counts: its right and
// bottom margins of 16 on 720 x 520 give width 928 and height 664 at 960 x 760.
TEST(Anker, ResizeWhileHiddenAppliesWhenShown) {
  QWidget ouder;
  ouder.resize(720, 520);
  auto* control = new QWidget(&ouder);
  control->setGeometry(16, 80, 688, 424);
  Veranker(control, AlleAnkers);
  ouder.resize(960, 760);
  ouder.show();
  EXPECT_EQ(control->geometry(), QRect(16, 80, 928, 664));
}

// Margins are taken against the design size: 836 - 736 - 90 = 10 on the right and 478 - 443 - 25 =
// 10 below, so at 900 x 500 the button stands at x = 900 - 10 - 90 = 800 and y = 500 - 10 - 25 =
// 465.
TEST(Anker, DesignSizeCountsInPlaceOfThePresentSize) {
  QWidget blad;
  blad.resize(600, 300);  // smaller than the design size 836 x 478
  auto* knop = new QWidget(&blad);
  knop->setGeometry(736, 443, 90, 25);  // laid out against 836 x 478
  Veranker(knop, TAnkers(TAnker::Rechts) | TAnker::Onder, QSize(836, 478));
  blad.show();
  blad.resize(900, 500);
  EXPECT_EQ(knop->geometry(), QRect(800, 465, 90, 25));
}

// After the move the right margin is 400 - 200 - 80 = 120, so growing to 500 gives x = 500 - 120 -
// 80 = 300. Keeping the margin of 20 taken at anchoring would give 400 instead.
TEST(Anker, ControlMovedInCodeKeepsItsNewDistances) {
  QWidget ouder;
  ouder.resize(400, 300);
  auto* control = new QWidget(&ouder);
  control->setGeometry(300, 10, 80, 20);
  Veranker(control, TAnkers(TAnker::Rechts) | TAnker::Boven);
  ouder.show();
  control->move(200, 10);
  ouder.resize(500, 300);
  EXPECT_EQ(control->geometry(), QRect(300, 10, 80, 20));
}

// With left and right anchored the right margin is 290, so a width of 450 gives 150, and a width
// of 200 would give -100, which is held at 0. Growing back restores 150, so the clamp leaves the
// stored margins unchanged.
TEST(Anker, AnchoringAgainReplacesTheEdgesAndShrinkingStopsAtZero) {
  QWidget ouder;
  ouder.resize(400, 300);
  auto* control = new QWidget(&ouder);
  control->setGeometry(10, 10, 100, 20);
  Veranker(control, TAnkers(TAnker::Rechts) | TAnker::Boven);
  Veranker(control, TAnkers(TAnker::Links) | TAnker::Rechts | TAnker::Boven);
  ouder.show();
  ouder.resize(450, 300);
  EXPECT_EQ(control->geometry(), QRect(10, 10, 150, 20));
  ouder.resize(200, 300);
  EXPECT_EQ(control->width(), 0);
  ouder.resize(450, 300);
  EXPECT_EQ(control->geometry(), QRect(10, 10, 150, 20));
}

// The remaining control's right margin of 20 puts it at x = 400 once the parent is 500 wide. The
// resize must pass over the deleted control.
TEST(Anker, DeletedControlIsForgotten) {
  QWidget ouder;
  ouder.resize(400, 300);
  auto* weg = new QWidget(&ouder);
  auto* blijft = new QWidget(&ouder);
  blijft->setGeometry(300, 10, 80, 20);
  Veranker(weg, AlleAnkers);
  Veranker(blijft, TAnkers(TAnker::Rechts) | TAnker::Boven);
  delete weg;
  ouder.show();
  ouder.resize(500, 300);
  EXPECT_EQ(blijft->x(), 400);
}

}  // namespace
