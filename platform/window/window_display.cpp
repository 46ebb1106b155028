/*
 * Keeps the cells and the cursor as callers change them, and shows nothing until flush() draws
 * them into the frame and hands the sink the rows that differ. Moving or reshaping the cursor also
 * restarts its blink, whose phase flush() takes from the clock. So a caller flushes after a batch
 * of changes, and again at the moment nextBlink() names.
 */
#include "platform/window/window_display.h"

namespace qv::platform::window {

WindowDisplay::WindowDisplay(FrameSink& screen, const pc::GlyphAtlas& atlas)
    : Screen(screen), Frame(atlas), Blink(Clock::now()) {}

void WindowDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  Cells.put(at, pc::Cell{code, attribute});
}

void WindowDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  Cells.scrollUp(topRow, bottomRow, attribute);
}

void WindowDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  Cells.blankRows(topRow, bottomRow, attribute);
}

void WindowDisplay::cursorMoved() {
  Blink.restart(Clock::now());
}

void WindowDisplay::placeCursor(CellPosition at) {
  // Placing the cursor where it already stands leaves the blink running, since a restart each time
  // would keep it lit.
  if (at.Row == Cursor.Row && at.Column == Cursor.Column) return;
  Cursor = at;
  cursorMoved();
}

void WindowDisplay::setCursorShape(CursorShape shape) {
  if (shape == Shape) return;
  Shape = shape;
  cursorMoved();
}

void WindowDisplay::restoreCursorShape() {
  // The window starts with the PC's underline, and gives that back.
  setCursorShape(CursorShape::Underline);
}

pc::CursorView WindowDisplay::cursorView(Clock::time_point now) const {
  return pc::CursorView{Cursor, Shape, Blink.lit(now)};
}

void WindowDisplay::flush() {
  // Returning before the draw leaves the held changes in the cells for a later flush.
  if (Held && !WholeWanted) return;
  const pc::RowBand changed = Frame.draw(Cells, cursorView(Clock::now()));
  // The frame is always whole: after drawing what changed, all of it can
  // go to the window again.
  if (WholeWanted) {
    WholeWanted = false;
    Screen.show(Frame.pixels(), pc::RowBand{1, pc::ScreenRows});
  } else if (!changed.empty()) {
    Screen.show(Frame.pixels(), changed);
  }
}

std::optional<WindowDisplay::Clock::time_point> WindowDisplay::nextBlink(
    Clock::time_point now) const {
  if (Shape == CursorShape::Hidden) return std::nullopt;
  return Blink.nextTurn(now);
}

}  // namespace qv::platform::window
