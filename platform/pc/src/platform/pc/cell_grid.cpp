/*
 * Holds the text cells and a change mark for each row. Scrolling and blanking go through put()
 * cell by cell; changedRows() gathers the marks into one band, which may span unmarked rows, and
 * clearChanges() drops them.
 */
#include "platform/pc/cell_grid.h"

#include <algorithm>

namespace qv::platform::pc {

// Rows count from 1, so slot 0 is spare; the others start marked, so that a first draw covers the
// grid.
CellGrid::CellGrid(TextMode mode)
    : Mode(mode),
      Cells(static_cast<std::size_t>(mode.Columns * mode.Rows)),
      Changed(static_cast<std::size_t>(mode.Rows) + 1, true) {
  Changed[0] = false;
}

void CellGrid::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  // Going downwards reads each row before it is overwritten: for 2 to 4, row 3 goes to 2, 4 to 3,
  // then 4 is blanked.
  for (int row = topRow; row < bottomRow; ++row) {
    for (int column = 1; column <= Mode.Columns; ++column) {
      put({row, column}, Cells[index({row + 1, column})]);
    }
  }
  blankRows(bottomRow, bottomRow, attribute);
}

void CellGrid::blankRows(int topRow, int bottomRow, Attribute attribute) {
  for (int row = topRow; row <= bottomRow; ++row) {
    for (int column = 1; column <= Mode.Columns; ++column) put({row, column}, Cell{' ', attribute});
  }
}

RowBand CellGrid::changedRows() const {
  RowBand band;
  for (int row = 1; row <= Mode.Rows; ++row) {
    if (rowChanged(row)) band = band.joined({row, row});
  }
  return band;
}

void CellGrid::markChanged(RowBand rows) {
  for (int row = std::max(rows.Top, 1); row <= std::min(rows.Bottom, Mode.Rows); ++row) {
    Changed[static_cast<std::size_t>(row)] = true;
  }
}

void CellGrid::clearChanges(RowBand rows) {
  for (int row = std::max(rows.Top, 1); row <= std::min(rows.Bottom, Mode.Rows); ++row) {
    Changed[static_cast<std::size_t>(row)] = false;
  }
}

}  // namespace qv::platform::pc
