// What shows the PC's text screen: the window's frames, the page's canvas,
// a test's read-back. The screen (PcDisplay) keeps the cells and the
// cursor and calls its presenter; a presenter keeps only what showing them
// needs.
#pragma once

#include "platform/display.h"
#include "platform/pc/cell_grid.h"

namespace qv::platform::pc {

class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;

  // Whether the screen shows its cells (see Display::addressesCells).
  virtual bool showsCells() const { return true; }

  // Shows the screen as it is now: the grid's changed rows, and the
  // cursor at `at` in `shape`. A presenter that drew the rows clears
  // their changes.
  virtual void present(CellGrid& cells, CellPosition at, CursorShape shape) = 0;

  // Told as the screen changes, for a presenter that follows more than the
  // cells' codes: a cell of `row` now holds something else; rows moved up
  // or were blanked as in Display::scrollUp and Display::blankRows; the
  // cursor moved or took another shape.
  virtual void rowWritten(int /*row*/) {}
  virtual void scrolledUp(int /*topRow*/, int /*bottomRow*/) {}
  virtual void blanked(int /*topRow*/, int /*bottomRow*/) {}
  virtual void cursorChanged(CellPosition /*at*/, CursorShape /*shape*/) {}

  // A call named cells outside the screen; the screen left it undone.
  virtual void outside(const char* /*what*/) {}
};

}  // namespace qv::platform::pc
