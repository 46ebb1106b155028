// The 16 colours of the VGA text modes as 0xAARRGGBB, by attribute nibble.
#pragma once

#include <array>
#include <cstdint>

namespace qv::platform::window {

inline constexpr std::array<std::uint32_t, 16> VgaPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

inline std::uint32_t foregroundOf(std::uint8_t attribute) {
  return VgaPalette[attribute & 0x0FU];
}
// The high nibble's top bit is a background colour here, not blinking text.
inline std::uint32_t backgroundOf(std::uint8_t attribute) {
  return VgaPalette[(attribute >> 4U) & 0x0FU];
}

}  // namespace qv::platform::window
