/*
 * Holds a text screen in a grid of cells and reads it back as strings, codes and colours. The grid
 * indexes a position without checking it, so single-cell reads and writes pass through at() and
 * put(), and scrolls and blanks through checkRows(). A cell outside the display aborts the test
 * program.
 */
#include "platform/memory/memory_display.h"

#include <algorithm>
#include <cstddef>

#include "platform/memory/memory_process.h"

namespace qv::platform {

namespace {

// Rows `top` to `bottom` lie on a display of `rows` rows; a band with no
// row in it lies anywhere.
void checkRows(int top, int bottom, int rows) {
  if (top <= bottom && (top < 1 || bottom > rows)) {
    stopTestProgram("a row outside the display");
  }
}

}  // namespace

MemoryDisplay::MemoryDisplay(TextMode mode, bool addressesCells)
    : Addressing(addressesCells), Cells(mode) {}

const pc::Cell& MemoryDisplay::at(CellPosition p) const {
  if (!Cells.contains(p)) stopTestProgram("a cell outside the display");
  return Cells.at(p);
}

void MemoryDisplay::put(CellPosition p, pc::Cell cell) {
  if (!Cells.contains(p)) stopTestProgram("a cell outside the display");
  Cells.put(p, cell);
}

void MemoryDisplay::writeCell(CellPosition p, std::uint8_t code, Attribute attribute) {
  put(p, pc::Cell{code, attribute});
}

// With topRow 5 and bottomRow 3, min() gives 3, so row 3 is still checked; passing 5 would look
// like an empty band and skip the check.
void MemoryDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  // The bottom row is blanked even when the band holds no other row.
  checkRows(std::min(topRow, bottomRow), bottomRow, Cells.mode().Rows);
  Cells.scrollUp(topRow, bottomRow, attribute);
}

void MemoryDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  checkRows(topRow, bottomRow, Cells.mode().Rows);
  Cells.blankRows(topRow, bottomRow, attribute);
}

std::string MemoryDisplay::row(int r) const {
  std::string text;
  for (int c = 1; c <= Cells.mode().Columns; ++c)
    text.push_back(static_cast<char>(at({r, c}).Code));
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> MemoryDisplay::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= Cells.mode().Rows; ++r) all.push_back(row(r));
  return all;
}

std::uint8_t MemoryDisplay::cell(CellPosition p) const {
  return at(p).Code;
}
Attribute MemoryDisplay::attribute(CellPosition p) const {
  return at(p).Colours;
}

void MemoryDisplay::fillRow(int r, const std::string& text) {
  // Text past the last column is dropped; a shorter text leaves the rest of the row as it was.
  const auto length =
      std::min<std::size_t>(text.size(), static_cast<std::size_t>(Cells.mode().Columns));
  for (std::size_t i = 0; i < length; ++i) {
    const CellPosition p{r, static_cast<int>(i) + 1};
    put(p, pc::Cell{static_cast<std::uint8_t>(text[i]), at(p).Colours});
  }
}

}  // namespace qv::platform
