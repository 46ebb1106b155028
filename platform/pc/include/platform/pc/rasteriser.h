// The text screen as pixels: cells through the glyph atlas in the VGA
// palette, and the cursor on top, into a 720x400 frame of 32-bit pixels
// row after row. The palette gives the pixels' format: VgaPalette for
// 0xAARRGGBB words, rgbaBytesPalette() for a canvas's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/cell_grid.h"
#include "platform/pc/cursor.h"
#include "platform/pc/glyph_atlas.h"
#include "platform/pc/screen_geometry.h"
#include "platform/pc/vga_palette.h"

namespace qv::platform::pc {

// Draws one cell into `frame` (ScreenWidth * ScreenHeight pixels).
void drawCell(std::span<std::uint32_t> frame, const GlyphAtlas& atlas, const Palette& palette,
              CellPosition at, Cell cell);
// The pixels that the cursor lights, in the foreground colour of its cell:
// no width when it does not show or lies outside the grid.
struct CursorBar {
  PixelRect Rect;
  std::uint32_t Colour = 0;
};
CursorBar cursorBar(const CellGrid& cells, const CursorView& cursor,
                    const Palette& palette = VgaPalette);

// The whole screen: every cell, then the cursor when it shows.
std::vector<std::uint32_t> rasterise(const CellGrid& cells, const GlyphAtlas& atlas,
                                     const CursorView& cursor, const Palette& palette = VgaPalette);

// A frame kept up to date from an 80x25 grid: each draw redraws only the
// rows that changed since the last one, and those that the cursor leaves
// or enters.
class Rasteriser {
 public:
  explicit Rasteriser(const GlyphAtlas& atlas, const Palette& palette = VgaPalette);

  // Draws the grid's changed rows, and the rows of the cursor as drawn
  // last and as it is now when it changed (a cursor outside the grid shows
  // nowhere); then clears the grid's changes. Gives the band of rows drawn
  // (empty: the frame is as it was).
  RowBand draw(CellGrid& cells, const CursorView& cursor);

  std::span<const std::uint32_t> pixels() const { return Pixels; }

 private:
  const GlyphAtlas& Atlas;
  Palette Colours;
  std::vector<std::uint32_t> Pixels;
  // The cursor as the frame shows it.
  CursorView Drawn;
};

}  // namespace qv::platform::pc
