/*
 * Feeds short sequences of hand-built SDL events to a KeyTranslator and compares the PC keys that
 * come out with the expected ones. Small builders make one event each, keysOf passes a sequence in
 * order to a new translator and joins its output, and show turns a key list into text for the
 * comparison. The order of the steps matters, because a character key's key-down and the text
 * event after it make one key between them. No state passes from one sequence to the next.
 */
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
  // SDL_Event is a union whose members begin with the type, so this writes the same storage as the
  // line before and only names the member in use.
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

// Without a symbol the key gets its scancode with SDL's mask bit set: SDL_SCANCODE_A becomes
// 0x40000004, not 'a'. A case that depends on the layout's letter must therefore pass the symbol,
// as letterDown does.
Step down(SDL_Scancode code, Uint16 mod = KMOD_NONE, SDL_Keycode sym = SDLK_UNKNOWN) {
  if (sym == SDLK_UNKNOWN) sym = SDL_SCANCODE_TO_KEYCODE(code);
  return {keyEvent(SDL_KEYDOWN, code, sym, mod)};
}
// SDL's symbol for a Latin letter is its lower-case ASCII code, so the cast is enough. The letter
// may differ from the scancode's name, as with 'z' on SDL_SCANCODE_Y.
Step letterDown(SDL_Scancode code, char letter, Uint16 mod = KMOD_NONE) {
  return down(code, mod, static_cast<SDL_Keycode>(letter));
}
// The modifiers are those left after the release, so letting go of Left Alt is sent with
// KMOD_NONE.
Step up(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  return {keyEvent(SDL_KEYUP, code, SDL_SCANCODE_TO_KEYCODE(code), mod)};
}
Step text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.type = SDL_TEXTINPUT;
  // The bound keeps the copy inside SDL's fixed array. strncpy fills what a shorter text leaves
  // with zeros, which ends the string.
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

// Returns the keys of all steps in one list, so a case can't tell which step gave a key. The
// full-screen flag is only ever raised here: the caller has to start it at false.
std::vector<Key> keysOf(const std::vector<Step>& steps, bool* fullScreen = nullptr,
                        bool rightAltIsAltGr = false) {
  KeyTranslator translator;
  // Set before the first event, since it decides whether KMOD_RALT counts as Alt or as AltGr.
  translator.setRightAltIsAltGr(rightAltIsAltGr);
  std::vector<Key> keys;
  for (const Step& step : steps) {
    const Translation t = translator.translate(step.Event);
    // One event can give several keys, as a text event with three characters does, or none.
    keys.insert(keys.end(), t.Keys.begin(), t.Keys.end());
    if (fullScreen != nullptr && t.ToggleFullScreen) *fullScreen = true;
  }
  return keys;
}

std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) {
    // The character is written as a number because it may be 0 or lie beyond ASCII: {'a', 30}
    // becomes "(97,30)". An empty list gives an empty string.
    out += "(" + std::to_string(k.Character) + "," + std::to_string(k.Scan) + ")";
  }
  return out;
}

constexpr Uint16 Num = KMOD_NUM;

// The window's own part: SDL's events as physical keys for the PC model
// (whose rules tests/pc/pc_keyboard_test.cpp holds): a character key's
// key-down paired with the text that follows it, SDL's modifiers, the
// layout's letter for Ctrl, a regained focus, and keys SDL has beyond the
// keyboard's.
TEST(WindowKeyTranslator, EventsToPcKeys) {
  // Keys is the entire output expected, so an empty list demands that no step gives a key. In a
  // key, character 0 means a key without a character, and scan code 0 means text that no key-down
  // could be paired with.
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<Key> Keys;
  };
  // Characters are code page 437's: e acute arrives as the bytes C3 A9, is U+00E9 and comes out as
  // 130. In the malformed text, C3 needs a continuation byte and "(" is none, so "(" survives
  // alone, and E2 82 at the end is cut short. Ctrl turns a letter into its place in the alphabet:
  // z is the 26th, so it gives 26, while the scan code 21 stays that of the key pressed.
  const Case cases[] = {
      // Characters come from text input with the scan code of their key.
      {"a", {letterDown(SDL_SCANCODE_A, 'a'), text("a"), up(SDL_SCANCODE_A)}, {{'a', 30}}},
      {"shifted A",
       {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), letterDown(SDL_SCANCODE_A, 'a', KMOD_LSHIFT),
        text("A")},
       {{'A', 30}}},
      {"the layout's character on a key: e acute on the 2 key",
       {down(SDL_SCANCODE_2, KMOD_NONE, 0xE9), text("\xC3\xA9")},
       {{130, 3}}},
      {"several characters in one text event",
       {text("\xC3\xA9t\xC3\xA9")},
       {{130, 0}, {'t', 0}, {130, 0}}},
      {"malformed UTF-8 gives no character, the rest counts", {text("\xC3(\xE2\x82")}, {{'(', 0}}},
      {"a character outside code page 437 is dropped",
       {down(SDL_SCANCODE_E), text("\xE2\x82\xAC")},
       {}},
      {"a key-down of a character key gives nothing by itself", {down(SDL_SCANCODE_A)}, {}},
      {"text after a key without a character has no scan code",
       {down(SDL_SCANCODE_A), down(SDL_SCANCODE_UP), text("a")},
       {{0, scan::Up}, {'a', 0}}},
      {"keypad 7 with Num Lock: the digit with the keypad's scan code",
       {down(SDL_SCANCODE_KP_7, Num), text("7")},
       {{'7', 71}}},
      {"Shift+keypad 7 without Num Lock: the digit that the desktop types",
       {down(SDL_SCANCODE_KP_7, KMOD_LSHIFT), text("7")},
       {{'7', 71}}},
      {"Shift+keypad 7 without Num Lock that types nothing: the digit at its key-up",
       {down(SDL_SCANCODE_KP_7, KMOD_LSHIFT), up(SDL_SCANCODE_KP_7, KMOD_LSHIFT)},
       {{'7', 71}}},
      {"... or at the next key-down, before that key's own",
       {down(SDL_SCANCODE_KP_7, KMOD_LSHIFT), down(SDL_SCANCODE_KP_1, KMOD_LSHIFT), text("1")},
       {{'7', 71}, {'1', 79}}},
      {"a key-up settles a key once",
       {down(SDL_SCANCODE_KP_7, KMOD_LSHIFT), up(SDL_SCANCODE_KP_7, KMOD_LSHIFT),
        up(SDL_SCANCODE_LSHIFT)},
       {{'7', 71}}},
      {"a dead key types nothing, at its key-up too",
       {down(SDL_SCANCODE_GRAVE, KMOD_NONE, 0x5E), up(SDL_SCANCODE_GRAVE), down(SDL_SCANCODE_E),
        text("\xC3\xAA")},
       {{136, 18}}},
      {"keypad 7 without Num Lock is Home at once", {down(SDL_SCANCODE_KP_7)}, {{0, scan::Home}}},
      {"keypad + types +", {down(SDL_SCANCODE_KP_PLUS, Num), text("+")}, {{'+', 78}}},
      // SDL's modifiers, each as the PC model's.
      {"Shift", {down(SDL_SCANCODE_F1, KMOD_RSHIFT)}, {{0, 84}}},
      {"Ctrl", {down(SDL_SCANCODE_F5, KMOD_RCTRL)}, {{0, 98}}},
      {"Alt", {down(SDL_SCANCODE_F10, KMOD_RALT)}, {{0, 113}}},
      {"Num Lock and Shift", {down(SDL_SCANCODE_KP_1, Num | KMOD_LSHIFT)}, {{0, scan::End}}},
      {"Ctrl+Alt+Tab is nothing, not Ctrl+Break",
       {down(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LALT)},
       {}},
      // Ctrl goes with the layout's letter, which SDL's key symbol names.
      {"Ctrl+C", {letterDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL)}, {keys::CtrlC}},
      {"Ctrl+letter of the layout: z on the Y place of a German keyboard",
       {letterDown(SDL_SCANCODE_Y, 'z', KMOD_LCTRL)},
       {{26, 21}}},
      {"Ctrl+letter without a Latin letter on the key: the place's letter",
       {down(SDL_SCANCODE_C, KMOD_LCTRL, 0x441)},
       {{3, 46}}},
      {"Ctrl+\\ is only a control code here",
       {down(SDL_SCANCODE_BACKSLASH, KMOD_LCTRL)},
       {{28, 43}}},
      {"Ctrl+Enter: the key symbol's control code is no letter",
       {down(SDL_SCANCODE_RETURN, KMOD_LCTRL)},
       {{10, 28}}},
      {"Ctrl+Pause is Ctrl+Break", {down(SDL_SCANCODE_PAUSE, KMOD_LCTRL)}, {keys::CtrlBreak}},
      // Text typed with Ctrl or Alt held is dropped; the key-down counts.
      {"Ctrl+C with the text the desktop sends for it",
       {down(SDL_SCANCODE_LCTRL, KMOD_LCTRL), letterDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL),
        text("c")},
       {keys::CtrlC}},
      {"Alt+x gives the PC's Alt key, not the text",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), letterDown(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x")},
       {{0, 45}}},
      {"text after Alt is let go counts",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), up(SDL_SCANCODE_LALT), down(SDL_SCANCODE_B), text("b")},
       {{'b', 48}}},
      {"a regained focus lets go of the Alt of Alt+Tab",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), focusGained(), text("q")},
       {{'q', 0}}},
      {"a regained focus forgets the key whose text was due",
       {down(SDL_SCANCODE_Q), focusGained(), text("q")},
       {{'q', 0}}},
      // AltGr: SDL's KMOD_MODE, or Ctrl with Alt as some desktops report it.
      {"AltGr characters are typed", {down(SDL_SCANCODE_Q, KMOD_MODE), text("@")}, {{'@', 16}}},
      {"AltGr with Right Alt",
       {down(SDL_SCANCODE_Q, KMOD_MODE | KMOD_RALT), text("@")},
       {{'@', 16}}},
      {"AltGr as Ctrl+Alt", {down(SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT), text("@")}, {{'@', 16}}},
      {"Right Alt without AltGr keeps Alt's PC key",
       {down(SDL_SCANCODE_Q, KMOD_RALT), text("q")},
       {{0, 16}}},
      // Keys the PC does not deliver.
      {"Shift alone", {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}, {}},
      {"Num Lock", {down(SDL_SCANCODE_NUMLOCKCLEAR, Num)}, {}},
      {"a media key", {down(SDL_SCANCODE_VOLUMEUP)}, {}},
      {"SDL's keys past the keyboard's",
       {down(SDL_SCANCODE_AUDIOPLAY), down(SDL_SCANCODE_MODE)},
       {}},
      {"Alt+Enter belongs to the window", {down(SDL_SCANCODE_RETURN, KMOD_LALT)}, {}},
      {"Alt+keypad Enter too", {down(SDL_SCANCODE_KP_ENTER, KMOD_RALT)}, {}},
      // Repeats as the desktop delivers them.
      {"a held key repeats",
       {down(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_BACKSPACE)},
       {keys::Backspace, keys::Backspace, keys::Backspace}},
      {"a held character key repeats its text",
       {down(SDL_SCANCODE_A), text("a"), down(SDL_SCANCODE_A), text("a")},
       {{'a', 30}, {'a', 30}}},
  };
  // These cases run with keysOf's default, where Right Alt is plain Alt. AltGr shows here only
  // through KMOD_MODE or through Ctrl and Alt together.
  for (const Case& c : cases) {
    // All cases fail on the same line, so the name is what tells them apart.
    SCOPED_TRACE(c.Name);
    // Comparing the text makes a failure print both lists in full.
    EXPECT_EQ(show(keysOf(c.Steps)), show(c.Keys));
  }
}

// X reports the layout's AltGr as Right Alt (its ISO_Level3_Shift sits on
// that key); the window tells the translator which one the layout means.
TEST(WindowKeyTranslator, RightAltIsAltGrWhereTheLayoutSaysSo) {
  struct Case {
    const char* Name;
    bool RightAltIsAltGr;
    std::vector<Step> Steps;
    std::vector<Key> Keys;
  };
  // The same Q with KMOD_RALT shows both readings: as AltGr the key-down waits for its text and
  // gives {'@', 16}, as Alt it gives {0, 16} at once and the text is dropped. The fourth-level
  // character C2 BA is U+00BA, which is 167 in code page 437.
  const Case cases[] = {
      {"de: AltGr+Q types @",
       true,
       {down(SDL_SCANCODE_RALT, KMOD_RALT), letterDown(SDL_SCANCODE_Q, 'q', KMOD_RALT), text("@")},
       {{'@', 16}}},
      {"de: AltGr+Shift types its fourth level",
       true,
       {letterDown(SDL_SCANCODE_M, 'm', KMOD_RALT | KMOD_LSHIFT), text("\xC2\xBA")},
       {{167, 50}}},
      {"de: Left Alt+Q stays Alt+Q",
       true,
       {letterDown(SDL_SCANCODE_Q, 'q', KMOD_LALT), text("q")},
       {{0, 16}}},
      {"de: AltGr with a key that has no third level types nothing",
       true,
       {letterDown(SDL_SCANCODE_A, 'a', KMOD_RALT), up(SDL_SCANCODE_A, KMOD_RALT)},
       {}},
      {"us: Right Alt+Q stays Alt+Q, its text dropped",
       false,
       {down(SDL_SCANCODE_RALT, KMOD_RALT), letterDown(SDL_SCANCODE_Q, 'q', KMOD_RALT), text("q")},
       {{0, 16}}},
      {"us: Right Alt+F10 is Alt+F10", false, {down(SDL_SCANCODE_F10, KMOD_RALT)}, {{0, 113}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(show(keysOf(c.Steps, nullptr, c.RightAltIsAltGr)), show(c.Keys));
  }
  // Alt+Enter is Alt's: with AltGr on the right, Right Alt+Enter is not it.
  bool fullScreen = false;
  keysOf({down(SDL_SCANCODE_RETURN, KMOD_RALT)}, &fullScreen, true);
  EXPECT_FALSE(fullScreen);
  // This call has to come second: keysOf never lowers the flag, so the case that must leave it
  // false goes first.
  keysOf({down(SDL_SCANCODE_RETURN, KMOD_RALT)}, &fullScreen, false);
  EXPECT_TRUE(fullScreen);
}

TEST(WindowKeyTranslator, AltEnterTogglesFullScreenAndGivesNoKey) {
  bool fullScreen = false;
  const auto keys = keysOf(
      {down(SDL_SCANCODE_LALT, KMOD_LALT), down(SDL_SCANCODE_RETURN, KMOD_LALT)}, &fullScreen);
  EXPECT_TRUE(fullScreen);
  // Enter must not reach the program as well when it has switched the window's mode.
  EXPECT_TRUE(keys.empty());
  // A new flag, because the first is already true and would hide the result.
  bool plain = false;
  keysOf({down(SDL_SCANCODE_RETURN)}, &plain);
  EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace qv::platform::window
