// The screen of VGACELLS.COM, the VGA reference's cells, which the host's
// tools draw too (tests/window/vga_cells_main.cpp): every character code in
// light grey on black, the 16 foreground colours on each of the 8
// background colours, and a cursor of each shape over a cell of its own,
// one after the other (a key steps from one to the next).
//
//   rows 2 to 5     codes 0 to 255, 64 a row from column 9
//   rows 7 to 14    background 0 to 7, a row each: for each foreground from
//                   column 9, three cells: the full block, the medium shade
//                   and the foreground's hexadecimal digit
//   row 20          the cursor's cells: the underline over a yellow g on
//                   blue at column 5, the half block over a light cyan W on
//                   red at column 15
//   row 25          a white full block at column 80, written last: the
//                   screen is complete once it shows
#pragma once

#include <cstdint>

namespace qv::vga_cells {

inline constexpr int Columns = 80;
inline constexpr int Rows = 25;

struct Cell {
  std::uint8_t Code = ' ';
  std::uint8_t Attribute = 0x07;  // light grey on black
};

inline constexpr int CodesTop = 2;
inline constexpr int CodesLeft = 9;
inline constexpr int CodesPerRow = 64;
inline constexpr int ColoursTop = 7;
inline constexpr int ColoursLeft = 9;
inline constexpr int MarkRow = 25;
inline constexpr int MarkColumn = 80;

enum class Shape : std::uint8_t { Underline, HalfBlock };

// A cursor as the program shows it, from 1; `FirstLine` to `LastLine` the
// scan lines that the BIOS is given for it (the underline is the text
// mode's own cursor, which setting the mode gives).
struct CursorStep {
  int Row;
  int Column;
  Shape Kind;
  std::uint8_t FirstLine;
  std::uint8_t LastLine;
};
inline constexpr int Steps = 2;
inline constexpr CursorStep CursorSteps[Steps] = {
    {20, 5, Shape::Underline, 13, 14},
    {20, 15, Shape::HalfBlock, 8, 15},
};

// The cell at `row`, `column` (from 1).
constexpr Cell cellAt(int row, int column) {
  if (row >= CodesTop && row < CodesTop + 256 / CodesPerRow && column >= CodesLeft &&
      column < CodesLeft + CodesPerRow) {
    return {static_cast<std::uint8_t>((row - CodesTop) * CodesPerRow + (column - CodesLeft)), 0x07};
  }
  if (row >= ColoursTop && row < ColoursTop + 8 && column >= ColoursLeft &&
      column < ColoursLeft + 3 * 16) {
    const int foreground = (column - ColoursLeft) / 3;
    const int background = row - ColoursTop;
    constexpr std::uint8_t digits[] = "0123456789ABCDEF";
    const std::uint8_t codes[3] = {0xDB, 0xB1, digits[foreground]};
    return {codes[(column - ColoursLeft) % 3],
            static_cast<std::uint8_t>(background << 4 | foreground)};
  }
  if (row == CursorSteps[0].Row && column == CursorSteps[0].Column) return {'g', 0x1E};
  if (row == CursorSteps[1].Row && column == CursorSteps[1].Column) return {'W', 0x4B};
  if (row == MarkRow && column == MarkColumn) return {0xDB, 0x0F};
  return {};
}

}  // namespace qv::vga_cells
