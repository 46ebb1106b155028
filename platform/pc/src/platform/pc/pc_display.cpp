/*
 * Checks each change to the screen against the grid, applies it and then tells the presenter,
 * which therefore finds the new state in place. Calls that name cells or rows outside leave the
 * grid as it was and are reported through outside().
 */
#include "platform/pc/pc_display.h"

#include <algorithm>

namespace qv::platform::pc {

PcDisplay::PcDisplay(ScreenPresenter& presenter, TextMode mode)
    : Presenter(presenter), Cells(mode) {}

bool PcDisplay::holdsRows(int top, int bottom) const {
  // An empty band passes whatever its numbers, as it touches no row.
  return top > bottom || (top >= 1 && bottom <= Cells.mode().Rows);
}

void PcDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  if (!Cells.contains(at)) {
    Presenter.outside("a cell outside the display");
    return;
  }
  if (Cells.put(at, Cell{code, attribute})) Presenter.rowWritten(at.Row);
}

// The band tested runs from the lower of the two numbers, so it is never empty and the bottom row
// is always checked: 5 to 0 is refused, while 26 to 25 blanks row 25.
void PcDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  // The bottom row is blanked even when the band holds no other row.
  if (!holdsRows(std::min(topRow, bottomRow), bottomRow)) {
    Presenter.outside("a row outside the display");
    return;
  }
  Cells.scrollUp(topRow, bottomRow, attribute);
  Presenter.scrolledUp(topRow, bottomRow);
}

void PcDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  if (!holdsRows(topRow, bottomRow)) {
    Presenter.outside("a row outside the display");
    return;
  }
  Cells.blankRows(topRow, bottomRow, attribute);
  Presenter.blanked(topRow, bottomRow);
}

// The position is stored without a check against the grid, so a presenter must cope with a cursor
// outside it.
void PcDisplay::placeCursor(CellPosition at) {
  if (at.Row == Cursor.Row && at.Column == Cursor.Column) return;
  Cursor = at;
  Presenter.cursorChanged(Cursor, Shape);
}

void PcDisplay::setCursorShape(CursorShape shape) {
  if (shape == Shape) return;
  Shape = shape;
  Presenter.cursorChanged(Cursor, Shape);
}

}  // namespace qv::platform::pc
