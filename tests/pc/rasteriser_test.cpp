/*
 * Checks the drawing of a grid of character cells into 32-bit pixels, in two stages. First,
 * expectCellsDrawn works out the colour of each pixel from the grid, the glyphs, the cursor and
 * the palette, and whole frames from rasterise are held to it. Then rasterise itself serves as the
 * reference for single cells and for the frame that a Rasteriser keeps between draws. A fault in
 * rasterise should therefore be sought in the first tests before the later ones are believed.
 */
#include "platform/pc/rasteriser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qv::platform::pc {
namespace {

// Rows follow one another without padding, so pixel (45, 32) is at 32 * ScreenWidth + 45. Nothing
// checks the range here; callers must keep x and y inside the frame.
std::uint32_t pixelAt(std::span<const std::uint32_t> frame, int x, int y) {
  return frame[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
}

// A glyph of its own for every code (no two alike, the ninth column used),
// the full block at 219, blanks at 0 and 32.
const GlyphAtlas& patternAtlas() {
  // Built on the first call and then shared, so the reference stays good for all the tests.
  static const GlyphAtlas atlas = [] {
    GlyphAtlas a;
    for (int code = 1; code < 256; ++code) {
      if (code == ' ') continue;
      for (int y = 0; y < CellHeight; ++y) {
        const auto bits =
            static_cast<std::uint16_t>((code * 37 + y * 101 + (code >> 3) * y) & 0x1FF);
        a.Glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] = bits;
      }
      // Row 0 is written over with the code itself, so any two glyphs made by this loop differ
      // there whatever the mixing above gives. Code 65 becomes 0x141: its own bits and the ninth
      // bit.
      a.Glyphs[static_cast<std::size_t>(code)][0] = static_cast<std::uint16_t>(code | 0x100);
    }
    // Must follow the loop, which gives 219 a pattern like the others.
    a.Glyphs[219].fill(0x1FF);
    return a;
  }();
  return atlas;
}

// Every pixel of every cell is the cell's foreground where its glyph is
// lit and its background elsewhere; `cursor` adds its scan lines.
void expectCellsDrawn(std::span<const std::uint32_t> frame, const CellGrid& cells,
                      const GlyphAtlas& atlas, const CursorView& cursor,
                      const Palette& palette = VgaPalette) {
  // A cursor that is hidden or in its dark phase gives an empty rectangle, which no pixel falls
  // into.
  const PixelRect bar = cursor.shows() ? cursorRect(cursor.At, cursor.Shape) : PixelRect{};
  int wrong = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell cell = cells.at({row, column});
      for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < CellWidth; ++x) {
          const int px = (column - 1) * CellWidth + x;
          const int py = (row - 1) * CellHeight + y;
          const bool underCursor =
              px >= bar.X && px < bar.X + bar.Width && py >= bar.Y && py < bar.Y + bar.Height;
          // The cursor does not invert: it lights its scan lines in the foreground, so a glyph
          // pixel beneath it keeps its colour.
          const std::uint32_t want = underCursor || atlas.lit(cell.Code, x, y)
                                         ? foregroundOf(cell.Colours, palette)
                                         : backgroundOf(cell.Colours, palette);
          // The count goes up only for a wrong pixel, and only the first five are reported. A
          // frame has 720 by 400 pixels, so a general fault would otherwise print up to 288,000
          // failures.
          if (pixelAt(frame, px, py) != want && ++wrong <= 5) {
            ADD_FAILURE() << "row " << row << " column " << column << " pixel " << x << "," << y;
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Writes from column 1 and does not wrap, so the text must fit the row.
void write(CellGrid& cells, int row, const std::string& text, Attribute colours = 0x07) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells.put({row, 1 + static_cast<int>(i)}, Cell{static_cast<std::uint8_t>(text[i]), colours});
  }
}

TEST(PcRasteriser, EveryCodeInEveryColourMatchesItsGlyph) {
  // All 256 codes, each with a different attribute, over the whole screen.
  CellGrid cells;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      // Because 7 has no factor in common with 256, any 256 indices in a row give 256 different
      // attributes. Index 3 is code 3 in 0x15; index 300 is code 44 in 0x34.
      const auto i = static_cast<unsigned>(cells.index({row, column}));
      cells.put({row, column},
                Cell{static_cast<std::uint8_t>(i % 256), static_cast<Attribute>((i * 7) % 256)});
    }
  }
  const CursorView hidden{{1, 1}, CursorShape::Hidden};
  const auto frame = rasterise(cells, patternAtlas(), hidden);
  // Ends the test on a wrong size, since the pixel reads that follow are unchecked.
  ASSERT_EQ(frame.size(), std::size_t{ScreenWidth} * ScreenHeight);
  expectCellsDrawn(frame, cells, patternAtlas(), hidden);
}

// The colours themselves are held to the VGA's DAC (dos_vga_reference);
// here, that a canvas's palette is the same 16 colours, its bytes in
// memory red, green, blue and alpha, and that cells take their colours
// from the palette that the frame is drawn with.
TEST(PcRasteriser, TheCanvasPaletteIsTheVgaPaletteInCanvasBytes) {
  for (std::size_t i = 0; i < VgaPalette.size(); ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t argb = VgaPalette[i];
    const std::uint32_t word = rgbaBytesPalette()[i];
    // Taking the lowest byte first gives the order in memory on a little-endian machine. Yellow,
    // 0xFFFFFF55 as alpha, red, green, blue, must become the bytes FF FF 55 FF, which is the word
    // 0xFF55FFFF.
    const std::array<std::uint8_t, 4> bytes = {
        static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8U),
        static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 24U)};
    const std::array<std::uint8_t, 4> wanted = {
        static_cast<std::uint8_t>(argb >> 16U), static_cast<std::uint8_t>(argb >> 8U),
        static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24U)};
    EXPECT_EQ(bytes, wanted);
  }
  CellGrid cells;
  cells.put({3, 6}, Cell{219, 0x4C});  // the full block, light red on red
  const auto frame = rasterise(cells, patternAtlas(), CursorView{}, rgbaBytesPalette());
  // Row 3, column 6 starts at pixel (45, 32). The next check reads (54, 32), the first pixel of
  // the untouched cell to its right, which must be black.
  EXPECT_EQ(pixelAt(frame, 5 * 9, 2 * 16), rgbaBytesPalette()[0x0C]);
  EXPECT_EQ(pixelAt(frame, 6 * 9, 2 * 16), rgbaBytesPalette()[0]);
}

TEST(PcRasteriser, CursorShapesLightTheirScanLinesInTheCellsForeground) {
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
    CellGrid cells;
    cells.put(at, Cell{' ', 0x1E});  // yellow on blue
    const CursorView cursor{at, c.Shape, c.Lit};
    const auto frame = rasterise(cells, patternAtlas(), cursor);
    for (int y = 0; y < CellHeight; ++y) {
      // With both lines at -1 this is false for every y, so the whole cell is expected in its
      // background.
      const bool lit = y >= c.FirstLine && y <= c.LastLine;
      for (int x = 0; x < CellWidth; ++x) {
        EXPECT_EQ(pixelAt(frame, 79 * 9 + x, 24 * 16 + y), lit ? 0xFFFFFF55U : 0xFF0000AAU)
            << "pixel " << x << "," << y;
      }
    }
    expectCellsDrawn(frame, cells, patternAtlas(), cursor);
    // The same bar for a page that draws the cursor itself.
    const CursorBar bar = cursorBar(cells, cursor);
    // The missing bar needs its own case, as -1 - -1 + 1 would make one line of it. The underline
    // gives 14 - 13 + 1 = 2.
    const int lines = c.FirstLine < 0 ? 0 : c.LastLine - c.FirstLine + 1;
    EXPECT_EQ(bar.Rect.Height, lines);
    EXPECT_EQ(bar.Rect.Width, lines == 0 ? 0 : CellWidth);
    if (lines > 0) {
      EXPECT_EQ(bar.Rect, (PixelRect{79 * 9, 24 * 16 + c.FirstLine, CellWidth, lines}));
      EXPECT_EQ(bar.Colour, 0xFFFFFF55U);
    }
  }
}

TEST(PcRasteriser, DrawCellChangesOnlyItsCell) {
  CellGrid cells;
  auto frame = rasterise(cells, patternAtlas(), CursorView{});
  const auto before = frame;
  cells.put({10, 40}, Cell{'X', 0x4F});
  drawCell(frame, patternAtlas(), VgaPalette, {10, 40}, cells.at({10, 40}));
  EXPECT_EQ(frame, rasterise(cells, patternAtlas(), CursorView{}));
  int changed = 0;
  // The cell was blank on black, so both the glyph and its new background differ from before: 9 *
  // 16 = 144 pixels.
  for (std::size_t i = 0; i < frame.size(); ++i) changed += frame[i] != before[i] ? 1 : 0;
  EXPECT_EQ(changed, CellWidth * CellHeight) << "the whole cell takes the red background";
}

// The kept frame: each draw gives the band of rows it drew, and the frame
// is then the whole screen drawn anew.
class PcRasteriserFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    write(cells, 1, "top");
    write(cells, 25, "bottom");
    // This draw also takes up the changes made above, so each test starts with nothing left to
    // draw.
    EXPECT_EQ(frame.draw(cells, cursor), (RowBand{1, 25})) << "the first frame draws every row";
  }
  RowBand draw() { return frame.draw(cells, cursor); }
  void expectWhole() {
    const auto whole = rasterise(cells, patternAtlas(), cursor);
    // Compares as many pixels as the new frame has, so the kept frame must be at least that long.
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), frame.pixels().begin()))
        << "the kept frame differs from the screen drawn anew";
  }

  CellGrid cells;
  CursorView cursor{{5, 1}, CursorShape::Underline, true};
  Rasteriser frame{patternAtlas()};
};

// The steps build on one another: each starts from the cells and cursor that the one before left,
// so their order matters.
TEST_F(PcRasteriserFrame, DrawsTheChangedBandAndTheCursorsRows) {
  struct Step {
    const char* Name;
    // A plain function pointer, so a step captures nothing and can change only the grid and cursor
    // handed to it.
    void (*Change)(CellGrid&, CursorView&);
    RowBand Drawn;
  };
  const Step steps[] = {
      {"nothing changed", [](CellGrid&, CursorView&) {}, {}},
      {"the same cell again",
       [](CellGrid& c, CursorView&) {
         c.put({1, 1}, Cell{'t', 0x07});
       },
       {}},
      {"one cell",
       [](CellGrid& c, CursorView&) {
         c.put({7, 9}, Cell{'x', 0x07});
       },
       {7, 7}},
      {"a colour alone",
       [](CellGrid& c, CursorView&) {
         c.put({7, 9}, Cell{'x', 0x1F});
       },
       {7, 7}},
      {"two rows apart: the band between",
       [](CellGrid& c, CursorView&) {
         // One band covers both changes, so the untouched rows 4 to 11 are drawn too.
         c.put({3, 1}, Cell{'a', 0x07});
         c.put({12, 80}, Cell{'b', 0x07});
       },
       {3, 12}},
      {"the cursor moves down",
       [](CellGrid&, CursorView& v) {
         // The old row is drawn to wipe the cursor out and the new one to show it, hence 5 to 9.
         v.At = {9, 4};
       },
       {5, 9}},
      {"the cursor along its row",
       [](CellGrid&, CursorView& v) {
         v.At = {9, 5};
       },
       {9, 9}},
      {"the cursor's shape",
       [](CellGrid&, CursorView& v) { v.Shape = CursorShape::HalfBlock; },
       {9, 9}},
      {"its dark phase", [](CellGrid&, CursorView& v) { v.Lit = false; }, {9, 9}},
      {"a dark cursor moves: nothing shows",
       [](CellGrid&, CursorView& v) {
         // Row 9 was wiped when the cursor went dark, so lighting it again in the next step draws
         // row 20 alone.
         v.At = {20, 20};
       },
       {}},
      {"lit again", [](CellGrid&, CursorView& v) { v.Lit = true; }, {20, 20}},
      {"the colour under the cursor",
       [](CellGrid& c, CursorView&) {
         c.put({20, 20}, Cell{' ', 0x4E});
       },
       {20, 20}},
      {"hidden", [](CellGrid&, CursorView& v) { v.Shape = CursorShape::Hidden; }, {20, 20}},
      {"a hidden cursor moves",
       [](CellGrid&, CursorView& v) {
         v.At = {2, 2};
       },
       {}},
      {"shown again", [](CellGrid&, CursorView& v) { v.Shape = CursorShape::Underline; }, {2, 2}},
      {"past the last column: it shows nowhere",
       [](CellGrid&, CursorView& v) {
         // Row 2 is still drawn, to wipe out the cursor that showed there.
         v.At = {2, 81};
       },
       {2, 2}},
      {"below the last row",
       [](CellGrid&, CursorView& v) {
         v.At = {26, 1};
       },
       {}},
      {"a scroll", [](CellGrid& c, CursorView&) { c.scrollUp(1, 25, 0x07); }, {1, 25}},
      {"blank rows already blank", [](CellGrid& c, CursorView&) { c.blankRows(13, 17, 0x07); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Change(cells, cursor);
    // This catches a band that is too wide; expectWhole below catches one too narrow, which would
    // leave old pixels standing.
    EXPECT_EQ(draw(), step.Drawn);
    EXPECT_TRUE(cells.changedRows().empty()) << "a draw leaves no change behind";
    expectWhole();
  }
}

TEST_F(PcRasteriserFrame, DrawAllRedrawsEveryRow) {
  cells.markAllChanged();
  EXPECT_EQ(draw(), (RowBand{1, 25}));
  expectWhole();
  // A second draw finds nothing, so the mark lasts for one draw only.
  EXPECT_TRUE(draw().empty());
}

}  // namespace
}  // namespace qv::platform::pc
