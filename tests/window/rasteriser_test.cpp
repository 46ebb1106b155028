/*
 * Draws text screens into a frame of pixels and checks them against the cells, the glyphs and the
 * cursor, then checks the glyphs of the loaded font. One helper works out the expected colour of
 * every pixel by itself, while other tests state colours as fixed numbers, so an error in the
 * palette functions that the helper shares with the rasteriser can still show. The loaded font is
 * read once and shared between tests.
 */
#include "platform/window/rasteriser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/window/font_atlas.h"
#include "platform/window/vga_palette.h"

namespace qv::platform::window {
namespace {

// The frame is stored row by row, so pixel (36, 32) is at 32 * 720 + 36 = 23076. Nothing checks
// the range: x and y count from 0 and must lie inside the screen.
std::uint32_t pixelAt(const std::vector<std::uint32_t>& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
}

// The PC's font, as the program loads it.
const GlyphAtlas& vgaFont() {
  // Loaded at the first call and kept. If loading fails, only the test that called first reports
  // the reason; later ones go on with the empty atlas.
  static const GlyphAtlas atlas = [] {
    std::string error;
    const auto loaded = loadGlyphAtlas(fontPath(), error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded.value_or(GlyphAtlas{});
  }();
  return atlas;
}

ScreenCells blankScreen() {
  ScreenCells cells{};
  cells.fill(Cell{' ', LightGreyOnBlack});
  return cells;
}

// Every pixel of every cell is the cell's foreground where its glyph is
// lit and its background elsewhere; `cursor` adds its scan lines.
void expectCellsDrawn(const std::vector<std::uint32_t>& frame, const ScreenCells& cells,
                      const GlyphAtlas& atlas, const CursorView& cursor) {
  // The empty rectangle has width 0, so no pixel passes the test for being under the cursor and a
  // hidden cursor needs no branch of its own.
  const PixelRect bar = cursor.shows() ? cursorRect(cursor.At, cursor.Shape) : PixelRect{};
  int wrong = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell cell = cells[cellIndex({row, column})];
      for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < CellWidth; ++x) {
          // Cells count from 1 and pixels from 0: row 25, column 80 starts at x = 711, y = 384.
          const int px = (column - 1) * CellWidth + x;
          const int py = (row - 1) * CellHeight + y;
          const bool underCursor =
              px >= bar.X && px < bar.X + bar.Width && py >= bar.Y && py < bar.Y + bar.Height;
          const std::uint32_t want = underCursor || atlas.lit(cell.Code, x, y)
                                         ? foregroundOf(cell.Colours)
                                         : backgroundOf(cell.Colours);
          // The count goes up only on a mismatch and covers them all, but messages stop after
          // five; a broken frame could otherwise print 288000 of them.
          if (pixelAt(frame, px, py) != want && ++wrong <= 5) {
            ADD_FAILURE() << "row " << row << " column " << column << " pixel " << x << "," << y;
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(WindowRasteriser, EveryCodeInEveryColourMatchesItsGlyph) {
  // All 256 codes, each with a different attribute, over the whole screen.
  ScreenCells cells = blankScreen();
  // As 7 and 256 share no factor, i * 7 runs through all 256 attributes before it repeats. Cell 37
  // gets code 37 and attribute 259 % 256 = 3.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = Cell{static_cast<std::uint8_t>(i % 256), static_cast<Attribute>((i * 7) % 256)};
  }
  const auto frame = rasterise(cells, vgaFont(), CursorView{{1, 1}, CursorShape::Hidden});
  // Stops the test here, since pixelAt would read past the end of a shorter frame.
  ASSERT_EQ(frame.size(), std::size_t{ScreenWidth} * ScreenHeight);
  expectCellsDrawn(frame, cells, vgaFont(), CursorView{{1, 1}, CursorShape::Hidden});
}

TEST(WindowRasteriser, LightGreyOnBlackIsAAAAAAOnBlack) {
  ScreenCells cells = blankScreen();
  cells[cellIndex({3, 5})] = Cell{219, LightGreyOnBlack};  // the full block
  const auto frame = rasterise(cells, vgaFont(), CursorView{{1, 1}, CursorShape::Hidden});
  // Column 5 covers x 36 to 44 and row 3 covers y 32 to 47. The first two checks take opposite
  // corners of the block, the last two the pixels just left and right of it.
  EXPECT_EQ(pixelAt(frame, 4 * 9, 2 * 16), 0xFFAAAAAAU);
  EXPECT_EQ(pixelAt(frame, 4 * 9 + 8, 2 * 16 + 15), 0xFFAAAAAAU);
  EXPECT_EQ(pixelAt(frame, 4 * 9 - 1, 2 * 16), 0xFF000000U);
  EXPECT_EQ(pixelAt(frame, 4 * 9 + 9, 2 * 16), 0xFF000000U);
}

TEST(WindowRasteriser, CursorShapesLightTheirScanLinesInTheCellsForeground) {
  struct Case {
    const char* Name;
    CursorShape Shape;
    bool Lit;
    int FirstLine, LastLine;  // -1: none
  };
  const Case cases[] = {
      {"underline", CursorShape::Underline, true, 13, 14},
      {"half block", CursorShape::HalfBlock, true, 8, 15},
      {"underline in its dark phase", CursorShape::Underline, false, -1, -1},
      {"hidden", CursorShape::Hidden, true, -1, -1},
  };
  const CellPosition at{25, 80};  // the last cell: the cursor stays inside the frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScreenCells cells = blankScreen();
    cells[cellIndex(at)] = Cell{' ', 0x1E};  // yellow on blue
    const CursorView cursor{at, c.Shape, c.Lit};
    const auto frame = rasterise(cells, vgaFont(), cursor);
    for (int y = 0; y < CellHeight; ++y) {
      // With both lines at -1 this is false for every y, so the cases without a visible cursor
      // expect plain background.
      const bool lit = y >= c.FirstLine && y <= c.LastLine;
      for (int x = 0; x < CellWidth; ++x) {
        EXPECT_EQ(pixelAt(frame, 79 * 9 + x, 24 * 16 + y), lit ? 0xFFFFFF55U : 0xFF0000AAU)
            << "pixel " << x << "," << y;
      }
    }
    expectCellsDrawn(frame, cells, vgaFont(), cursor);
  }
}

TEST(WindowRasteriser, DrawCellChangesOnlyItsCell) {
  GlyphAtlas atlas;
  for (int y = 0; y < CellHeight; ++y) atlas.light('X', y % CellWidth, y);  // a diagonal
  ScreenCells cells = blankScreen();
  auto frame = rasterise(cells, atlas, CursorView{});
  const auto before = frame;
  cells[cellIndex({10, 40})] = Cell{'X', 0x4F};
  drawCell(frame, atlas, {10, 40}, cells[cellIndex({10, 40})]);
  // Drawing one cell must leave the same frame as drawing the whole screen anew.
  EXPECT_EQ(frame, rasterise(cells, atlas, CursorView{}));
  int changed = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) changed += frame[i] != before[i] ? 1 : 0;
  // The old cell was all black, and neither colour of 0x4F is black, so all 9 * 16 = 144 pixels
  // differ.
  EXPECT_EQ(changed, CellWidth * CellHeight) << "the whole cell takes the red background";
}

TEST(WindowGlyphAtlas, TheVgaFontAsLoaded) {
  const GlyphAtlas& atlas = vgaFont();
  const auto litCount = [&](std::uint8_t code) {
    int n = 0;
    for (int y = 0; y < CellHeight; ++y)
      for (int x = 0; x < CellWidth; ++x) n += atlas.lit(code, x, y) ? 1 : 0;
    return n;
  };
  // The blanks, and every other code with a glyph of its own.
  for (int code = 0; code < 256; ++code) {
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    const auto c = static_cast<std::uint8_t>(code);
    SCOPED_TRACE(code);
    if (code == 0 || code == ' ' || code == 255) {
      EXPECT_EQ(litCount(c), 0);
    } else {
      EXPECT_GT(litCount(c), 0);
    }
  }
  EXPECT_EQ(litCount(219), CellWidth * CellHeight) << "the full block fills its cell";
  // The box-drawing line reaches the ninth column, as on the VGA.
  EXPECT_TRUE(atlas.lit(196, 8, 8) || atlas.lit(196, 8, 7));
  // A, scan line by scan line.
  const GlyphAtlas::Glyph a = {0x000, 0x000, 0x020, 0x070, 0x0D8, 0x18C, 0x18C, 0x1FC,
                               0x18C, 0x18C, 0x18C, 0x18C, 0x000, 0x000, 0x000, 0x000};
  EXPECT_EQ(atlas.Glyphs['A'], a);
}

TEST(WindowGlyphAtlas, AMissingFontSaysSo) {
  std::string error;
  EXPECT_FALSE(loadGlyphAtlas("/nonexistent/font.ttf", error).has_value());
  // The message has to name the path, so that the user can see which file was looked for.
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv::platform::window
