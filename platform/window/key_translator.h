// SDL's keyboard events as PC keys, through the PC's keyboard model
// (platform/pc/pc_keyboard.h). What is SDL's own stays here: a key-down
// whose PC key is the text it types waits for the text-input event that
// follows it; the modifiers that SDL reports (its KMOD_MODE is AltGr); a
// regained focus; and Alt+Enter, the window's own key. Pure: events in,
// keys out.
//
//   KeyTranslator keys;
//   for (const Key& key : keys.translate(event).Keys) queue.push_back(key);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/keyboard.h"

namespace qv::platform::window {

struct Translation {
  std::vector<Key> Keys;
  // Alt+Enter: the window's own key, which the game never sees.
  bool ToggleFullScreen = false;
};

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
  // The place (USB HID usage) of the last key pressed whose text follows.
  std::uint8_t TextUsage = 0;
};

}  // namespace qv::platform::window
