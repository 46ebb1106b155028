/*
 * Turns the grid of character cells into a frame of 32-bit pixels. Each cell is painted whole from
 * its glyph's bits and its two colours, and the cursor is then filled in over the finished cells.
 * Positions count from 1 and pixels from 0, and the drawing functions do not check bounds, so
 * callers must pass positions on the screen and a full-sized frame.
 */
#include "platform/window/rasteriser.h"

#include "platform/window/vga_palette.h"

namespace qv::platform::window {
namespace {

std::size_t pixelIndex(int x, int y) {
  // Widened before the multiplication, so the product is formed in size_t.
  return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
}

}  // namespace

PixelRect cursorRect(CellPosition at, CursorShape shape) {
  const int x = (at.Column - 1) * CellWidth;
  const int y = (at.Row - 1) * CellHeight;
  switch (shape) {
    case CursorShape::Underline:
      return {x, y + 13, CellWidth, 2};
    case CursorShape::HalfBlock:
      return {x, y + 8, CellWidth, 8};
    case CursorShape::Hidden:
      break;
  }
  return {x, y, 0, 0};
}

void drawCell(std::span<std::uint32_t> frame, const GlyphAtlas& atlas, CellPosition at, Cell cell) {
  const std::uint32_t fore = foregroundOf(cell.Colours);
  const std::uint32_t back = backgroundOf(cell.Colours);
  const int left = (at.Column - 1) * CellWidth;
  const int top = (at.Row - 1) * CellHeight;
  for (int y = 0; y < CellHeight; ++y) {
    // Row 2, column 3 starts at x 18, y 16, which is index 16 * 720 + 18 = 11538.
    std::uint32_t* row = frame.data() + pixelIndex(left, top + y);
    const unsigned bits = atlas.Glyphs[cell.Code][static_cast<std::size_t>(y)];
    for (int x = 0; x < CellWidth; ++x) {
      // The leftmost pixel is the highest of the nine bits: x 0 tests bit 8 and x 8 tests bit 0.
      // Background pixels are written too, so redrawing a cell wipes out a cursor drawn there.
      row[x] = ((bits >> (CellWidth - 1 - x)) & 1U) != 0 ? fore : back;
    }
  }
}

void drawCursor(std::span<std::uint32_t> frame, const ScreenCells& cells,
                const CursorView& cursor) {
  // Leaves before the position is used as an index, so a cursor that does not show may stand
  // anywhere.
  if (!cursor.shows()) return;
  const PixelRect rect = cursorRect(cursor.At, cursor.Shape);
  const std::uint32_t colour = foregroundOf(cells[cellIndex(cursor.At)].Colours);
  for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
    for (int x = rect.X; x < rect.X + rect.Width; ++x) frame[pixelIndex(x, y)] = colour;
  }
}

std::vector<std::uint32_t> rasterise(const ScreenCells& cells, const GlyphAtlas& atlas,
                                     const CursorView& cursor) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      drawCell(frame, atlas, {row, column}, cells[cellIndex({row, column})]);
    }
  }
  // Last, since any cell drawn later would paint over the bar.
  drawCursor(frame, cells, cursor);
  return frame;
}

}  // namespace qv::platform::window
