// The 256 glyphs of the PC's 9x16 text font as bitmaps: one row of a glyph
// is a 9-bit mask whose bit 8 is the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pc/screen_geometry.h"

namespace qv::platform::pc {

struct GlyphAtlas {
  using Glyph = std::array<std::uint16_t, CellHeight>;
  std::array<Glyph, 256> Glyphs{};

  constexpr bool lit(std::uint8_t code, int x, int y) const {
    const auto row = Glyphs[code][static_cast<std::size_t>(y)];
    return ((row >> (CellWidth - 1 - x)) & 1U) != 0;
  }
  constexpr void light(std::uint8_t code, int x, int y) {
    auto& row = Glyphs[code][static_cast<std::size_t>(y)];
    row = static_cast<std::uint16_t>(row | (1U << (CellWidth - 1 - x)));
  }
};

}  // namespace qv::platform::pc
