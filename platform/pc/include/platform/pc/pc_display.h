// The PC's text screen as a Display, once for every front end that draws
// it itself: the cells with their change tracking, the cursor and its
// shape. A presenter shows it: the window's frames, the page's canvas, the
// read-back of the in-memory display.
#pragma once

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/screen_geometry.h"
#include "platform/pc/screen_presenter.h"

namespace qv::platform::pc {

class PcDisplay final : public Display {
 public:
  // The PC's cursor at start: the underline, which restoreCursorShape()
  // gives back.
  static constexpr CursorShape StartShape = CursorShape::Underline;

  explicit PcDisplay(ScreenPresenter& presenter, TextMode mode = {ScreenColumns, ScreenRows});

  TextMode textMode() const final { return Cells.mode(); }
  bool addressesCells() const final { return Presenter.showsCells(); }
  // A call that names a cell or a row outside the screen does nothing
  // (the presenter is told).
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) final;
  void scrollUp(int topRow, int bottomRow, Attribute attribute) final;
  void blankRows(int topRow, int bottomRow, Attribute attribute) final;
  void placeCursor(CellPosition at) final;
  CellPosition cursor() const final { return Cursor; }
  void setCursorShape(CursorShape shape) final;
  void restoreCursorShape() final { setCursorShape(StartShape); }
  void flush() final { Presenter.present(Cells, Cursor, Shape); }

  const CellGrid& cells() const { return Cells; }
  CursorShape cursorShape() const { return Shape; }

 private:
  // Rows `top` to `bottom` lie on the screen; a band with no row in it
  // lies anywhere.
  bool holdsRows(int top, int bottom) const;

  ScreenPresenter& Presenter;
  CellGrid Cells;
  CellPosition Cursor;
  CursorShape Shape = StartShape;
};

}  // namespace qv::platform::pc
