// The 16 colours of the VGA text modes as 0xAARRGGBB, by attribute nibble.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display.h"

namespace qv::platform::pc {

using Palette = std::array<std::uint32_t, 16>;

inline constexpr Palette VgaPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// The same colours as 32-bit words whose bytes lie in memory (little
// endian) as red, green, blue, alpha: the pixels of a canvas's image data.
constexpr Palette rgbaBytesPalette() {
  Palette out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint32_t argb = VgaPalette[i];
    out[i] = (argb & 0xFF00FF00U) | ((argb >> 16U) & 0xFFU) | ((argb & 0xFFU) << 16U);
  }
  return out;
}

inline constexpr std::uint32_t foregroundOf(Attribute attribute,
                                            const Palette& palette = VgaPalette) {
  return palette[attribute & 0x0FU];
}
// The high nibble's top bit is a background colour here, not blinking text.
inline constexpr std::uint32_t backgroundOf(Attribute attribute,
                                            const Palette& palette = VgaPalette) {
  return palette[(attribute >> 4U) & 0x0FU];
}

}  // namespace qv::platform::pc
