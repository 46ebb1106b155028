// The screen of the page: 80x25 cells kept here, shown on the page's canvas
// at each flush.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display.h"

namespace qv::platform::web {

class WebDisplay final : public Display {
 public:
  static constexpr TextMode Mode{80, 25};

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
  static constexpr int CellCount = Mode.Columns * Mode.Rows;
  // Offset of a cell's code; its attribute follows it.
  static std::size_t offsetOf(int row, int column);

  // Two bytes a cell, as the page reads them: code, attribute.
  std::array<std::uint8_t, 2 * CellCount> Cells{};
  CellPosition Cursor;
  CursorShape Shape = CursorShape::Underline;
};

}  // namespace qv::platform::web
