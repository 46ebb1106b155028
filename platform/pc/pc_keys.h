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
    {59, 84, 94, 104},
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {scan::F10, 93, 103, 113},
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
