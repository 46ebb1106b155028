// The PC key of a physical key: what a PC keyboard gives for the key at a
// place, with the modifiers held and the text the layout makes of it. Every
// front end with a keyboard of its own (the window, the page) turns its key
// events into PhysicalKey and asks here, so a PC key is decided once.
//
//   pc::pcKeys({usage::A + 2, modifier::Ctrl, U"c"});  // {keys::CtrlC}
//   pc::pcKeys({usage::Digit2, 0, U"\u00e9"});        // {{130, 3}}: the e acute
//
// Keys without a character (the grey keys, the F-keys) have scan codes of
// their own with Shift, Ctrl and Alt; Enter, Backspace, Tab, Esc and Ctrl
// with a letter or some punctuation give control codes; Alt with a key
// gives the key's scan code alone; the keypad follows Num Lock, which Shift
// turns round; typed text is each character's code page 437 code with the
// scan code of the key that typed it. AltGr (or Ctrl with Alt, as some
// systems report it) leaves the text typed, while plain Alt keeps its PC
// meaning.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace qv::platform::pc {

// The modifiers and locks that decide a key, as bits.
using Modifiers = std::uint8_t;
namespace modifier {
inline constexpr Modifiers Shift = 1U << 0U;
inline constexpr Modifiers Ctrl = 1U << 1U;
inline constexpr Modifiers Alt = 1U << 2U;
// The layout's third-level key (Right Alt on many layouts): what it types
// is typed.
inline constexpr Modifiers AltGr = 1U << 3U;
// Only the keypad asks: its keys are digits with Num Lock, grey keys without.
inline constexpr Modifiers NumLock = 1U << 4U;
inline constexpr Modifiers All = Shift | Ctrl | Alt | AltGr | NumLock;
}  // namespace modifier

struct PhysicalKey {
  // The key's place as a USB HID keyboard usage (platform/pc/usb_usage.h);
  // usage::None for text that comes without a key (a paste, a soft
  // keyboard, an input method).
  std::uint8_t Usage = 0;
  Modifiers Held = 0;
  // What the layout makes of the key as pressed: the text it typed, or,
  // with Ctrl or Alt, the character on the key (Ctrl goes with the
  // layout's letter); empty when there is none.
  std::u32string_view Text;
};

// The PC keys of one key press: none, one, or one for each character of
// its text (characters that code page 437 lacks give none).
std::vector<Key> pcKeys(const PhysicalKey& key);

// Whether the PC key of the key at `usage` with `held` is the text that it
// types: then a front end whose text comes in an event of its own waits for
// that text and passes it with the key.
bool typesText(std::uint8_t usage, Modifiers held);

// The PC scan code of a key that types characters (letters, digits,
// punctuation, the space, the keypad's keys), by its place on a US
// keyboard; nothing for the other keys.
std::optional<std::uint8_t> characterKeyScan(std::uint8_t usage);

}  // namespace qv::platform::pc
