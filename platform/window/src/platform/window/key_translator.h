// SDL's keyboard events as PC keys, through the PC's keyboard model
// (platform/pc/pc_keyboard.h). What is SDL's own stays here: a key-down
// whose PC key is the text it types waits for the text-input event that
// follows it, and a key whose text never came counts without it when the
// next key event comes (Shift+keypad with Num Lock off types nothing on
// X); the modifiers that SDL reports (its KMOD_MODE is AltGr, and so is its
// Right Alt where the layout makes that key the third-level shift, which
// SDL does not tell apart: the window asks the desktop); a regained focus;
// and Alt+Enter, the window's own key. Pure: events in, keys out.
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

  // Whether the layout makes Right Alt its AltGr (X's ISO_Level3_Shift):
  // then SDL's KMOD_RALT is AltGr, and Alt is Left Alt only.
  void setRightAltIsAltGr(bool altGr) { RightAltIsAltGr = altGr; }

 private:
  Translation keyDown(const SDL_Keysym& key);
  std::vector<Key> text(const char* utf8);
  // The PC keys of the key whose text was due and did not come.
  std::vector<Key> settle();
  std::uint8_t heldOf(std::uint16_t mods) const;

  // The modifiers held, as the last key event reported them.
  std::uint16_t Modifiers = 0;
  // The place (USB HID usage) of the last key pressed whose text follows,
  // and the modifiers it was pressed with.
  std::uint8_t TextUsage = 0;
  std::uint16_t TextModifiers = 0;
  // Whether that text has come.
  bool TextCame = true;
  bool RightAltIsAltGr = false;
};

}  // namespace qv::platform::window
