// Control makers: buttons, the standard report list and the design-size rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include "qt/lijst_hulp.h"

#include "qt/klik.h"
#include "uMakers.h"
#include "uThema.h"

namespace {

// Three widths from narrow to wide each give a button at the given place, parented to ouder and
// always 25 high. Each click runs the handler once, so the count is 3 after the loop.
TEST(MaakKnop, EveryButtonIs25HighAndRunsItsHandler) {
  QWidget ouder;
  int klikken = 0;
  for (int breedte : {40, 90, 300}) {
    QPushButton* knop = MaakKnop(&ouder, QStringLiteral("&Vernieuwen"), 16, 440, breedte, [&] { ++klikken; });
    EXPECT_EQ(knop->parentWidget(), &ouder);
    EXPECT_EQ(knop->geometry(), QRect(16, 440, breedte, 25));
    EXPECT_EQ(knop->text(), QStringLiteral("&Vernieuwen"));
    // A made button is never the dialog's default button, so it does not answer to the Enter key
    // on its own.
    EXPECT_FALSE(knop->isDefault());
    knop->click();
  }
  EXPECT_EQ(klikken, 3);
  // A null handler is accepted; a click on such a button must simply do nothing.
  MaakKnop(&ouder, QStringLiteral("Leeg"), 0, 0, 80, nullptr)->click();  // no handler: nothing runs
}

// Only the exact caption "id" gets the narrow width of 45; "ID" and "Id " (with a trailing space)
// get the standard 150 like any other caption.
TEST(MaakLijst, ColumnsIdNarrowOthersWide) {
  QWidget ouder;
  TLijst* lijst = MaakLijst(&ouder, {"id", "naam", "ID", "Id ", "saldo"}, 16, 16, 600, 300, nullptr);
  ASSERT_EQ(lijst->AantalKolommen(), 5);
  // Expected widths per caption in order: id, naam, ID, "Id ", saldo.
  const int verwacht[] = {45, 150, 150, 150, 150};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lijst->header()->sectionSize(i), verwacht[i]) << i;
  EXPECT_EQ(lijst->Koppen()[1], QStringLiteral("naam"));
  EXPECT_EQ(lijst->geometry(), QRect(16, 16, 600, 300));
  EXPECT_EQ(lijst->parentWidget(), &ouder);
}

// Showing the parent and filling rows must not resize the columns to their contents; the widths
// set at creation stay.
TEST(MaakLijst, WidthsHoldAfterShowingAndFilling) {
  QWidget ouder;
  ouder.resize(900, 400);
  TLijst* lijst = MaakLijst(&ouder, {"id", "naam"}, 0, 0, 800, 300, nullptr);
  lijst->ZetRijen({{"1", "Jansen"}});
  ouder.show();
  EXPECT_EQ(lijst->header()->sectionSize(0), 45);
  EXPECT_EQ(lijst->header()->sectionSize(1), 150);
}

// An empty caption list is allowed and gives a list with zero columns.
TEST(MaakLijst, NoCaptionsGiveNoColumns) {
  QWidget ouder;
  EXPECT_EQ(MaakLijst(&ouder, QStringList(), 0, 0, 100, 100, nullptr)->AantalKolommen(), 0);
}

TEST(MaakLijst, ReportStyleReadOnlyWholeRowsZebra) {
  QWidget ouder;
  TLijst* lijst = MaakLijst(&ouder, {"id", "naam"}, 0, 0, 400, 200, nullptr);
  EXPECT_FALSE(lijst->isHeaderHidden());
  EXPECT_FALSE(lijst->rootIsDecorated());
  EXPECT_EQ(lijst->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(lijst->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(lijst->selectionMode(), QAbstractItemView::SingleSelection);
  // Rows are drawn by the zebra delegate, so alternate rows are shaded by TZebraTekenaar.
  EXPECT_NE(dynamic_cast<TZebraTekenaar*>(lijst->itemDelegate()), nullptr);
  const QPalette& palet = lijst->palette();
  // The inactive highlight colours equal the active ones, so a selected row looks the same when
  // the list loses focus.
  EXPECT_EQ(palet.color(QPalette::Inactive, QPalette::Highlight), palet.color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(palet.color(QPalette::Inactive, QPalette::HighlightedText),
            palet.color(QPalette::Active, QPalette::HighlightedText));
}

// Selecting a row from code (KiesRij) must not run the handler; only a mouse click on a row does,
// and that click also selects the row.
TEST(MaakLijst, HandlerRunsOnAMouseClickOnARowNotOnKeyboardMoves) {
  QWidget ouder;
  ouder.resize(400, 200);
  int klikken = 0;
  TLijst* lijst = MaakLijst(&ouder, {"id", "naam"}, 0, 0, 400, 200, [&] { ++klikken; });
  lijst->ZetRijen({{"1", "x"}, {"2", "x"}, {"3", "x"}});
  ouder.show();
  lijst->KiesRij(2);
  EXPECT_EQ(klikken, 0);
  KlikRij(lijst, 1);
  EXPECT_EQ(klikken, 1);
  EXPECT_EQ(lijst->GekozenRij(), 1);
}

// Each rule returns the larger of the client size and the design size: width 600 against 836 gives
// 836, 1000 gives 1000; height 500 against 478 gives 500, 300 gives 478.
TEST(MinMaat, LargerOfClientSizeAndDesignSize) {
  QWidget w;
  w.resize(600, 500);
  EXPECT_EQ(MinBreedte(&w, 836), 836);
  EXPECT_EQ(MinHoogte(&w, 478), 500);
  w.resize(1000, 300);
  EXPECT_EQ(MinBreedte(&w, 836), 1000);
  EXPECT_EQ(MinHoogte(&w, 478), 478);
}

}  // namespace
