// An in-memory display: a grid of cells, the cursor and its shape. The test
// fixture for every console rule.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pc/cell_grid.h"

namespace qv::platform {

class MemoryDisplay final : public Display {
 public:
  // `addressesCells` false: a display that says it cannot show cells (as
  // a terminal that cannot place its cursor); it still keeps what is
  // written to it, so that a test sees that nothing was.
  explicit MemoryDisplay(TextMode mode = {}, bool addressesCells = true);

  TextMode textMode() const override { return Cells.mode(); }
  bool addressesCells() const override { return Addressing; }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override;
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override;
  void blankRows(int topRow, int bottomRow, Attribute attribute) override;
  void placeCursor(CellPosition at) override { Cursor = at; }
  CellPosition cursor() const override { return Cursor; }
  void setCursorShape(CursorShape shape) override { Shape = shape; }
  void restoreCursorShape() override { Shape = SavedShape; }
  void flush() override {}

  // Row r (from 1) as text, trailing blanks removed.
  std::string row(int r) const;
  // Every row, trailing blanks removed.
  std::vector<std::string> rows() const;
  std::uint8_t cell(CellPosition at) const;
  Attribute attribute(CellPosition at) const;
  CursorShape cursorShape() const { return Shape; }

  // Fills a row as if some earlier program had left text there.
  void fillRow(int r, const std::string& text);

 private:
  // The cell at `p`; outside the display, the test program stops.
  const pc::Cell& at(CellPosition p) const;
  void put(CellPosition p, pc::Cell cell);

  bool Addressing;
  pc::CellGrid Cells;
  CellPosition Cursor;
  CursorShape SavedShape = CursorShape::Underline;
  CursorShape Shape = CursorShape::Underline;
};

}  // namespace qv::platform
