// SDL's keyboard events as PC keys. Keys without a character, and those
// whose character is a control code (Enter, Backspace, Tab, Esc,
// Ctrl+letter), come from key-down events by the key's physical place;
// characters come from text input, through code page 437, each with the
// scan code of the key that typed it. Pure: events in, keys out.
//
//   KeyTranslator keys;
//   for (const Key& key : keys.translate(event).Keys) queue.push_back(key);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keyboard.h"

namespace qv::platform::window {

struct Translation {
  std::vector<Key> Keys;
  // Alt+Enter: the window's own key, which the game never sees.
  bool ToggleFullScreen = false;
};

// The PC scan code of the key at SDL's physical place `code`, for the keys
// that type characters (letters, digits, punctuation, the space, the
// keypad's keys); nothing for the others.
std::optional<std::uint8_t> characterKeyScan(SDL_Scancode code);

class KeyTranslator {
 public:
  // Takes key-down, key-up, text-input and window-focus events; every
  // other event gives nothing.
  Translation translate(const SDL_Event& event);

 private:
  Translation keyDown(const SDL_Keysym& key);
  std::vector<Key> text(const char* utf8) const;

  // The modifiers held, as the last key event reported them.
  std::uint16_t Modifiers = 0;
  // The scan code of the last character key pressed: its text follows.
  std::uint8_t TextScan = 0;
};

}  // namespace qv::platform::window
