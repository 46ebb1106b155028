#include "platform/memory/memory_display.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace qv::platform {

MemoryDisplay::MemoryDisplay(TextMode mode, bool addressesCells)
    : Mode(mode),
      Addressing(addressesCells),
      Cells(static_cast<std::size_t>(mode.Columns * mode.Rows)) {}

MemoryDisplay::Cell& MemoryDisplay::at(CellPosition p) {
  return const_cast<Cell&>(std::as_const(*this).at(p));
}

const MemoryDisplay::Cell& MemoryDisplay::at(CellPosition p) const {
  if (p.Row < 1 || p.Row > Mode.Rows || p.Column < 1 || p.Column > Mode.Columns) {
    throw std::out_of_range("cell outside the display");
  }
  return Cells[cellIndex(p, Mode.Columns)];
}

void MemoryDisplay::writeCell(CellPosition p, std::uint8_t code, Attribute attribute) {
  at(p) = Cell{code, attribute};
}

void MemoryDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  for (int r = topRow; r < bottomRow; ++r) {
    for (int c = 1; c <= Mode.Columns; ++c) at({r, c}) = at({r + 1, c});
  }
  blankRows(bottomRow, bottomRow, attribute);
}

void MemoryDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  for (int r = topRow; r <= bottomRow; ++r) {
    for (int c = 1; c <= Mode.Columns; ++c) at({r, c}) = Cell{' ', attribute};
  }
}

std::string MemoryDisplay::row(int r) const {
  std::string text;
  for (int c = 1; c <= Mode.Columns; ++c) text.push_back(static_cast<char>(at({r, c}).Code));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> MemoryDisplay::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= Mode.Rows; ++r) all.push_back(row(r));
  return all;
}

std::uint8_t MemoryDisplay::cell(CellPosition p) const {
  return at(p).Code;
}
Attribute MemoryDisplay::attribute(CellPosition p) const {
  return at(p).Colours;
}

void MemoryDisplay::fillRow(int r, const std::string& text) {
  const auto length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(Mode.Columns));
  for (std::size_t i = 0; i < length; ++i) {
    at({r, static_cast<int>(i) + 1}).Code = static_cast<std::uint8_t>(text[i]);
  }
}

}  // namespace qv::platform
