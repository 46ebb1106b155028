// The VGA reference's cells (tests/dos/programs/vga_cells.h) shown through
// a platform's own display, as the window's and the page's test programs
// show them: every cell, then each cursor step in turn, a key apart.
#pragma once

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "tests/dos/programs/vga_cells.h"

namespace qv::vga_cells {

inline platform::CursorShape cursorShapeOf(Shape shape) {
  return shape == Shape::HalfBlock ? platform::CursorShape::HalfBlock
                                   : platform::CursorShape::Underline;
}

inline platform::CellPosition cursorPlaceOf(const CursorStep& step) {
  return {step.Row, step.Column};
}

// Returns after the key that follows the last step.
inline void showCells(const platform::Platform& platform) {
  platform::Display& display = platform.TextDisplay;
  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      const Cell cell = cellAt(row, column);
      display.writeCell({row, column}, cell.Code, cell.Attribute);
    }
  }
  for (const CursorStep& step : CursorSteps) {
    display.placeCursor(cursorPlaceOf(step));
    display.setCursorShape(cursorShapeOf(step.Kind));
    display.flush();
    platform.Keys.waitKey();
  }
}

}  // namespace qv::vga_cells
