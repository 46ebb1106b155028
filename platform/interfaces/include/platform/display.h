// The text display: a grid of character cells with colours and a cursor.
#pragma once

#include <cstdint>

namespace qv::platform {

// The display's text mode, read once when the program starts.
struct TextMode {
  int Columns = 80;
  int Rows = 25;
};

// The columns of the PC's text mode on a screen `columns` wide: 80 where
// they fit, else 40.
constexpr int textColumnsFor(int columns) {
  return columns >= 80 ? 80 : 40;
}

// Colours of a cell as a PC attribute byte: background in the high nibble,
// foreground in the low one.
using Attribute = std::uint8_t;
inline constexpr Attribute LightGreyOnBlack = 0x07;

// The values are fixed, so that a shape can go to code outside C++ (the
// page's JavaScript, say) as its number.
enum class CursorShape { Underline = 0, HalfBlock = 1, Hidden = 2 };

struct CellPosition {
  int Row = 1;     // counted from 1 at the top
  int Column = 1;  // counted from 1 at the left
};

class Display {
 public:
  virtual ~Display() = default;

  virtual TextMode textMode() const = 0;
  // Whether the display shows its cells. One that cannot (a terminal that
  // cannot place its cursor) takes the console's output as a stream of
  // text and line breaks on standard output instead, as a redirected
  // output does; it still rings the bell.
  virtual bool addressesCells() const { return true; }

  // Rows and columns are counted from 1 and lie within the text mode.
  virtual void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) = 0;
  // Each row from top+1 to bottom moves up one; the bottom row is blanked.
  virtual void scrollUp(int topRow, int bottomRow, Attribute attribute) = 0;
  // Blanks every cell of rows top to bottom.
  virtual void blankRows(int topRow, int bottomRow, Attribute attribute) = 0;

  virtual void placeCursor(CellPosition at) = 0;
  virtual CellPosition cursor() const = 0;
  virtual void setCursorShape(CursorShape shape) = 0;
  // Gives the cursor back the shape that was in effect at start, visible.
  virtual void restoreCursorShape() = 0;

  // Puts everything written so far on the screen. The console calls it
  // once at the end of each operation and before it waits for a key.
  virtual void flush() = 0;
};

}  // namespace qv::platform
