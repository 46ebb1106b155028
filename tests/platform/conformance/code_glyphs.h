// A glyph atlas made for reading frames back: each code's glyph spells the
// code in the pixels of its top scan line, so that a cell of a frame tells
// its code, its colours and the cursor drawn over it, whatever they are.
//
//   scan line 0: the leftmost pixel lit, then the code's 8 bits, highest first
//   scan lines 1 to 15: dark (the cursor's lines lie in 8 to 15)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pc/glyph_atlas.h"
#include "platform/pc/vga_palette.h"

namespace qv::platform::testing {

const pc::GlyphAtlas& codeGlyphs();

// One cell of a 720x400 frame drawn with codeGlyphs in `palette`.
struct FrameCell {
  std::uint8_t Code = 0;
  Attribute Colours = 0;
  // The cursor's shape where the frame shows it over this cell, else Hidden.
  CursorShape Cursor = CursorShape::Hidden;
};

// Reads the cell at `at`; a pixel that fits no glyph, colour or cursor is
// noted in `faults`.
FrameCell readFrameCell(std::span<const std::uint32_t> frame, const pc::Palette& palette,
                        CellPosition at, std::vector<std::string>& faults);

}  // namespace qv::platform::testing
