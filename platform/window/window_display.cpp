#include "platform/window/window_display.h"

namespace qv::platform::window {

WindowDisplay::WindowDisplay(FrameSink& screen)
    : Screen(screen), Changed(Cells.size(), true), Blink(Clock::now()) {}

void WindowDisplay::put(std::size_t index, Cell cell) {
  if (Cells[index] == cell) return;
  Cells[index] = cell;
  Changed[index] = true;
  AnyChanged = true;
}

void WindowDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  put(cellIndex(at), Cell{code, attribute});
}

void WindowDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  for (int row = topRow; row < bottomRow; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      put(cellIndex({row, column}), Cells[cellIndex({row + 1, column})]);
    }
  }
  blankRows(bottomRow, bottomRow, attribute);
}

void WindowDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  for (int row = topRow; row <= bottomRow; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      put(cellIndex({row, column}), Cell{' ', attribute});
    }
  }
}

void WindowDisplay::cursorMoved() {
  Blink.restart(Clock::now());
}

void WindowDisplay::placeCursor(CellPosition at) {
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

CursorView WindowDisplay::cursorView(Clock::time_point now) const {
  return CursorView{Cursor, Shape, Blink.lit(now)};
}

void WindowDisplay::flush() {
  const CursorView view = cursorView(Clock::now());
  const bool cursorChanged =
      view.shows() != Shown.shows() ||
      (view.shows() && (view.Shape != Shown.Shape || view.At.Row != Shown.At.Row ||
                        view.At.Column != Shown.At.Column));
  if (!AnyChanged && !cursorChanged) return;
  Screen.show(Cells, Changed, view);
  Changed.assign(Cells.size(), false);
  AnyChanged = false;
  Shown = view;
}

std::optional<WindowDisplay::Clock::time_point> WindowDisplay::nextBlink(
    Clock::time_point now) const {
  if (Shape == CursorShape::Hidden) return std::nullopt;
  return Blink.nextTurn(now);
}

void WindowDisplay::showAll() {
  const CursorView view = cursorView(Clock::now());
  Screen.showAll(Cells, view);
  Changed.assign(Cells.size(), false);
  AnyChanged = false;
  Shown = view;
}

}  // namespace qv::platform::window
