// The USB HID keyboard usages (usage page 7) that name the PC's keys: the
// physical place of a key, whatever the layout prints on it. SDL's scan
// codes are these numbers, and the browser's KeyboardEvent.code names map
// to them.
#pragma once

#include <cstdint>

namespace qv::platform::pc::usage {

inline constexpr std::uint8_t None = 0x00;  // text that comes without a key
inline constexpr std::uint8_t A = 0x04;     // the letters A to Z follow in order
inline constexpr std::uint8_t Z = 0x1D;
inline constexpr std::uint8_t Digit1 = 0x1E;  // the digit row, 1 to 9 and then 0
inline constexpr std::uint8_t Digit2 = 0x1F;
inline constexpr std::uint8_t Digit6 = 0x23;
inline constexpr std::uint8_t Digit0 = 0x27;
inline constexpr std::uint8_t Enter = 0x28;
inline constexpr std::uint8_t Escape = 0x29;
inline constexpr std::uint8_t Backspace = 0x2A;
inline constexpr std::uint8_t Tab = 0x2B;
inline constexpr std::uint8_t Space = 0x2C;
inline constexpr std::uint8_t Minus = 0x2D;
inline constexpr std::uint8_t Equal = 0x2E;
inline constexpr std::uint8_t BracketLeft = 0x2F;
inline constexpr std::uint8_t BracketRight = 0x30;
inline constexpr std::uint8_t Backslash = 0x31;
inline constexpr std::uint8_t NonUsHash = 0x32;  // the key left of Enter on ISO keyboards
inline constexpr std::uint8_t Semicolon = 0x33;
inline constexpr std::uint8_t Quote = 0x34;
inline constexpr std::uint8_t Backquote = 0x35;
inline constexpr std::uint8_t Comma = 0x36;
inline constexpr std::uint8_t Period = 0x37;
inline constexpr std::uint8_t Slash = 0x38;
inline constexpr std::uint8_t CapsLock = 0x39;
inline constexpr std::uint8_t F1 = 0x3A;  // F1 to F12 follow in order
inline constexpr std::uint8_t F12 = 0x45;
inline constexpr std::uint8_t PrintScreen = 0x46;
inline constexpr std::uint8_t ScrollLock = 0x47;
inline constexpr std::uint8_t Pause = 0x48;
inline constexpr std::uint8_t Insert = 0x49;
inline constexpr std::uint8_t Home = 0x4A;
inline constexpr std::uint8_t PageUp = 0x4B;
inline constexpr std::uint8_t Delete = 0x4C;
inline constexpr std::uint8_t End = 0x4D;
inline constexpr std::uint8_t PageDown = 0x4E;
inline constexpr std::uint8_t ArrowRight = 0x4F;
inline constexpr std::uint8_t ArrowLeft = 0x50;
inline constexpr std::uint8_t ArrowDown = 0x51;
inline constexpr std::uint8_t ArrowUp = 0x52;
inline constexpr std::uint8_t NumLock = 0x53;
inline constexpr std::uint8_t NumpadDivide = 0x54;
inline constexpr std::uint8_t NumpadMultiply = 0x55;
inline constexpr std::uint8_t NumpadSubtract = 0x56;
inline constexpr std::uint8_t NumpadAdd = 0x57;
inline constexpr std::uint8_t NumpadEnter = 0x58;
inline constexpr std::uint8_t Numpad1 = 0x59;  // Numpad1 to Numpad9, then Numpad0
inline constexpr std::uint8_t Numpad5 = 0x5D;
inline constexpr std::uint8_t Numpad0 = 0x62;
inline constexpr std::uint8_t NumpadDecimal = 0x63;
inline constexpr std::uint8_t IntlBackslash = 0x64;  // the key right of left Shift on ISO keyboards
inline constexpr std::uint8_t ControlLeft = 0xE0;    // the modifier keys, 0xE0 to 0xE7
inline constexpr std::uint8_t AltRight = 0xE6;

}  // namespace qv::platform::pc::usage
