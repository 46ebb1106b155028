#include "platform/pc/pc_keyboard.h"

#include <array>
#include <cstddef>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/usb_usage.h"

namespace qv::platform::pc {
namespace {

// The modifiers of one key press, as the PC's rules ask for them.
struct Held {
  bool Shift, Ctrl, Alt, AltGr, NumLock;

  explicit Held(Modifiers m)
      : Shift((m & modifier::Shift) != 0),
        Ctrl((m & modifier::Ctrl) != 0),
        Alt((m & modifier::Alt) != 0),
        AltGr((m & modifier::AltGr) != 0),
        NumLock((m & modifier::NumLock) != 0) {}

  // Text typed now is typed: no Ctrl or Alt, or AltGr, or Ctrl with Alt
  // (the form in which some systems report AltGr; the PC has no key of
  // Ctrl and Alt with a character key).
  bool typing() const { return AltGr || Ctrl == Alt; }
};

std::vector<Key> one(std::optional<Key> key) {
  if (!key) return {};
  return {*key};
}

// A key without a character: its scan code with the modifiers held; no key
// where the PC has none.
std::optional<Key> variant(const ScanVariants& v, bool shift, bool ctrl, bool alt) {
  const std::uint8_t code = scanWith(v, shift, ctrl, alt);
  if (code == 0) return std::nullopt;
  return Key{0, code};
}

// The grey keys, by place.
std::optional<ScanVariants> greyKey(std::uint8_t u) {
  switch (u) {
    case usage::ArrowUp:
      return scansOf(ExtendedKey::Up);
    case usage::ArrowDown:
      return scansOf(ExtendedKey::Down);
    case usage::ArrowLeft:
      return scansOf(ExtendedKey::Left);
    case usage::ArrowRight:
      return scansOf(ExtendedKey::Right);
    case usage::Home:
      return scansOf(ExtendedKey::Home);
    case usage::End:
      return scansOf(ExtendedKey::End);
    case usage::PageUp:
      return scansOf(ExtendedKey::PageUp);
    case usage::PageDown:
      return scansOf(ExtendedKey::PageDown);
    case usage::Insert:
      return scansOf(ExtendedKey::Insert);
    case usage::Delete:
      return scansOf(ExtendedKey::Delete);
    default:
      return std::nullopt;
  }
}

std::optional<ScanVariants> functionKey(std::uint8_t u) {
  if (u < usage::F1 || u > usage::F12) return std::nullopt;
  return scansOf(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (u - usage::F1)));
}

// The keypad's digit keys, in the order of their usages (1 to 9, 0, the
// point): the digit each types with Num Lock, and the grey key it stands
// for without (5 stands for none but has codes of its own). The plain code
// of that key is also the keypad key's own scan code.
struct KeypadKey {
  char Digit;
  ScanVariants Grey;
};

constexpr std::array<KeypadKey, 11> KeypadKeys = {{
    {'1', scansOf(ExtendedKey::End)},
    {'2', scansOf(ExtendedKey::Down)},
    {'3', scansOf(ExtendedKey::PageDown)},
    {'4', scansOf(ExtendedKey::Left)},
    {'5', ScanVariants{76, 76, 143, 0}},
    {'6', scansOf(ExtendedKey::Right)},
    {'7', scansOf(ExtendedKey::Home)},
    {'8', scansOf(ExtendedKey::Up)},
    {'9', scansOf(ExtendedKey::PageUp)},
    {'0', scansOf(ExtendedKey::Insert)},
    {'.', scansOf(ExtendedKey::Delete)},
}};
static_assert(usage::Numpad0 == usage::Numpad1 + 9 && usage::NumpadDecimal == usage::Numpad1 + 10);

std::optional<KeypadKey> keypadKey(std::uint8_t u) {
  if (u < usage::Numpad1 || u > usage::NumpadDecimal) return std::nullopt;
  return KeypadKeys[static_cast<std::size_t>(u - usage::Numpad1)];
}

// Whether the keypad's digit keys are digits: Num Lock, turned round by Shift.
bool keypadDigits(const Held& held) {
  return held.NumLock != held.Shift;
}

// The control code of Ctrl with a letter.
constexpr std::uint8_t controlCodeOfLetter(char32_t letter) {
  return static_cast<std::uint8_t>((letter | 0x20U) - 'a' + 1);
}

bool isAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letter that Ctrl goes with: the layout's letter on the key when it
// has one, else the letter at the key's place on a US keyboard.
std::optional<char32_t> letterOf(const PhysicalKey& key) {
  if (key.Text.size() == 1 && isAsciiLetter(key.Text[0])) return key.Text[0];
  if (key.Usage >= usage::A && key.Usage <= usage::Z) return U'a' + (key.Usage - usage::A);
  return std::nullopt;
}

// Ctrl with a key that types a character: the PC's control codes.
std::optional<Key> controlKey(const PhysicalKey& key, std::uint8_t keyScan) {
  if (const auto letter = letterOf(key)) return Key{controlCodeOfLetter(*letter), keyScan};
  switch (key.Usage) {
    case usage::BracketLeft:
      return Key{27, keyScan};
    case usage::Backslash:
      return Key{28, keyScan};
    case usage::BracketRight:
      return Key{29, keyScan};
    case usage::Digit6:
      return Key{30, keyScan};
    case usage::Minus:
      return Key{31, keyScan};
    case usage::Digit2:
      return Key{0, keyScan};
    case usage::Space:
      return Key{' ', keyScan};
    default:
      return std::nullopt;  // the PC has no Ctrl form of the others
  }
}

// Alt with a key that types a character: no character, the key's scan
// code; the digit row and its two neighbours have codes of their own.
std::optional<Key> altKey(std::uint8_t u, std::uint8_t keyScan) {
  if (u >= usage::Digit1 && u <= usage::Digit0) {
    return Key{0, static_cast<std::uint8_t>(120 + (u - usage::Digit1))};
  }
  if (u == usage::Minus) return Key{0, 130};
  if (u == usage::Equal) return Key{0, 131};
  if (u == usage::Space) return Key{' ', keyScan};
  if (u >= usage::NumpadDivide && u <= usage::NumpadDecimal) {
    return std::nullopt;  // Alt with keypad digits composes codes on a PC: not here
  }
  return Key{0, keyScan};
}

// Typed text: each character's code page 437 code with the scan code of
// the key that typed it; characters that the PC lacks give no key.
std::vector<Key> typed(std::u32string_view text, std::uint8_t keyScan) {
  std::vector<Key> out;
  for (const char32_t character : text) {
    if (const auto code = cp437::codeOfCharacter(character)) out.push_back(Key{*code, keyScan});
  }
  return out;
}

// The keys whose PC key does not depend on text: no key when `u` is none.
std::optional<std::vector<Key>> namedKey(std::uint8_t u, const Held& held) {
  switch (u) {
    case usage::Enter:
    case usage::NumpadEnter:
      if (held.Alt) return one(Key{0, scan::Enter});
      return one(held.Ctrl ? Key{10, scan::Enter} : keys::Enter);
    case usage::Backspace:
      if (held.Alt) return one(Key{0, scan::Backspace});
      return one(held.Ctrl ? Key{127, scan::Backspace} : keys::Backspace);
    case usage::Tab:
      if (!held.Shift && !held.Ctrl && !held.Alt) return one(keys::Tab);
      return one(variant({scan::Tab, scan::Tab, 148, 165}, held.Shift, held.Ctrl, held.Alt));
    case usage::Escape:
      return one(held.Alt ? Key{0, scan::Escape} : keys::Escape);
    case usage::Pause:
    case usage::ScrollLock:
      // Ctrl+Break; Pause alone holds a PC until the next key: not here.
      return one(held.Ctrl ? std::optional<Key>{keys::CtrlBreak} : std::nullopt);
    default:
      break;
  }
  if (const auto grey = greyKey(u)) return one(variant(*grey, held.Shift, held.Ctrl, held.Alt));
  if (const auto function = functionKey(u)) {
    return one(variant(*function, held.Shift, held.Ctrl, held.Alt));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> characterKeyScan(std::uint8_t u) {
  // Set 1 scan codes of the US keyboard's character keys, by place.
  static constexpr std::array<std::uint8_t, 26> Letters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                           36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                           31, 20, 22, 47, 17, 45, 21, 44};
  if (u >= usage::A && u <= usage::Z) return Letters[static_cast<std::size_t>(u - usage::A)];
  if (u >= usage::Digit1 && u <= usage::Digit0) {
    return static_cast<std::uint8_t>(2 + (u - usage::Digit1));
  }
  if (const auto keypad = keypadKey(u)) return keypad->Grey.Plain;
  switch (u) {
    case usage::Minus:
      return 12;
    case usage::Equal:
      return 13;
    case usage::BracketLeft:
      return 26;
    case usage::BracketRight:
      return 27;
    case usage::Semicolon:
      return 39;
    case usage::Quote:
      return 40;
    case usage::Backquote:
      return 41;
    case usage::Backslash:
    case usage::NonUsHash:
      return 43;
    case usage::Comma:
      return 51;
    case usage::Period:
      return 52;
    case usage::Slash:
    case usage::NumpadDivide:
      return 53;
    case usage::NumpadMultiply:
      return 55;
    case usage::Space:
      return 57;
    case usage::NumpadSubtract:
      return 74;
    case usage::NumpadAdd:
      return 78;
    case usage::IntlBackslash:
      return 86;
    default:
      return std::nullopt;
  }
}

bool typesText(std::uint8_t u, Modifiers modifiers) {
  const Held held(modifiers);
  if (keypadKey(u)) return !held.Ctrl && !held.Alt && keypadDigits(held);
  return characterKeyScan(u).has_value() && held.typing();
}

std::vector<Key> pcKeys(const PhysicalKey& key) {
  const Held held(key.Held);
  if (auto named = namedKey(key.Usage, held)) return *std::move(named);

  if (const auto keypad = keypadKey(key.Usage)) {
    // Ctrl and Alt take the grey forms. Otherwise the text that the key
    // typed counts, as the platform applied Num Lock to it; a key that
    // typed nothing is its digit only when Shift turns Num Lock on (the PC
    // types it where a desktop may not), else the grey key.
    if (held.Ctrl || held.Alt) return one(variant(keypad->Grey, false, held.Ctrl, held.Alt));
    const std::uint8_t keyScan = *characterKeyScan(key.Usage);
    if (!key.Text.empty()) return typed(key.Text, keyScan);
    if (held.Shift && !held.NumLock)
      return {Key{static_cast<std::uint8_t>(keypad->Digit), keyScan}};
    return one(variant(keypad->Grey, false, false, false));
  }

  const std::optional<std::uint8_t> keyScan = characterKeyScan(key.Usage);
  if (held.typing()) return typed(key.Text, keyScan.value_or(0));
  if (!keyScan) return {};  // modifiers, locks and keys that the PC lacks
  if (held.Ctrl) return one(controlKey(key, *keyScan));
  return one(altKey(key.Usage, *keyScan));
}

}  // namespace qv::platform::pc
