// The PC keyboard's keys without a character and their scan codes with the
// modifiers held (the enhanced keyboard's codes): what every platform's key
// mapping gives for them, whatever the keys look like on its side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/keyboard.h"

namespace qv::platform {

// The scan codes of one key, plain and with Shift, Ctrl or Alt; 0 where
// the PC keyboard has no such key.
struct ScanVariants {
  std::uint8_t Plain, Shift, Ctrl, Alt;
};

// The grey keys and the function keys.
enum class ExtendedKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// F1 to F10 run in order in each of the four forms.
constexpr ScanVariants functionKeyScans(int number) {
  constexpr std::uint8_t ShiftF1 = 84;
  constexpr std::uint8_t CtrlF1 = 94;
  constexpr std::uint8_t AltF1 = 104;
  const auto nth = [number](std::uint8_t first) {
    return static_cast<std::uint8_t>(first + number - 1);
  };
  return {nth(scan::F1), nth(ShiftF1), nth(CtrlF1), nth(AltF1)};
}
static_assert(functionKeyScans(10).Plain == scan::F10);

inline constexpr std::array<ScanVariants, 22> ExtendedKeyScans = {{
    {scan::Up, scan::Up, 141, 152},
    {scan::Down, scan::Down, 145, 160},
    {scan::Left, scan::Left, scan::CtrlLeft, 155},
    {scan::Right, scan::Right, scan::CtrlRight, 157},
    {scan::Home, scan::Home, scan::CtrlHome, 151},
    {scan::End, scan::End, scan::CtrlEnd, 159},
    {scan::PageUp, scan::PageUp, 132, 153},
    {scan::PageDown, scan::PageDown, 118, 161},
    {scan::Insert, scan::Insert, 146, 162},
    {scan::Delete, scan::Delete, 147, 163},
    functionKeyScans(1),
    functionKeyScans(2),
    functionKeyScans(3),
    functionKeyScans(4),
    functionKeyScans(5),
    functionKeyScans(6),
    functionKeyScans(7),
    functionKeyScans(8),
    functionKeyScans(9),
    functionKeyScans(10),
    {scan::F11, 135, 137, 139},
    {scan::F12, 136, 138, 140},
}};

constexpr const ScanVariants& scansOf(ExtendedKey key) {
  return ExtendedKeyScans[static_cast<std::size_t>(key)];
}

// The scan code with the modifiers held: Alt over Ctrl over Shift, and 0
// (no PC key) for Ctrl and Alt together.
constexpr std::uint8_t scanWith(const ScanVariants& v, bool shift, bool ctrl, bool alt) {
  if (alt && ctrl) return 0;
  if (alt) return v.Alt;
  if (ctrl) return v.Ctrl;
  return shift ? v.Shift : v.Plain;
}

}  // namespace qv::platform
