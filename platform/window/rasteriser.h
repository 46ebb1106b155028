// The text screen as pixels: cells through the glyph atlas and the VGA
// palette, and the cursor on top. Pure functions on a 720x400 frame of
// 0xAARRGGBB pixels, row after row.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/window/glyph_atlas.h"
#include "platform/window/screen_geometry.h"

namespace qv::platform::window {

struct Cell {
  std::uint8_t Code = ' ';
  Attribute Colours = LightGreyOnBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Row-major, row 1 column 1 first.
using ScreenCells = std::array<Cell, ScreenColumns * ScreenRows>;

inline std::size_t cellIndex(CellPosition at) {
  return static_cast<std::size_t>((at.Row - 1) * ScreenColumns + (at.Column - 1));
}

// The cursor as the screen shows it at one moment.
struct CursorView {
  CellPosition At;
  CursorShape Shape = CursorShape::Hidden;
  bool Lit = true;  // the blink's phase: false while it is off
  bool shows() const { return Shape != CursorShape::Hidden && Lit; }
};

// A rectangle of screen pixels.
struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The scan lines that a cursor shape lights in its cell: 13 to 14 for the
// underline, 8 to 15 for the half block; nothing for a hidden cursor.
PixelRect cursorRect(CellPosition at, CursorShape shape);

// Draws one cell into `frame` (ScreenWidth * ScreenHeight pixels).
void drawCell(std::span<std::uint32_t> frame, const GlyphAtlas& atlas, CellPosition at, Cell cell);

// Fills the cursor's scan lines with the foreground colour of its cell.
void drawCursor(std::span<std::uint32_t> frame, const ScreenCells& cells, const CursorView& cursor);

// The whole screen: every cell, then the cursor when it shows.
std::vector<std::uint32_t> rasterise(const ScreenCells& cells, const GlyphAtlas& atlas,
                                     const CursorView& cursor);

}  // namespace qv::platform::window
