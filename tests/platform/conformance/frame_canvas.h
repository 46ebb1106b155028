// A screen of 720x400 pixels that takes over the lines a display sends it,
// as the window's texture or the page's canvas does, and reads its cells
// back through codeGlyphs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pc/vga_palette.h"
#include "tests/platform/conformance/code_glyphs.h"
#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {

class FrameCanvas {
 public:
  // Black before the first frame, in `palette`'s pixel format.
  explicit FrameCanvas(const pc::Palette& palette);

  // Takes over `lineCount` pixel lines from `firstLine` (from 0) of `frame`.
  void copyLines(std::span<const std::uint32_t> frame, int firstLine, int lineCount);

  FrameCell cell(CellPosition at) const;
  // The one cell the frame shows a cursor over; hidden when there is none.
  ShownCursor cursor() const;
  // Every cell that fits no glyph, and a cursor shown on more than one cell.
  std::vector<std::string> faults() const;

 private:
  pc::Palette Colours;
  std::vector<std::uint32_t> Pixels;
};

}  // namespace qv::platform::testing
