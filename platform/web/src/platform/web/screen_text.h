// The screen as text for the page's assistive technology: a row's cells
// through code page 437, and which rows the program printed on since the
// last wait for a key, which the page tells a screen reader at that wait.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/cell_grid.h"
#include "platform/pc/screen_geometry.h"

namespace qv::platform::web {

// Room for one row's text: each cell one UTF-16 unit (every glyph of code
// page 437 lies in the Basic Multilingual Plane).
using RowText = std::array<char16_t, pc::ScreenColumns>;

// Row `row` of `cells` as text, without its trailing blanks; it lies in
// `room`.
std::u16string_view rowText(const pc::CellGrid& cells, int row, RowText& room);

// Rows, as bits (bit 0 for row 1).
using RowSet = std::uint32_t;
constexpr RowSet rowBit(int row) {
  return RowSet{1} << static_cast<unsigned>(row - 1);
}

// The rows printed on since the last wait for a key, moved along as the
// screen scrolls. What the player types is no news: while the cursor
// stays on the row it stood on at the last wait (the entry being edited),
// that row is not told again; the page shows it as the entry line.
class PrintedRows {
 public:
  // A cell of `row` now shows something else.
  void written(int row) { New |= rowBit(row); }
  // Each row from top+1 to bottom moves up one; the bottom row is blanked.
  void scrolledUp(int topRow, int bottomRow);
  // Rows top to bottom are blank.
  void blanked(int topRow, int bottomRow);
  // At a wait for a key, with the cursor on `cursorRow` (0: it does not
  // show): the rows to tell, then none is new.
  RowSet takeAtKeyWait(int cursorRow);

 private:
  RowSet New = 0;
  // The cursor's row at the last wait, where it has moved since (0: none).
  int EntryRow = 0;
};

}  // namespace qv::platform::web
