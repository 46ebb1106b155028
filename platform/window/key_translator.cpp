#include "platform/window/key_translator.h"

#include <array>
#include <cstddef>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace qv::platform::window {
namespace {

constexpr std::uint16_t Shift = KMOD_SHIFT;
constexpr std::uint16_t Ctrl = KMOD_CTRL;
constexpr std::uint16_t Alt = KMOD_ALT;
// What a regained focus keeps: the lock states, which the desktop reports
// again; held keys it does not.
constexpr std::uint16_t Locks = KMOD_NUM | KMOD_CAPS | KMOD_SCROLL;

// A key without a character: its scan code plain and with Shift, Ctrl or
// Alt on the enhanced keyboard (0: the PC gives nothing).
std::optional<Key> variant(const ScanVariants& v, std::uint16_t mods) {
  const std::uint8_t code = scanWith(v, (mods & Shift) != 0, (mods & Ctrl) != 0, (mods & Alt) != 0);
  if (code == 0) return std::nullopt;
  return Key{0, code};
}

// The grey keys, and the keypad's keys when they are not digits.
std::optional<ScanVariants> greyKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_UP:
      return scansOf(ExtendedKey::Up);
    case SDL_SCANCODE_DOWN:
      return scansOf(ExtendedKey::Down);
    case SDL_SCANCODE_LEFT:
      return scansOf(ExtendedKey::Left);
    case SDL_SCANCODE_RIGHT:
      return scansOf(ExtendedKey::Right);
    case SDL_SCANCODE_HOME:
      return scansOf(ExtendedKey::Home);
    case SDL_SCANCODE_END:
      return scansOf(ExtendedKey::End);
    case SDL_SCANCODE_PAGEUP:
      return scansOf(ExtendedKey::PageUp);
    case SDL_SCANCODE_PAGEDOWN:
      return scansOf(ExtendedKey::PageDown);
    case SDL_SCANCODE_INSERT:
      return scansOf(ExtendedKey::Insert);
    case SDL_SCANCODE_DELETE:
      return scansOf(ExtendedKey::Delete);
    default:
      return std::nullopt;
  }
}

// The keypad's keys with Num Lock off, as the grey keys they stand for.
std::optional<ScanVariants> keypadKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_8:
      return greyKey(SDL_SCANCODE_UP);
    case SDL_SCANCODE_KP_2:
      return greyKey(SDL_SCANCODE_DOWN);
    case SDL_SCANCODE_KP_4:
      return greyKey(SDL_SCANCODE_LEFT);
    case SDL_SCANCODE_KP_6:
      return greyKey(SDL_SCANCODE_RIGHT);
    case SDL_SCANCODE_KP_7:
      return greyKey(SDL_SCANCODE_HOME);
    case SDL_SCANCODE_KP_1:
      return greyKey(SDL_SCANCODE_END);
    case SDL_SCANCODE_KP_9:
      return greyKey(SDL_SCANCODE_PAGEUP);
    case SDL_SCANCODE_KP_3:
      return greyKey(SDL_SCANCODE_PAGEDOWN);
    case SDL_SCANCODE_KP_0:
      return greyKey(SDL_SCANCODE_INSERT);
    case SDL_SCANCODE_KP_PERIOD:
      return greyKey(SDL_SCANCODE_DELETE);
    case SDL_SCANCODE_KP_5:
      return ScanVariants{76, 76, 143, 0};
    default:
      return std::nullopt;
  }
}

std::optional<ScanVariants> functionKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return scansOf(
        static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (code - SDL_SCANCODE_F1)));
  }
  return std::nullopt;
}

constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>(letter - 'a' + 1);
}

// The letter that Ctrl goes with: the layout's letter on the key when it
// has one, else the letter at the key's place on a US keyboard.
std::optional<char> letterOf(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<char>(key.sym);
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
  }
  return std::nullopt;
}

// Ctrl with a key that types a character: the PC's control codes.
std::optional<Key> controlKey(const SDL_Keysym& key, std::uint8_t keyScan) {
  if (const auto letter = letterOf(key)) return Key{ctrl(*letter), keyScan};
  switch (key.scancode) {
    case SDL_SCANCODE_LEFTBRACKET:
      return Key{27, keyScan};
    case SDL_SCANCODE_BACKSLASH:
      return Key{28, keyScan};
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key{29, keyScan};
    case SDL_SCANCODE_6:
      return Key{30, keyScan};
    case SDL_SCANCODE_MINUS:
      return Key{31, keyScan};
    case SDL_SCANCODE_2:
      return Key{0, keyScan};
    case SDL_SCANCODE_SPACE:
      return Key{' ', keyScan};
    default:
      return std::nullopt;  // the PC has no Ctrl form of the others
  }
}

// Alt with a key that types a character: no character, the key's scan
// code; the digit row and its two neighbours have codes of their own.
std::optional<Key> altKey(SDL_Scancode code, std::uint8_t keyScan) {
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return Key{0, static_cast<std::uint8_t>(120 + (code - SDL_SCANCODE_1))};
  }
  if (code == SDL_SCANCODE_MINUS) return Key{0, 130};
  if (code == SDL_SCANCODE_EQUALS) return Key{0, 131};
  if (code == SDL_SCANCODE_SPACE) return Key{' ', keyScan};
  if (code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD) {
    return std::nullopt;  // Alt with keypad digits composes codes on a PC: not here
  }
  return Key{0, keyScan};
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

std::optional<std::uint8_t> characterKeyScan(SDL_Scancode code) {
  // Set 1 scan codes of the US keyboard's character keys, by SDL place.
  static constexpr std::array<std::uint8_t, 26> Letters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                           36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                           31, 20, 22, 47, 17, 45, 21, 44};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return Letters[static_cast<std::size_t>(code - SDL_SCANCODE_A)];
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<std::uint8_t>(2 + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_PERIOD) {
    static constexpr std::array<std::uint8_t, 11> Keypad = {79, 80, 81, 75, 76, 77,
                                                            71, 72, 73, 82, 83};
    return Keypad[static_cast<std::size_t>(code - SDL_SCANCODE_KP_1)];
  }
  switch (code) {
    case SDL_SCANCODE_MINUS:
      return 12;
    case SDL_SCANCODE_EQUALS:
      return 13;
    case SDL_SCANCODE_LEFTBRACKET:
      return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 27;
    case SDL_SCANCODE_SEMICOLON:
      return 39;
    case SDL_SCANCODE_APOSTROPHE:
      return 40;
    case SDL_SCANCODE_GRAVE:
      return 41;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      return 43;
    case SDL_SCANCODE_COMMA:
      return 51;
    case SDL_SCANCODE_PERIOD:
      return 52;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE:
      return 53;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 55;
    case SDL_SCANCODE_SPACE:
      return 57;
    case SDL_SCANCODE_KP_MINUS:
      return 74;
    case SDL_SCANCODE_KP_PLUS:
      return 78;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 86;
    default:
      return std::nullopt;
  }
}

Translation KeyTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      Modifiers = event.key.keysym.mod;
      return keyDown(event.key.keysym);
    case SDL_KEYUP:
      Modifiers = event.key.keysym.mod;
      return {};
    case SDL_TEXTINPUT:
      return {text(event.text.text)};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Modifiers &= Locks;
        TextScan = 0;
      }
      return {};
    default:
      return {};
  }
}

Translation KeyTranslator::keyDown(const SDL_Keysym& key) {
  const std::uint16_t mods = key.mod;
  const bool ctrlHeld = (mods & Ctrl) != 0;
  const bool altHeld = (mods & Alt) != 0;
  const auto one = [](std::optional<Key> k) { return k ? Translation{{*k}} : Translation{}; };
  TextScan = 0;

  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (altHeld) return Translation{{}, true};
      return one(ctrlHeld ? Key{10, scan::Enter} : keys::Enter);
    case SDL_SCANCODE_BACKSPACE:
      if (altHeld) return one(Key{0, scan::Backspace});
      return one(ctrlHeld ? Key{127, scan::Backspace} : keys::Backspace);
    case SDL_SCANCODE_TAB:
      if (!ctrlHeld && !altHeld && (mods & Shift) == 0) return one(keys::Tab);
      return one(variant({scan::Tab, scan::Tab, 148, 165}, mods));
    case SDL_SCANCODE_ESCAPE:
      return one(altHeld ? Key{0, scan::Escape} : keys::Escape);
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_SCROLLLOCK:
      // Ctrl+Break; Pause alone holds a PC until the next key: not here.
      if (ctrlHeld) return one(keys::CtrlBreak);
      return {};
    default:
      break;
  }

  if (const auto grey = greyKey(key.scancode)) return one(variant(*grey, mods));
  if (const auto function = functionKey(key.scancode)) return one(variant(*function, mods));
  if (const auto keypad = keypadKey(key.scancode)) {
    // Shift turns Num Lock round, as on the PC; Ctrl and Alt use the
    // grey forms. Digits come as text.
    const bool digits = ((mods & KMOD_NUM) != 0) != ((mods & Shift) != 0);
    if (ctrlHeld || altHeld || !digits) {
      return one(variant(*keypad, static_cast<std::uint16_t>(mods & ~Shift)));
    }
  }

  const std::optional<std::uint8_t> keyScan = characterKeyScan(key.scancode);
  if (!keyScan) return {};  // modifiers, locks and keys that the PC lacks
  if (ctrlHeld && altHeld) return {};
  if (ctrlHeld) return one(controlKey(key, *keyScan));
  if (altHeld) return one(altKey(key.scancode, *keyScan));
  TextScan = *keyScan;
  return {};
}

std::vector<Key> KeyTranslator::text(const char* utf8) const {
  // Text typed with Alt or Ctrl held is the desktop's, not a character:
  // the key-down gave the PC's key for it.
  if ((Modifiers & (Ctrl | Alt)) != 0) return {};
  std::vector<Key> out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const char32_t character = nextCodePoint(p);
    if (const auto code = cp437::codeOfCharacter(character)) out.push_back(Key{*code, TextScan});
  }
  return out;
}

}  // namespace qv::platform::window
