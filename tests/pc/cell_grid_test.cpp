/*
 * Checks the grid of character cells and its record of which rows have changed. The tests write
 * cells, scroll or blank rows, then compare both the contents and the changed rows. A grid starts
 * with its rows marked, so tests about later changes call clearChanges first; without it the band
 * would already cover the whole grid. Rows and columns count from 1.
 */
#include "platform/pc/cell_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::platform::pc {
namespace {

// Trailing blanks are cut. For a row of blanks the search returns npos, and adding 1 wraps it to
// 0, so the result is an empty string.
std::string rowText(const CellGrid& cells, int row) {
  std::string text;
  for (int column = 1; column <= cells.mode().Columns; ++column) {
    text += static_cast<char>(cells.at({row, column}).Code);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Cells past the end of the text keep what they held, so a shorter text would leave the tail of a
// longer one behind.
void write(CellGrid& cells, int row, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells.put({row, 1 + static_cast<int>(i)}, Cell{static_cast<std::uint8_t>(text[i]), 0x07});
  }
}

TEST(PcCellGrid, CellsLieRowByRowFromTheTopLeft) {
  const CellGrid cells(TextMode{40, 10});
  struct Case {
    CellPosition At;
    std::size_t Index;
  };
  // The index is (row - 1) x columns + (column - 1): row 10, column 40 gives 9 x 40 + 39 = 399,
  // the last of 400 cells.
  for (const Case c : {Case{{1, 1}, 0}, Case{{1, 40}, 39}, Case{{2, 1}, 40}, Case{{10, 40}, 399}}) {
    EXPECT_EQ(cells.index(c.At), c.Index) << c.At.Row << "," << c.At.Column;
  }
  EXPECT_EQ(cells.cells().size(), 400U);
  EXPECT_TRUE(cells.contains({10, 40}));
  for (const CellPosition outside :
       {CellPosition{0, 1}, CellPosition{11, 1}, CellPosition{1, 0}, CellPosition{1, 41}}) {
    EXPECT_FALSE(cells.contains(outside)) << outside.Row << "," << outside.Column;
  }
  EXPECT_EQ(cells.at({5, 5}), (Cell{' ', LightGreyOnBlack})) << "a new grid is blank";
}

TEST(PcCellGrid, AFreshGridIsAllChangedUntilCleared) {
  CellGrid cells;
  EXPECT_EQ(cells.changedRows(), (RowBand{1, 25}));
  cells.clearChanges();
  EXPECT_TRUE(cells.changedRows().empty());
  EXPECT_EQ(cells.changedRows().count(), 0);
}

TEST(PcCellGrid, OnlyCellsThatDifferMarkTheirRows) {
  CellGrid cells;
  cells.clearChanges();
  cells.put({4, 1}, Cell{' ', LightGreyOnBlack});
  EXPECT_TRUE(cells.changedRows().empty()) << "the blank it held";
  cells.put({4, 1}, Cell{'a', LightGreyOnBlack});
  // A blank in other colours differs from the blank already there, so colours count as a change
  // just as characters do.
  cells.put({9, 80}, Cell{' ', 0x1F});
  EXPECT_EQ(cells.changedRows(), (RowBand{4, 9}));
  EXPECT_TRUE(cells.rowChanged(4));
  EXPECT_FALSE(cells.rowChanged(5)) << "the band spans rows that did not change";
  EXPECT_TRUE(cells.rowChanged(9));
  // Clearing row 4 alone must leave row 9 marked, and the band shrinks to the rows still marked.
  cells.clearChanges({4, 4});
  EXPECT_EQ(cells.changedRows(), (RowBand{9, 9}));
  cells.markChanged({24, 30});  // clipped to the grid
  EXPECT_EQ(cells.changedRows(), (RowBand{9, 25}));
}

TEST(PcCellGrid, ScrollingMovesRowsUpAndMarksOnlyRowsThatChanged) {
  CellGrid cells;
  // Neighbouring rows get different texts so that moving a row up changes the row it lands on.
  // Rows 20 and 21 are then made equal as the exception.
  for (int row = 1; row <= 25; ++row) write(cells, row, row % 2 == 0 ? "even" : "odd");
  write(cells, 20, "same");
  write(cells, 21, "same");
  cells.clearChanges();
  // Rows 19 to 22 move up to 18 to 21 and row 22 is blanked; rows 17 and 23 lie just outside and
  // must stay as they were.
  cells.scrollUp(18, 22, 0x1F);
  EXPECT_EQ(rowText(cells, 17), "odd") << "above the block";
  EXPECT_EQ(rowText(cells, 18), "odd");
  EXPECT_EQ(rowText(cells, 19), "same");
  EXPECT_EQ(rowText(cells, 20), "same");
  EXPECT_EQ(rowText(cells, 21), "even");
  EXPECT_EQ(rowText(cells, 22), "");
  EXPECT_EQ(cells.at({22, 1}).Colours, 0x1F) << "the new bottom row in the scroll's colours";
  EXPECT_EQ(rowText(cells, 23), "odd") << "below the block";
  EXPECT_EQ(cells.changedRows(), (RowBand{18, 22}));
  EXPECT_FALSE(cells.rowChanged(20)) << "row 20 held what row 21 brought";

  cells.clearChanges();
  // Row 22 is already blank here but in colours 0x1F, so blanking it still changes its cells.
  cells.blankRows(1, 25, LightGreyOnBlack);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(cells, row), "") << row;
  EXPECT_EQ(cells.changedRows(), (RowBand{1, 25}));
}

TEST(PcRowBand, JoinsIntoTheSmallestBandThatHoldsBoth) {
  struct Case {
    RowBand A, B, Joined;
  };
  // An empty band adds nothing to a join, whichever side it is on. Bands with a gap are bridged:
  // 3-4 and 10-10 give 3-10, taking in rows 5 to 9, which neither held.
  const Case cases[] = {
      {{}, {}, {}},
      {{}, {3, 4}, {3, 4}},
      {{3, 4}, {}, {3, 4}},
      {{3, 4}, {10, 10}, {3, 10}},
      {{5, 9}, {6, 7}, {5, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.A.joined(c.B), c.Joined)
        << c.A.Top << "-" << c.A.Bottom << " and " << c.B.Top << "-" << c.B.Bottom;
  }
}

}  // namespace
}  // namespace qv::platform::pc
