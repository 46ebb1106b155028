// The screen of the page: the PC's 80x25 cells kept here and drawn at each
// flush into a 720x400 frame of canvas pixels, of which the page copies
// the rows that changed onto its canvas; the cursor goes to the page as a
// rectangle and a colour, which it blinks.
#pragma once

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/rasteriser.h"

namespace qv::platform::web {

class WebDisplay final : public Display {
 public:
  static constexpr TextMode Mode{pc::ScreenColumns, pc::ScreenRows};

  WebDisplay();

  TextMode textMode() const override { return Mode; }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override;
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override;
  void blankRows(int topRow, int bottomRow, Attribute attribute) override;
  void placeCursor(CellPosition at) override { Cursor = at; }
  CellPosition cursor() const override { return Cursor; }
  void setCursorShape(CursorShape shape) override { Shape = shape; }
  void restoreCursorShape() override { Shape = CursorShape::Underline; }
  void flush() override;

 private:
  pc::CellGrid Cells{Mode};
  pc::Rasteriser Frame;
  CellPosition Cursor;
  CursorShape Shape = CursorShape::Underline;
};

}  // namespace qv::platform::web
