// Fuzz target: the window program's translation of SDL keyboard events into
// PC keys.
//
// The input is a script of events, each a kind byte and its fields: a key
// down or up (a scan code and modifiers, two bytes each, the scan code
// taken modulo SDL's count), a text input (a length byte and up to 31
// bytes, any bytes, not always UTF-8), a focus gained, or another event.
// Invariants:
//   - key-ups, focus changes and other events give no key;
//   - a key-down gives at most one key; Alt+Enter gives none and toggles
//     full screen, nothing else toggles it;
//   - a key-down's key has no printable character (characters come from
//     text input): a control code, 127 (Ctrl+Backspace), the space of
//     Ctrl+Space or Alt+Space, or none; with
//     none, its scan code is one of the PC keyboard's (1 to 166), or 0
//     for Ctrl+Break, which only Ctrl with Pause or Scroll Lock gives;
//   - a text input gives at most one key a byte, each a character of code
//     page 437 from 32 up, and none at all while Ctrl or Alt alone is
//     held (AltGr, which SDL reports as KMOD_MODE, or Ctrl with Alt, as
//     some desktops report AltGr, types it);
//   - every key is the PC model's for the same physical key: the window
//     adds nothing of its own but Alt+Enter.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pc/pc_keyboard.h"
#include "platform/window/key_translator.h"

namespace {

using qv::platform::Key;
using qv::platform::window::KeyTranslator;
using qv::platform::window::Translation;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Reads the script from the fuzzer's bytes.
struct Script {
  const std::uint8_t* At;
  const std::uint8_t* End;

  bool more() const { return At != End; }
  std::uint8_t byte() { return At != End ? *At++ : 0; }
  std::uint16_t word() {
    const auto high = byte();
    return static_cast<std::uint16_t>(high << 8U | byte());
  }
};

// The physical key of a key-down without a key symbol (the script gives
// none), as the PC model takes it.
qv::platform::pc::PhysicalKey physicalKey(const SDL_Keysym& key) {
  namespace modifier = qv::platform::pc::modifier;
  qv::platform::pc::Modifiers held = 0;
  if ((key.mod & KMOD_SHIFT) != 0) held |= modifier::Shift;
  if ((key.mod & KMOD_CTRL) != 0) held |= modifier::Ctrl;
  if ((key.mod & KMOD_ALT) != 0) held |= modifier::Alt;
  if ((key.mod & KMOD_MODE) != 0) held |= modifier::AltGr;
  if ((key.mod & KMOD_NUM) != 0) held |= modifier::NumLock;
  const int code = static_cast<int>(key.scancode);
  return {static_cast<std::uint8_t>(code <= 0xFF ? code : 0), held, {}};
}

// A key-down whose PC key is its text waits for that text; when it does
// not come before the key's key-up or the next key-down, the key settles
// as the PC model's key of the place without text (the keypad's digit
// with Shift and Num Lock off) or as nothing (a dead key).
struct PendingText {
  bool Waiting = false;
  qv::platform::pc::PhysicalKey Place{};

  std::vector<Key> settle() {
    if (!Waiting) return {};
    Waiting = false;
    return qv::platform::pc::pcKeys(Place);
  }
};

// Splits off the keys that the pending key settled as, which come first.
std::vector<Key> afterSettled(const std::vector<Key>& keys, PendingText& pending) {
  const std::vector<Key> settled = pending.settle();
  check(settled.size() <= 1, "a key settles as one key at most");
  check(keys.size() >= settled.size() && std::equal(settled.begin(), settled.end(), keys.begin()),
        "a waiting key settles as the PC model's key of its place");
  return {keys.begin() + static_cast<std::ptrdiff_t>(settled.size()), keys.end()};
}

void checkKeyDown(const SDL_Keysym& key, const Translation& out) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  check(out.ToggleFullScreen == (alt && enter), "only Alt+Enter toggles full screen");
  check(out.Keys.size() <= 1, "a key-down gives at most one key");
  if (out.ToggleFullScreen) check(out.Keys.empty(), "Alt+Enter is the window's, not the game's");
  const qv::platform::pc::PhysicalKey physical = physicalKey(key);
  if (!out.ToggleFullScreen && !qv::platform::pc::typesText(physical.Usage, physical.Held)) {
    check(out.Keys == qv::platform::pc::pcKeys(physical), "the PC model's key");
  }
  for (const Key& k : out.Keys) {
    // Ctrl+Space and Alt+Space are the space on a PC keyboard too.
    const bool ctrlSpace =
        k.Character == ' ' && key.scancode == SDL_SCANCODE_SPACE && (ctrl || alt);
    check(k.Character < 32 || k.Character == 127 || ctrlSpace,
          "no printable character from a key-down");
    if (k.Character != 0) continue;
    if (k.Scan == 0) {
      const bool breakKey =
          key.scancode == SDL_SCANCODE_PAUSE || key.scancode == SDL_SCANCODE_SCROLLLOCK;
      check(breakKey && ctrl, "Ctrl+Break only from Ctrl with Pause or Scroll Lock");
    } else {
      check(k.Scan <= 166, "a PC scan code");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script{data, data + size};
  KeyTranslator translator;
  PendingText pending;
  std::uint16_t held = 0;  // the modifiers of the last key event
  while (script.more()) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    const std::uint8_t kind = script.byte() % 5;
    if (kind == 0 || kind == 1) {
      event.type = kind == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = static_cast<SDL_Scancode>(script.word() % SDL_NUM_SCANCODES);
      event.key.keysym.mod = script.word();
      held = event.key.keysym.mod;
      const Translation out = translator.translate(event);
      const std::vector<Key> own = afterSettled(out.Keys, pending);
      if (kind == 0) {
        checkKeyDown(event.key.keysym, {own, out.ToggleFullScreen});
        const qv::platform::pc::PhysicalKey physical = physicalKey(event.key.keysym);
        const bool altEnter = out.ToggleFullScreen;
        if (!altEnter && qv::platform::pc::typesText(physical.Usage, physical.Held)) {
          pending = {true, physical};
        }
      } else {
        check(own.empty() && !out.ToggleFullScreen, "a key-up gives only a settled key");
      }
    } else if (kind == 2) {
      event.type = SDL_TEXTINPUT;
      const std::size_t length = script.byte() % sizeof event.text.text;
      std::size_t n = 0;
      while (n < length && script.more()) {
        const std::uint8_t b = script.byte();
        if (b != 0) event.text.text[n++] = static_cast<char>(b);
      }
      const Translation out = translator.translate(event);
      if (n > 0) pending.Waiting = false;  // the text came
      check(out.Keys.size() <= n, "at most one key a byte of text");
      const bool ctrl = (held & KMOD_CTRL) != 0;
      const bool alt = (held & KMOD_ALT) != 0;
      if (ctrl != alt && (held & KMOD_MODE) == 0) {
        check(out.Keys.empty(), "no text with Ctrl or Alt alone");
      }
      for (const Key& k : out.Keys) check(k.Character >= 32, "text gives characters from 32 up");
      check(!out.ToggleFullScreen, "text toggles nothing");
    } else {
      event.type = kind == 3 ? SDL_WINDOWEVENT : SDL_MOUSEMOTION;
      event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      if (kind == 3) {
        held = static_cast<std::uint16_t>(held & (KMOD_NUM | KMOD_CAPS | KMOD_SCROLL));
        pending.Waiting = false;  // a new focus forgets the key that waited
      }
      const Translation out = translator.translate(event);
      check(out.Keys.empty() && !out.ToggleFullScreen, "other events give nothing");
    }
  }
  return 0;
}
