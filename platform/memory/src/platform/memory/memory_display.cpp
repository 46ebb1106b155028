/*
 * Backs the test's display with Screen, whose cells the read-back functions reach through at().
 * fillRow() writes through writeCell(). Reading a position outside the screen aborts the test
 * program.
 */
#include "platform/memory/memory_display.h"

#include <algorithm>
#include <cstddef>

#include "platform/memory/memory_process.h"

namespace qv::platform {

// Does not return, so a reported call ends the test program instead of passing unnoticed.
void memory::CheckingPresenter::outside(const char* what) {
  stopTestProgram(what);
}

MemoryDisplay::MemoryDisplay(TextMode mode, bool addressesCells)
    : Checks(addressesCells), Screen(Checks, mode) {}

// Out of line, so that the display's virtual table is made here alone.
MemoryDisplay::~MemoryDisplay() = default;

const pc::Cell& MemoryDisplay::at(CellPosition p) const {
  if (!Screen.cells().contains(p)) stopTestProgram("a cell outside the display");
  return Screen.cells().at(p);
}

std::string MemoryDisplay::row(int r) const {
  std::string text;
  for (int c = 1; c <= textMode().Columns; ++c) text.push_back(static_cast<char>(at({r, c}).Code));
  // For "AB" and two blanks the last non-blank is at 1, so erasing starts at 2; an all-blank row
  // gives npos, which wraps to 0.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> MemoryDisplay::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= textMode().Rows; ++r) all.push_back(row(r));
  return all;
}

std::uint8_t MemoryDisplay::cell(CellPosition p) const {
  return at(p).Code;
}
Attribute MemoryDisplay::attribute(CellPosition p) const {
  return at(p).Colours;
}

void MemoryDisplay::fillRow(int r, const std::string& text) {
  const auto length =
      std::min<std::size_t>(text.size(), static_cast<std::size_t>(textMode().Columns));
  for (std::size_t i = 0; i < length; ++i) {
    const CellPosition p{r, static_cast<int>(i) + 1};
    // at(p) runs before the write: it stops on a row outside the screen and supplies the colours
    // to keep.
    writeCell(p, static_cast<std::uint8_t>(text[i]), at(p).Colours);
  }
}

}  // namespace qv::platform
