/*
 * Makes a drawn frame readable again, so that a test can tell from pixels alone which cell was
 * drawn. codeGlyphs writes each character code as bits in the top scan line of its glyph and
 * leaves the rest dark; readFrameCell turns those pixels back into code, colours and cursor. The
 * two share one bit layout and must change together, and the frame must be drawn with these glyphs
 * and the palette given.
 */
#include "tests/platform/conformance/code_glyphs.h"

#include <algorithm>

#include "platform/pc/cursor.h"
#include "platform/pc/screen_geometry.h"

namespace qv::platform::testing {
namespace {

constexpr int MarkBit = pc::CellWidth - 1;  // the leftmost pixel

bool underCursor(CursorShape shape, int line) {
  // The cell {1, 1} starts at pixel row 0, so bar.Y is a scan line within the cell.
  const pc::PixelRect bar = pc::cursorRect({1, 1}, shape);
  return line >= bar.Y && line < bar.Y + bar.Height;
}

}  // namespace

const pc::GlyphAtlas& codeGlyphs() {
  static const pc::GlyphAtlas atlas = [] {
    pc::GlyphAtlas glyphs;
    for (int code = 0; code < 256; ++code) {
      glyphs.Glyphs[static_cast<std::size_t>(code)][0] =
          static_cast<std::uint16_t>((1U << MarkBit) | static_cast<unsigned>(code));
    }
    return glyphs;
  }();
  return atlas;
}

FrameCell readFrameCell(std::span<const std::uint32_t> frame, const pc::Palette& palette,
                        CellPosition at, std::vector<std::string>& faults) {
  const int left = (at.Column - 1) * pc::CellWidth;
  const int top = (at.Row - 1) * pc::CellHeight;
  const auto pixel = [&](int x, int line) {
    return frame[static_cast<std::size_t>(top + line) * pc::ScreenWidth +
                 static_cast<std::size_t>(left + x)];
  };
  const auto colourIndex = [&](std::uint32_t colour) {
    const auto found = std::find(palette.begin(), palette.end(), colour);
    return found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
  };
  const std::string where =
      "row " + std::to_string(at.Row) + ", column " + std::to_string(at.Column);
  const std::uint32_t foreground = pixel(0, 0);
  const std::uint32_t background = pixel(0, 1);
  const int fg = colourIndex(foreground);
  const int bg = colourIndex(background);
  if (fg < 0 || bg < 0 || fg == bg) {
    faults.push_back(where + ": no foreground and background of the palette");
    return {};
  }
  FrameCell cell;
  cell.Colours = static_cast<Attribute>(bg << 4 | fg);
  for (int x = 1; x < pc::CellWidth; ++x) {
    // Code 65 lights x = 2 for bit 6 and x = 8 for bit 0.
    if (pixel(x, 0) == foreground) cell.Code |= static_cast<std::uint8_t>(1U << (MarkBit - x));
  }
  if (pixel(0, 8) == foreground) {
    cell.Cursor = CursorShape::HalfBlock;
  } else if (pixel(0, 13) == foreground) {
    cell.Cursor = CursorShape::Underline;
  }
  // Every other pixel: dark but where the cursor lights it.
  for (int line = 0; line < pc::CellHeight; ++line) {
    for (int x = 0; x < pc::CellWidth; ++x) {
      const std::uint32_t wanted = line == 0 ? pixel(x, 0) == foreground ? foreground : background
                                   : underCursor(cell.Cursor, line) ? foreground
                                                                    : background;
      if (pixel(x, line) != wanted) {
        faults.push_back(where + ": a stray pixel at scan line " + std::to_string(line));
        return cell;
      }
    }
  }
  return cell;
}

}  // namespace qv::platform::testing
