#include "platform/web/web_display.h"

#include <algorithm>

#include "platform/web/page_imports.h"

namespace qv::platform::web {

WebDisplay::WebDisplay() {
  blankRows(1, Mode.Rows, LightGreyOnBlack);
}

std::size_t WebDisplay::offsetOf(int row, int column) {
  return 2 * static_cast<std::size_t>((row - 1) * Mode.Columns + (column - 1));
}

void WebDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  const std::size_t offset = offsetOf(at.Row, at.Column);
  Cells[offset] = code;
  Cells[offset + 1] = attribute;
}

void WebDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  if (bottomRow > topRow) {
    const auto from = Cells.begin() + static_cast<std::ptrdiff_t>(offsetOf(topRow + 1, 1));
    const auto to = Cells.begin() + static_cast<std::ptrdiff_t>(offsetOf(bottomRow + 1, 1));
    std::copy(from, to, Cells.begin() + static_cast<std::ptrdiff_t>(offsetOf(topRow, 1)));
  }
  blankRows(bottomRow, bottomRow, attribute);
}

void WebDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  for (int row = topRow; row <= bottomRow; ++row) {
    for (int column = 1; column <= Mode.Columns; ++column) {
      writeCell({row, column}, ' ', attribute);
    }
  }
}

void WebDisplay::flush() {
  page::present(Cells.data(), CellCount, Cursor.Row, Cursor.Column, static_cast<int>(Shape));
}

}  // namespace qv::platform::web
