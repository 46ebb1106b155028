#include "platform/window/key_translator.h"

#include <string>

#include "platform/pc/pc_keyboard.h"

namespace qv::platform::window {
namespace {

// What a regained focus keeps: the lock states, which the desktop reports
// again; held keys it does not.
constexpr std::uint16_t Locks = KMOD_NUM | KMOD_CAPS | KMOD_SCROLL;

// SDL's modifier state as the PC model's: KMOD_MODE is the layout's AltGr,
// and so is Right Alt where the layout makes it so.
pc::Modifiers modifiersOf(std::uint16_t mods, bool rightAltIsAltGr) {
  const std::uint16_t alt = rightAltIsAltGr ? KMOD_LALT : KMOD_ALT;
  const std::uint16_t altGr = rightAltIsAltGr ? KMOD_MODE | KMOD_RALT : KMOD_MODE;
  pc::Modifiers held = 0;
  if ((mods & KMOD_SHIFT) != 0) held |= pc::modifier::Shift;
  if ((mods & KMOD_CTRL) != 0) held |= pc::modifier::Ctrl;
  if ((mods & alt) != 0) held |= pc::modifier::Alt;
  if ((mods & altGr) != 0) held |= pc::modifier::AltGr;
  if ((mods & KMOD_NUM) != 0) held |= pc::modifier::NumLock;
  return held;
}

// SDL's scan codes are USB HID keyboard usages; those past the keyboard
// page's (media keys, SDL's own) are no PC key.
std::uint8_t usageOf(SDL_Scancode code) {
  if (static_cast<int>(code) < 0 || static_cast<int>(code) > 0xFF) return 0;
  return static_cast<std::uint8_t>(code);
}

// The layout's character on the key: SDL's key symbol when it is one.
std::u32string layoutCharacter(SDL_Keycode sym) {
  if ((sym & SDLK_SCANCODE_MASK) != 0 || sym < ' ' || sym == 0x7F || sym > 0x10FFFF) return {};
  return {static_cast<char32_t>(sym)};
}

// One code point from UTF-8 at `p`, which moves past it; U+FFFD for a
// malformed sequence.
char32_t nextCodePoint(const unsigned char*& p) {
  const unsigned lead = *p++;
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t value = lead & (0x3FU >> extra);
  for (int i = 0; i < extra; ++i) {
    if ((*p & 0xC0U) != 0x80U) return U'\uFFFD';
    value = (value << 6U) | (*p++ & 0x3FU);
  }
  return value;
}

}  // namespace

Translation KeyTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      std::vector<Key> keys = settle();
      Modifiers = event.key.keysym.mod;
      Translation down = keyDown(event.key.keysym);
      keys.insert(keys.end(), down.Keys.begin(), down.Keys.end());
      return {keys, down.ToggleFullScreen};
    }
    case SDL_KEYUP:
      Modifiers = event.key.keysym.mod;
      return {settle()};
    case SDL_TEXTINPUT:
      return {text(event.text.text)};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Modifiers &= Locks;
        TextUsage = 0;
        TextCame = true;
      }
      return {};
    default:
      return {};
  }
}

std::uint8_t KeyTranslator::heldOf(std::uint16_t mods) const {
  return modifiersOf(mods, RightAltIsAltGr);
}

Translation KeyTranslator::keyDown(const SDL_Keysym& key) {
  TextUsage = 0;
  const pc::Modifiers held = heldOf(key.mod);
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  if (enter && (held & pc::modifier::Alt) != 0) return {{}, true};

  const std::uint8_t usage = usageOf(key.scancode);
  if (pc::typesText(usage, held)) {
    TextUsage = usage;  // its text follows
    TextModifiers = key.mod;
    TextCame = false;
    return {};
  }
  const std::u32string onKey = layoutCharacter(key.sym);
  return {pc::pcKeys({usage, held, onKey})};
}

std::vector<Key> KeyTranslator::settle() {
  if (TextCame) return {};
  TextCame = true;
  // Only a key whose PC key is not its text alone gives one here (the
  // keypad's digit with Shift); a character key that typed nothing, such
  // as a dead key, gives none.
  return pc::pcKeys({TextUsage, heldOf(TextModifiers), {}});
}

std::vector<Key> KeyTranslator::text(const char* utf8) {
  std::u32string typed;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) typed.push_back(nextCodePoint(p));
  if (typed.empty()) return {};
  TextCame = true;
  // The key whose text this is, while its PC key is still that text (the
  // modifiers may have changed since); else text without a key, which the
  // PC model drops while Ctrl or Alt alone is held: the key-down gave the
  // PC's key for it.
  const pc::Modifiers held = heldOf(Modifiers);
  const std::uint8_t usage = pc::typesText(TextUsage, held) ? TextUsage : 0;
  return pc::pcKeys({usage, held, typed});
}

}  // namespace qv::platform::window
