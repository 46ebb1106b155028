// The screen of the page: the PC's 80x25 cells kept here and drawn at each
// flush into a 720x400 frame of canvas pixels, of which the page copies
// the rows that changed onto its canvas; the cursor goes to the page as a
// rectangle and a colour, which it blinks. The rows' text goes to the page
// as well, for assistive technology.
#pragma once

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/rasteriser.h"
#include "platform/web/screen_text.h"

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

  // At a wait for a key: tells the page the rows printed since the last
  // one, for a screen reader.
  void tellPrinted();

 private:
  pc::CellGrid Cells{Mode};
  pc::Rasteriser Frame;
  CellPosition Cursor;
  CursorShape Shape = CursorShape::Underline;
  // The screen as text, for the page's assistive technology.
  PrintedRows Printed;
  RowText Text{};

  // The row the cursor shows on; 0 when it does not show.
  int entryRow() const;
  // Gives the page the text of each changed row, and the entry's row.
  void sendText();
};

}  // namespace qv::platform::web
