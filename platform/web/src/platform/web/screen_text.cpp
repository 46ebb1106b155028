/*
 * Turns screen rows into text and keeps the set of rows printed since the last key wait. Scrolling
 * and blanking adjust that set and the remembered entry row together, so both keep naming the same
 * lines until takeAtKeyWait hands the set out and starts anew.
 */
#include "platform/web/screen_text.h"

#include <cstddef>

#include "platform/cp437.h"

namespace qv::platform::web {
namespace {

// The bits of rows top to bottom.
constexpr RowSet band(int topRow, int bottomRow) {
  RowSet rows = 0;
  for (int row = topRow; row <= bottomRow; ++row) rows |= rowBit(row);
  return rows;
}

}  // namespace

std::u16string_view rowText(const pc::CellGrid& cells, int row, RowText& room) {
  std::size_t length = 0;
  const int columns = cells.mode().Columns;
  for (int column = 1; column <= columns && column <= pc::ScreenColumns; ++column) {
    const char32_t glyph = cp437::codePoint(cells.at({row, column}).Code);
    room[static_cast<std::size_t>(column - 1)] = static_cast<char16_t>(glyph);
    // Inner blanks stay; a row of spaces gives an empty view.
    if (glyph != U' ') length = static_cast<std::size_t>(column);
  }
  return {room.data(), length};
}

void PrintedRows::scrolledUp(int topRow, int bottomRow) {
  const RowSet moving = band(topRow + 1, bottomRow);
  // Scrolling rows 1 to 4 with rows 2 and 4 new (0b1010) leaves rows 1 and 3 (0b0101).
  New = (New & ~band(topRow, bottomRow)) | ((New & moving) >> 1U);
  if (EntryRow == topRow) {
    EntryRow = 0;
  } else if (EntryRow > topRow && EntryRow <= bottomRow) {
    --EntryRow;
  }
}

void PrintedRows::blanked(int topRow, int bottomRow) {
  New &= ~band(topRow, bottomRow);
  if (EntryRow >= topRow && EntryRow <= bottomRow) EntryRow = 0;
}

RowSet PrintedRows::takeAtKeyWait(int cursorRow) {
  RowSet told = New;
  if (cursorRow != 0 && cursorRow == EntryRow) told &= ~rowBit(cursorRow);
  New = 0;
  EntryRow = cursorRow;
  return told;
}

}  // namespace qv::platform::web
