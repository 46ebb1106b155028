/*
 * Paints cells and the cursor's bar into a 720x400 frame, either whole with rasterise() or step by
 * step with Rasteriser. Rasteriser::draw() joins the grid's changed rows with the rows that the
 * cursor left and entered, repaints those from the cells, and lays the bar on top. Between draws
 * it relies on the grid's change marks and on the cursor it drew last.
 */
#include "platform/pc/rasteriser.h"

namespace qv::platform::pc {
namespace {

// The cell at row 2, column 3 starts at x 18, y 16, which is index 16 * 720 + 18 = 11538.
std::size_t pixelIndex(int x, int y) {
  return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
}

// The row a cursor lights, or none when it does not show.
RowBand cursorRow(const CursorView& cursor) {
  if (!cursor.shows()) return {};
  return {cursor.At.Row, cursor.At.Row};
}

// A cursor outside the grid shows nowhere.
CursorView within(const CellGrid& cells, CursorView cursor) {
  // Hiding it here makes moves outside the grid look alike to sameLook(), so they repaint nothing.
  if (!cells.contains(cursor.At)) cursor.Shape = CursorShape::Hidden;
  return cursor;
}

// Two hidden cursors look the same wherever they stand.
bool sameLook(const CursorView& a, const CursorView& b) {
  if (a.shows() != b.shows()) return false;
  return !a.shows() || (a.Shape == b.Shape && a.At.Row == b.At.Row && a.At.Column == b.At.Column);
}

}  // namespace

// Writes every pixel of the cell, background included, which is also what wipes an old cursor bar.
// The position is not checked and must lie on the 80x25 screen.
void drawCell(std::span<std::uint32_t> frame, const GlyphAtlas& atlas, const Palette& palette,
              CellPosition at, Cell cell) {
  const std::uint32_t fore = foregroundOf(cell.Colours, palette);
  const std::uint32_t back = backgroundOf(cell.Colours, palette);
  const int left = (at.Column - 1) * CellWidth;
  const int top = (at.Row - 1) * CellHeight;
  for (int y = 0; y < CellHeight; ++y) {
    std::uint32_t* row = frame.data() + pixelIndex(left, top + y);
    const unsigned bits = atlas.Glyphs[cell.Code][static_cast<std::size_t>(y)];
    for (int x = 0; x < CellWidth; ++x) {
      // Bit 8 is the leftmost pixel and bit 0 the ninth.
      row[x] = ((bits >> (CellWidth - 1 - x)) & 1U) != 0 ? fore : back;
    }
  }
}

CursorBar cursorBar(const CellGrid& cells, const CursorView& cursor, const Palette& palette) {
  // The empty bar has no width or height, so drawCursor() then fills nothing.
  if (!cursor.shows() || !cells.contains(cursor.At)) return {};
  return {cursorRect(cursor.At, cursor.Shape), foregroundOf(cells.at(cursor.At).Colours, palette)};
}

namespace {

// Draws rows `rows` of an 80x25 grid.
void drawRows(std::span<std::uint32_t> frame, const GlyphAtlas& atlas, const Palette& palette,
              const CellGrid& cells, RowBand rows) {
  for (int row = rows.Top; row <= rows.Bottom; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      drawCell(frame, atlas, palette, {row, column}, cells.at({row, column}));
    }
  }
}

// Fills the cursor's bar.
void drawCursor(std::span<std::uint32_t> frame, const Palette& palette, const CellGrid& cells,
                const CursorView& cursor) {
  const CursorBar bar = cursorBar(cells, cursor, palette);
  for (int y = bar.Rect.Y; y < bar.Rect.Y + bar.Rect.Height; ++y) {
    for (int x = bar.Rect.X; x < bar.Rect.X + bar.Rect.Width; ++x) {
      frame[pixelIndex(x, y)] = bar.Colour;
    }
  }
}

}  // namespace

std::vector<std::uint32_t> rasterise(const CellGrid& cells, const GlyphAtlas& atlas,
                                     const CursorView& cursor, const Palette& palette) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
  // Draws all rows whatever their marks, and leaves the marks alone.
  drawRows(frame, atlas, palette, cells, {1, ScreenRows});
  drawCursor(frame, palette, cells, cursor);
  return frame;
}

// The atlas is kept by reference and must outlive the rasteriser; the palette is copied.
Rasteriser::Rasteriser(const GlyphAtlas& atlas, const Palette& palette)
    : Atlas(atlas),
      Colours(palette),
      Pixels(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, palette[0]) {}

RowBand Rasteriser::draw(CellGrid& cells, const CursorView& wanted) {
  const CursorView cursor = within(cells, wanted);
  // The cursor's rows are drawn again when the cursor changed.
  const RowBand left = sameLook(cursor, Drawn) ? RowBand{} : cursorRow(Drawn);
  // A cursor going from row 3 to row 7 over unchanged cells gives the band 3 to 7, of which only
  // rows 3 and 7 are drawn again.
  const RowBand entered = sameLook(cursor, Drawn) ? RowBand{} : cursorRow(cursor);
  const RowBand rows = cells.changedRows().joined(left).joined(entered);
  for (int row = rows.Top; row <= rows.Bottom; ++row) {
    // Rows of the band that did not change keep their pixels.
    if (cells.rowChanged(row) || left.contains(row) || entered.contains(row)) {
      drawRows(Pixels, Atlas, Colours, cells, {row, row});
    }
  }
  // Drawn again when its row was, whose cells may have new colours.
  if (rows.contains(cursor.At.Row)) drawCursor(Pixels, Colours, cells, cursor);
  // The marks belong to the grid, so a second rasteriser on the same grid would miss the changes
  // cleared here.
  cells.clearChanges();
  Drawn = cursor;
  return rows;
}

}  // namespace qv::platform::pc
