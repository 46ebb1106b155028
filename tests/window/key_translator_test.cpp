#include "platform/window/key_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qv::platform::window {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint16 mod) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

// A step of a test: one SDL event.
struct Step {
  SDL_Event Event;
};

Step down(SDL_Scancode code, Uint16 mod = KMOD_NONE, SDL_Keycode sym = SDLK_UNKNOWN) {
  if (sym == SDLK_UNKNOWN) sym = SDL_SCANCODE_TO_KEYCODE(code);
  return {keyEvent(SDL_KEYDOWN, code, sym, mod)};
}
Step letterDown(SDL_Scancode code, char letter, Uint16 mod = KMOD_NONE) {
  return down(code, mod, static_cast<SDL_Keycode>(letter));
}
Step up(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  return {keyEvent(SDL_KEYUP, code, SDL_SCANCODE_TO_KEYCODE(code), mod)};
}
Step text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return {event};
}
Step focusGained() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  return {event};
}

std::vector<Key> keysOf(const std::vector<Step>& steps, bool* fullScreen = nullptr) {
  KeyTranslator translator;
  std::vector<Key> keys;
  for (const Step& step : steps) {
    const Translation t = translator.translate(step.Event);
    keys.insert(keys.end(), t.Keys.begin(), t.Keys.end());
    if (fullScreen != nullptr && t.ToggleFullScreen) *fullScreen = true;
  }
  return keys;
}

std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) {
    out += "(" + std::to_string(k.Character) + "," + std::to_string(k.Scan) + ")";
  }
  return out;
}

constexpr Uint16 Num = KMOD_NUM;

TEST(WindowKeyTranslator, EventsToPcKeys) {
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<Key> Keys;
  };
  const Case cases[] = {
      // Characters come from text input with the scan code of their key.
      {"a", {letterDown(SDL_SCANCODE_A, 'a'), text("a"), up(SDL_SCANCODE_A)}, {{'a', 30}}},
      {"shifted A",
       {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), letterDown(SDL_SCANCODE_A, 'a', KMOD_LSHIFT),
        text("A")},
       {{'A', 30}}},
      {"digit 7", {down(SDL_SCANCODE_7), text("7")}, {{'7', 8}}},
      {"space", {down(SDL_SCANCODE_SPACE), text(" ")}, {{' ', 57}}},
      {"the layout's character on a key: e acute on the 2 key",
       {down(SDL_SCANCODE_2, KMOD_NONE, 0xE9), text("\xC3\xA9")},
       {{130, 3}}},
      {"several characters in one text event",
       {text("\xC3\xA9t\xC3\xA9")},
       {{130, 0}, {'t', 0}, {130, 0}}},
      {"a character outside code page 437 is dropped",
       {down(SDL_SCANCODE_E), text("\xE2\x82\xAC")},
       {}},
      {"a key-down of a character key gives nothing by itself", {down(SDL_SCANCODE_A)}, {}},
      // Control keys come from key-down.
      {"Enter", {down(SDL_SCANCODE_RETURN)}, {keys::Enter}},
      {"keypad Enter", {down(SDL_SCANCODE_KP_ENTER)}, {keys::Enter}},
      {"Ctrl+Enter", {down(SDL_SCANCODE_RETURN, KMOD_LCTRL)}, {{10, 28}}},
      {"Backspace", {down(SDL_SCANCODE_BACKSPACE)}, {keys::Backspace}},
      {"Ctrl+Backspace", {down(SDL_SCANCODE_BACKSPACE, KMOD_RCTRL)}, {{127, 14}}},
      {"Tab", {down(SDL_SCANCODE_TAB)}, {keys::Tab}},
      {"Shift+Tab", {down(SDL_SCANCODE_TAB, KMOD_LSHIFT)}, {{0, 15}}},
      {"Ctrl+Tab", {down(SDL_SCANCODE_TAB, KMOD_LCTRL)}, {{0, 148}}},
      {"Ctrl+Alt+Tab is nothing, not Ctrl+Break",
       {down(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LALT)},
       {}},
      {"Esc", {down(SDL_SCANCODE_ESCAPE)}, {keys::Escape}},
      {"Ctrl+A", {letterDown(SDL_SCANCODE_A, 'a', KMOD_LCTRL)}, {{1, 30}}},
      {"Ctrl+C", {letterDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL)}, {keys::CtrlC}},
      {"Ctrl+Z", {letterDown(SDL_SCANCODE_Z, 'z', KMOD_RCTRL)}, {{26, 44}}},
      {"Ctrl+letter of the layout: z on the Y place of a German keyboard",
       {letterDown(SDL_SCANCODE_Y, 'z', KMOD_LCTRL)},
       {{26, 21}}},
      {"Ctrl+letter without a Latin letter on the key: the place's letter",
       {down(SDL_SCANCODE_C, KMOD_LCTRL, 0x441)},
       {{3, 46}}},
      {"Ctrl+[ is Esc's code", {down(SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL)}, {{27, 26}}},
      {"Ctrl+\\ is only a control code here",
       {down(SDL_SCANCODE_BACKSLASH, KMOD_LCTRL)},
       {{28, 43}}},
      {"Ctrl+1 has no PC form", {down(SDL_SCANCODE_1, KMOD_LCTRL)}, {}},
      // The break key.
      {"Ctrl+Pause is Ctrl+Break", {down(SDL_SCANCODE_PAUSE, KMOD_LCTRL)}, {keys::CtrlBreak}},
      {"Ctrl+Scroll Lock is Ctrl+Break",
       {down(SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL)},
       {keys::CtrlBreak}},
      {"Pause alone is nothing", {down(SDL_SCANCODE_PAUSE)}, {}},
      // Text typed with Ctrl or Alt held is dropped; the key-down counts.
      {"Ctrl+C with the text the desktop sends for it",
       {down(SDL_SCANCODE_LCTRL, KMOD_LCTRL), letterDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL),
        text("c")},
       {keys::CtrlC}},
      {"Alt+x gives the PC's Alt key, not the text",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), letterDown(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x")},
       {{0, 45}}},
      {"Alt+1", {down(SDL_SCANCODE_1, KMOD_LALT)}, {{0, 120}}},
      {"Alt+=", {down(SDL_SCANCODE_EQUALS, KMOD_LALT)}, {{0, 131}}},
      {"text after Alt is let go counts",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), up(SDL_SCANCODE_LALT), down(SDL_SCANCODE_B), text("b")},
       {{'b', 48}}},
      {"a regained focus lets go of the Alt of Alt+Tab",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), focusGained(), text("q")},
       {{'q', 0}}},
      {"AltGr characters are typed", {down(SDL_SCANCODE_Q, KMOD_MODE), text("@")}, {{'@', 16}}},
      // Grey keys and their Ctrl forms.
      {"Up", {down(SDL_SCANCODE_UP)}, {{0, scan::Up}}},
      {"Shift+Down", {down(SDL_SCANCODE_DOWN, KMOD_LSHIFT)}, {{0, scan::Down}}},
      {"Ctrl+Left", {down(SDL_SCANCODE_LEFT, KMOD_LCTRL)}, {{0, scan::CtrlLeft}}},
      {"Ctrl+Right", {down(SDL_SCANCODE_RIGHT, KMOD_LCTRL)}, {{0, scan::CtrlRight}}},
      {"Ctrl+Home", {down(SDL_SCANCODE_HOME, KMOD_LCTRL)}, {{0, scan::CtrlHome}}},
      {"Ctrl+End", {down(SDL_SCANCODE_END, KMOD_LCTRL)}, {{0, scan::CtrlEnd}}},
      {"Alt+Up", {down(SDL_SCANCODE_UP, KMOD_LALT)}, {{0, 152}}},
      {"Insert", {down(SDL_SCANCODE_INSERT)}, {{0, scan::Insert}}},
      {"Delete", {down(SDL_SCANCODE_DELETE)}, {{0, scan::Delete}}},
      {"Page Down", {down(SDL_SCANCODE_PAGEDOWN)}, {{0, scan::PageDown}}},
      // The keypad by Num Lock.
      {"keypad 7 with Num Lock: the digit with the keypad's scan code",
       {down(SDL_SCANCODE_KP_7, Num), text("7")},
       {{'7', 71}}},
      {"keypad 7 without Num Lock is Home", {down(SDL_SCANCODE_KP_7)}, {{0, scan::Home}}},
      {"keypad 1 with Num Lock and Shift is End",
       {down(SDL_SCANCODE_KP_1, Num | KMOD_LSHIFT)},
       {{0, scan::End}}},
      {"keypad 4 with Ctrl is Ctrl+Left",
       {down(SDL_SCANCODE_KP_4, Num | KMOD_LCTRL)},
       {{0, scan::CtrlLeft}}},
      {"keypad . without Num Lock is Del", {down(SDL_SCANCODE_KP_PERIOD)}, {{0, scan::Delete}}},
      {"keypad 5 without Num Lock", {down(SDL_SCANCODE_KP_5)}, {{0, 76}}},
      {"keypad + types +", {down(SDL_SCANCODE_KP_PLUS, Num), text("+")}, {{'+', 78}}},
      // Function keys.
      {"F1", {down(SDL_SCANCODE_F1)}, {{0, scan::F1}}},
      {"F10", {down(SDL_SCANCODE_F10)}, {{0, scan::F10}}},
      {"Shift+F1", {down(SDL_SCANCODE_F1, KMOD_LSHIFT)}, {{0, 84}}},
      {"Ctrl+F5", {down(SDL_SCANCODE_F5, KMOD_LCTRL)}, {{0, 98}}},
      {"Alt+F10", {down(SDL_SCANCODE_F10, KMOD_LALT)}, {{0, 113}}},
      {"F11", {down(SDL_SCANCODE_F11)}, {{0, scan::F11}}},
      {"Ctrl+F12", {down(SDL_SCANCODE_F12, KMOD_LCTRL)}, {{0, 138}}},
      // Keys the PC does not deliver.
      {"Shift alone", {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}, {}},
      {"Num Lock", {down(SDL_SCANCODE_NUMLOCKCLEAR, Num)}, {}},
      {"a media key", {down(SDL_SCANCODE_VOLUMEUP)}, {}},
      {"Alt+Enter belongs to the window", {down(SDL_SCANCODE_RETURN, KMOD_LALT)}, {}},
      // Repeats as the desktop delivers them.
      {"a held key repeats",
       {down(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_BACKSPACE)},
       {keys::Backspace, keys::Backspace, keys::Backspace}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(show(keysOf(c.Steps)), show(c.Keys));
  }
}

TEST(WindowKeyTranslator, AltEnterTogglesFullScreenAndGivesNoKey) {
  bool fullScreen = false;
  const auto keys = keysOf(
      {down(SDL_SCANCODE_LALT, KMOD_LALT), down(SDL_SCANCODE_RETURN, KMOD_LALT)}, &fullScreen);
  EXPECT_TRUE(fullScreen);
  EXPECT_TRUE(keys.empty());
  bool plain = false;
  keysOf({down(SDL_SCANCODE_RETURN)}, &plain);
  EXPECT_FALSE(plain);
}

TEST(WindowKeyTranslator, EveryCharacterKeyHasItsOwnScanCode) {
  // The places of a US keyboard's character keys, and their set 1 codes:
  // no two share one, and none takes a code of the keys without a
  // character.
  std::vector<int> seen(256, 0);
  for (int code = SDL_SCANCODE_A; code <= SDL_SCANCODE_SLASH; ++code) {
    const auto place = static_cast<SDL_Scancode>(code);
    if (place == SDL_SCANCODE_RETURN || place == SDL_SCANCODE_ESCAPE ||
        place == SDL_SCANCODE_BACKSPACE || place == SDL_SCANCODE_TAB ||
        place == SDL_SCANCODE_NONUSHASH) {
      continue;
    }
    const auto scan = characterKeyScan(place);
    ASSERT_TRUE(scan.has_value()) << SDL_GetScancodeName(place);
    EXPECT_EQ(seen[*scan]++, 0) << SDL_GetScancodeName(place) << " shares scan " << int(*scan);
    EXPECT_LT(*scan, scan::F1) << SDL_GetScancodeName(place);
  }
}

}  // namespace
}  // namespace qv::platform::window
