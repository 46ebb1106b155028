// The PC keys of physical keys: the one table that the window and the page
// both stand on (each front end only turns its events into physical keys).
#include "platform/pc/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/usb_usage.h"

namespace qv::platform::pc {
namespace {

// Short names keep the table rows narrow. Rows join them with | and write 0 when nothing is held.
// N says that the lock is on, not that its key is down, so it stands beside the held keys in the
// same value.
constexpr Modifiers S = modifier::Shift;
constexpr Modifiers C = modifier::Ctrl;
constexpr Modifiers A = modifier::Alt;
constexpr Modifiers G = modifier::AltGr;
constexpr Modifiers N = modifier::NumLock;

// Takes a capital from 'A' to 'Z' and relies on the usages of the letters running in alphabetical
// order: letter('Q') is usage::A + 16. It names the place on a US keyboard, not the character that
// a layout puts there. Keep usage::A qualified, since a bare A here is the Alt modifier.
constexpr std::uint8_t letter(char l) {
  return static_cast<std::uint8_t>(usage::A + (l - 'A'));
}
// The usages run from 1 to 9 with 0 after them, so '0' is taken apart; the subtraction would give
// it -1, the usage before Digit1. digit('7') is usage::Digit1 + 6.
constexpr std::uint8_t digit(char d) {
  return d == '0' ? usage::Digit0 : static_cast<std::uint8_t>(usage::Digit1 + (d - '1'));
}
// The keypad has the same order, 1 to 9 and then 0, but usages of its own, so keypad('7') and
// digit('7') are different keys.
constexpr std::uint8_t keypad(char d) {
  return d == '0' ? usage::Numpad0 : static_cast<std::uint8_t>(usage::Numpad1 + (d - '1'));
}
// Counts from 1, as the keys are labelled: f(12) is usage::F1 + 11.
constexpr std::uint8_t f(int n) {
  return static_cast<std::uint8_t>(usage::F1 + n - 1);
}

// Turns a list of keys into text, so that a failed comparison prints both sides in numbers. Order
// and count matter: {'t', 0} after {130, 0} gives "(130,0)(116,0)", and an empty list gives an
// empty string.
std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) {
    out += "(" + std::to_string(k.Character) + "," + std::to_string(k.Scan) + ")";
  }
  return out;
}

// One row: the physical key, what is held with it, the text that the system made of it, and the PC
// keys that must come out. An empty Keys means that the press delivers nothing. Text is Unicode
// and Character is the PC's own code, so U+00E9 goes in and 130 comes out.
struct Case {
  const char* Name;
  std::uint8_t Usage;
  Modifiers Held;
  std::u32string Text;
  std::vector<Key> Keys;
};

// Character and scan code come from different places. With Ctrl on the Y place of a German
// keyboard, the text z gives the control code 26 while the place gives scan code 21. Where the
// text holds no Latin letter, as with a Cyrillic one, the letter of the place is used instead.
// AltGr, or Ctrl and Alt together, lets the text through unchanged; Alt by itself drops the text
// of a letter and leaves Character 0 with the scan code.
TEST(PcKeyboard, PhysicalKeysToPcKeys) {
  // A Character of 0 leaves the meaning to Scan, and many modified keys have scan codes of their
  // own. Some run in sequence: Alt+1 to Alt+0 are 120 to 129, with minus and equals next at 130
  // and 131, and Shift+F1 to Shift+F10 are 84 to 93. F11 and F12 stand outside those runs, with
  // 135 and 136 under Shift, 137 and 138 under Ctrl, 139 and 140 under Alt, so they have rows of
  // their own.
  const Case cases[] = {
      // Typed characters, with the scan code of the key that typed them.
      {"a", letter('A'), 0, U"a", {{'a', 30}}},
      {"a capital", letter('A'), S, U"A", {{'A', 30}}},
      {"a digit", digit('7'), 0, U"7", {{'7', 8}}},
      {"the space bar", usage::Space, 0, U" ", {{' ', 57}}},
      {"the layout's character on a key: e acute on the 2 key",
       digit('2'),
       0,
       U"\u00e9",
       {{130, 3}}},
      {"a character outside code page 437 gives nothing", letter('E'), 0, U"\u20ac", {}},
      {"a PC glyph of a control code is no character", usage::None, 0, U"\u263a", {}},
      {"a box line without a key", usage::None, 0, U"\u2500", {{196, 0}}},
      {"a character outside the BMP", usage::None, 0, U"\U0001F600", {}},
      {"several characters without a key",
       usage::None,
       0,
       U"\u00e9t\u00e9",
       {{130, 0}, {'t', 0}, {130, 0}}},
      {"a character key without its text gives nothing", letter('A'), 0, U"", {}},
      {"text of a key the PC lacks: scan code 0", 0x87, 0, U"\\", {{'\\', 0}}},
      {"the keypad slash", usage::NumpadDivide, 0, U"/", {{'/', 53}}},
      {"the keypad plus", usage::NumpadAdd, N, U"+", {{'+', 78}}},
      {"the ISO key beside left Shift", usage::IntlBackslash, 0, U"<", {{'<', 86}}},
      // AltGr, and Ctrl with Alt as some systems report it: the text is typed.
      {"AltGr+Q on a German layout", letter('Q'), G, U"@", {{'@', 16}}},
      {"AltGr reported with Right Alt too", letter('Q'), G | A, U"@", {{'@', 16}}},
      {"AltGr as Ctrl+Alt", letter('Q'), C | A, U"@", {{'@', 16}}},
      {"AltGr with Ctrl: still the text", letter('Q'), G | C, U"@", {{'@', 16}}},
      {"AltGr on a key that types nothing", letter('A'), G, U"", {}},
      {"Alt without AltGr keeps its PC key", letter('Q'), A, U"q", {{0, 16}}},
      {"AltGr leaves the grey keys as they are", usage::ArrowUp, G, U"", {{0, 72}}},
      // Control codes.
      {"Enter", usage::Enter, 0, U"", {keys::Enter}},
      {"the keypad Enter", usage::NumpadEnter, 0, U"", {keys::Enter}},
      {"Ctrl+Enter", usage::Enter, C, U"", {{10, 28}}},
      {"Alt+Enter", usage::Enter, A, U"", {{0, 28}}},
      {"Backspace", usage::Backspace, 0, U"", {keys::Backspace}},
      {"Ctrl+Backspace", usage::Backspace, C, U"", {{127, 14}}},
      {"Alt+Backspace", usage::Backspace, A, U"", {{0, 14}}},
      {"Tab", usage::Tab, 0, U"", {keys::Tab}},
      {"Shift+Tab", usage::Tab, S, U"", {{0, 15}}},
      {"Ctrl+Tab", usage::Tab, C, U"", {{0, 148}}},
      {"Alt+Tab", usage::Tab, A, U"", {{0, 165}}},
      {"Ctrl+Alt+Tab is nothing, not Ctrl+Break", usage::Tab, C | A, U"", {}},
      {"Esc", usage::Escape, 0, U"", {keys::Escape}},
      {"Alt+Esc", usage::Escape, A, U"", {{0, 1}}},
      {"Ctrl+A", letter('A'), C, U"a", {{1, 30}}},
      {"Ctrl+C", letter('C'), C, U"c", {keys::CtrlC}},
      {"Ctrl+Shift+C", letter('C'), C | S, U"C", {keys::CtrlC}},
      {"Ctrl+Z", letter('Z'), C, U"z", {{26, 44}}},
      {"Ctrl+letter of the layout: z on the Y place of a German keyboard",
       letter('Y'),
       C,
       U"z",
       {{26, 21}}},
      {"Ctrl+letter of the layout: q on the A place", letter('A'), C, U"q", {{17, 30}}},
      {"Ctrl+letter without a Latin letter on the key: the place's letter",
       letter('C'),
       C,
       U"\u0441",
       {keys::CtrlC}},
      {"Ctrl+letter without a character", letter('C'), C, U"", {keys::CtrlC}},
      {"Ctrl+[ is Esc's code", usage::BracketLeft, C, U"[", {{27, 26}}},
      {"Ctrl+\\ is a control code", usage::Backslash, C, U"\\", {{28, 43}}},
      {"Ctrl+]", usage::BracketRight, C, U"]", {{29, 27}}},
      {"Ctrl+6", digit('6'), C, U"6", {{30, 7}}},
      {"Ctrl+-", usage::Minus, C, U"-", {{31, 12}}},
      {"Ctrl+2, the NUL key", digit('2'), C, U"2", {{0, 3}}},
      {"Ctrl+Space", usage::Space, C, U" ", {{' ', 57}}},
      {"Ctrl+1 has no PC form", digit('1'), C, U"1", {}},
      {"Ctrl+= has no PC form", usage::Equal, C | S, U"+", {}},
      {"Ctrl with text but no key", usage::None, C, U"c", {}},
      // The break key.
      {"Ctrl+Pause is Ctrl+Break", usage::Pause, C, U"", {keys::CtrlBreak}},
      {"Ctrl+Scroll Lock is Ctrl+Break", usage::ScrollLock, C, U"", {keys::CtrlBreak}},
      {"Ctrl+Alt+Pause is Ctrl+Break", usage::Pause, C | A, U"", {keys::CtrlBreak}},
      {"Pause alone is nothing", usage::Pause, 0, U"", {}},
      {"Scroll Lock alone is nothing", usage::ScrollLock, 0, U"", {}},
      // Alt with a character key: its scan code alone.
      {"Alt+X", letter('X'), A, U"x", {{0, 45}}},
      {"Alt+1", digit('1'), A, U"1", {{0, 120}}},
      {"Alt+0", digit('0'), A, U"0", {{0, 129}}},
      {"Alt+-", usage::Minus, A, U"-", {{0, 130}}},
      {"Alt+=", usage::Equal, A, U"=", {{0, 131}}},
      {"Alt+Space", usage::Space, A, U" ", {{' ', 57}}},
      {"Alt+comma", usage::Comma, A, U",", {{0, 51}}},
      {"Alt+keypad plus composes nothing", usage::NumpadAdd, A | N, U"+", {}},
      {"Alt with text but no key", usage::None, A, U"x", {}},
      // The grey keys plain and with Shift, Ctrl and Alt.
      {"Up", usage::ArrowUp, 0, U"", {{0, scan::Up}}},
      {"Down", usage::ArrowDown, 0, U"", {{0, scan::Down}}},
      {"Left", usage::ArrowLeft, 0, U"", {{0, scan::Left}}},
      {"Right", usage::ArrowRight, 0, U"", {{0, scan::Right}}},
      {"Home", usage::Home, 0, U"", {{0, scan::Home}}},
      {"End", usage::End, 0, U"", {{0, scan::End}}},
      {"Page Up", usage::PageUp, 0, U"", {{0, scan::PageUp}}},
      {"Page Down", usage::PageDown, 0, U"", {{0, scan::PageDown}}},
      {"Insert", usage::Insert, 0, U"", {{0, scan::Insert}}},
      {"Delete", usage::Delete, 0, U"", {{0, scan::Delete}}},
      {"Shift+Down", usage::ArrowDown, S, U"", {{0, scan::Down}}},
      {"Shift+Home", usage::Home, S, U"", {{0, scan::Home}}},
      {"Ctrl+Up", usage::ArrowUp, C, U"", {{0, 141}}},
      {"Ctrl+Down", usage::ArrowDown, C, U"", {{0, 145}}},
      {"Ctrl+Left", usage::ArrowLeft, C, U"", {{0, scan::CtrlLeft}}},
      {"Ctrl+Right", usage::ArrowRight, C, U"", {{0, scan::CtrlRight}}},
      {"Ctrl+Home", usage::Home, C, U"", {{0, scan::CtrlHome}}},
      {"Ctrl+End", usage::End, C, U"", {{0, scan::CtrlEnd}}},
      {"Ctrl+Page Up", usage::PageUp, C, U"", {{0, 132}}},
      {"Ctrl+Page Down", usage::PageDown, C, U"", {{0, 118}}},
      {"Ctrl+Insert", usage::Insert, C, U"", {{0, 146}}},
      {"Ctrl+Delete", usage::Delete, C, U"", {{0, 147}}},
      {"Alt+Up", usage::ArrowUp, A, U"", {{0, 152}}},
      {"Alt+Down", usage::ArrowDown, A, U"", {{0, 160}}},
      {"Alt+Left", usage::ArrowLeft, A, U"", {{0, 155}}},
      {"Alt+Right", usage::ArrowRight, A, U"", {{0, 157}}},
      {"Alt+Home", usage::Home, A, U"", {{0, 151}}},
      {"Alt+End", usage::End, A, U"", {{0, 159}}},
      {"Alt+Page Up", usage::PageUp, A, U"", {{0, 153}}},
      {"Alt+Page Down", usage::PageDown, A, U"", {{0, 161}}},
      {"Alt+Insert", usage::Insert, A, U"", {{0, 162}}},
      {"Alt+Delete", usage::Delete, A, U"", {{0, 163}}},
      {"Ctrl+Alt+Delete is the desktop's", usage::Delete, C | A, U"", {}},
      // The function keys.
      {"F1", f(1), 0, U"", {{0, scan::F1}}},
      {"F10", f(10), 0, U"", {{0, scan::F10}}},
      {"F11", f(11), 0, U"", {{0, scan::F11}}},
      {"F12", f(12), 0, U"", {{0, scan::F12}}},
      {"Shift+F1", f(1), S, U"", {{0, 84}}},
      {"Shift+F10", f(10), S, U"", {{0, 93}}},
      {"Shift+F11", f(11), S, U"", {{0, 135}}},
      {"Shift+F12", f(12), S, U"", {{0, 136}}},
      {"Ctrl+F5", f(5), C, U"", {{0, 98}}},
      {"Ctrl+F11", f(11), C, U"", {{0, 137}}},
      {"Ctrl+F12", f(12), C, U"", {{0, 138}}},
      {"Alt+F10", f(10), A, U"", {{0, 113}}},
      {"Alt+F11", f(11), A, U"", {{0, 139}}},
      {"Alt+F12", f(12), A, U"", {{0, 140}}},
      {"Ctrl+Alt+F1 is the desktop's", f(1), C | A, U"", {}},
      // The keypad by Num Lock, which Shift turns round.
      {"keypad 7 with Num Lock: the digit with the keypad's scan code",
       keypad('7'),
       N,
       U"7",
       {{'7', 71}}},
      {"keypad . with Num Lock", usage::NumpadDecimal, N, U".", {{'.', 83}}},
      {"keypad 7 without Num Lock is Home", keypad('7'), 0, U"", {{0, scan::Home}}},
      {"keypad 8 without Num Lock is Up", keypad('8'), 0, U"", {{0, scan::Up}}},
      {"keypad 3 without Num Lock is Page Down", keypad('3'), 0, U"", {{0, scan::PageDown}}},
      {"keypad 0 without Num Lock is Ins", keypad('0'), 0, U"", {{0, scan::Insert}}},
      {"keypad . without Num Lock is Del", usage::NumpadDecimal, 0, U"", {{0, scan::Delete}}},
      {"keypad 5 without Num Lock", keypad('5'), 0, U"", {{0, 76}}},
      {"Ctrl+keypad 5 without Num Lock", keypad('5'), C, U"", {{0, 143}}},
      {"Alt+keypad 5 is nothing", keypad('5'), A, U"", {}},
      {"keypad 1 with Num Lock and Shift is End", keypad('1'), N | S, U"", {{0, scan::End}}},
      {"Shift+keypad 7 without Num Lock is the digit", keypad('7'), S, U"", {{'7', 71}}},
      {"Shift+keypad 7 without Num Lock, as the desktop typed it",
       keypad('7'),
       S,
       U"7",
       {{'7', 71}}},
      {"Shift+keypad . without Num Lock", usage::NumpadDecimal, S, U"", {{'.', 83}}},
      {"keypad 4 with Ctrl is Ctrl+Left", keypad('4'), N | C, U"", {{0, scan::CtrlLeft}}},
      {"Alt+keypad 7 is Alt+Home", keypad('7'), A, U"", {{0, 151}}},
      {"the digit that a keypad key typed counts whatever the lock says",
       keypad('7'),
       0,
       U"7",
       {{'7', 71}}},
      // Keys the PC does not deliver.
      {"Shift alone", 0xE1, S, U"", {}},
      {"Right Alt alone", usage::AltRight, A, U"", {}},
      {"Num Lock", usage::NumLock, N, U"", {}},
      {"Caps Lock", usage::CapsLock, 0, U"", {}},
      {"Print Screen", usage::PrintScreen, 0, U"", {}},
      {"nothing at all", usage::None, 0, U"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The braces fill the key press in the order usage, modifiers, text. Both sides go through
    // show, so a missing key, an extra one or a changed order fails as well as a wrong number.
    EXPECT_EQ(show(pcKeys({c.Usage, c.Held, c.Text})), show(c.Keys));
  }
}

// typesText answers from the key and the modifiers alone, before any text is known. The rows hold
// it to the rules of the table above: Ctrl or Alt by itself takes the text away, both together
// count as AltGr, and a keypad digit depends on Num Lock as turned round by Shift.
TEST(PcKeyboard, KeysWhoseTextIsTheirPcKey) {
  struct TextCase {
    const char* Name;
    std::uint8_t Usage;
    Modifiers Held;
    // True where the text decides the PC key, false where the key and its modifiers do, or where
    // the PC has no such key.
    bool Typed;
  };
  const TextCase cases[] = {
      {"a letter", letter('A'), 0, true},
      {"a shifted letter", letter('A'), S, true},
      {"the keypad's slash", usage::NumpadDivide, 0, true},
      {"AltGr with a letter", letter('Q'), G | A, true},
      {"Ctrl and Alt with a letter", letter('Q'), C | A, true},
      {"Ctrl with a letter", letter('A'), C, false},
      {"Alt with a letter", letter('A'), A, false},
      {"keypad digit with Num Lock", keypad('7'), N, true},
      {"keypad digit with Shift and no Num Lock", keypad('7'), S, true},
      {"keypad digit without Num Lock", keypad('7'), 0, false},
      {"keypad digit with Num Lock and Shift", keypad('7'), N | S, false},
      {"keypad digit with Num Lock and Ctrl", keypad('7'), N | C, false},
      {"Enter", usage::Enter, 0, false},
      {"Up", usage::ArrowUp, 0, false},
      {"a key the PC lacks", 0x87, 0, false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(typesText(c.Usage, c.Held), c.Typed);
    // A key whose PC key is its text gives nothing without the text.
    if (c.Typed && c.Usage != keypad('7')) {
      // This ties typesText to pcKeys: if the first says that the text decides, the second must
      // deliver nothing while the text is empty. Keypad 7 is left out because pcKeys can name its
      // digit unaided: with Shift and no Num Lock it gives {'7', 71} even for empty text.
      EXPECT_TRUE(pcKeys({c.Usage, c.Held, U""}).empty());
    }
  }
}

TEST(PcKeyboard, EveryCharacterKeyHasItsOwnScanCode) {
  // The places of a US keyboard's character keys, and their set 1 codes:
  // no two share one, and none takes a code of the keys without a
  // character.
  std::vector<int> seen(256, 0);
  // The usages from A to Slash are one unbroken run: letters, digits, a few control keys, the
  // space bar and the punctuation. The ISO key beside left Shift lies outside it and is not
  // covered here.
  for (int u = usage::A; u <= usage::Slash; ++u) {
    const auto place = static_cast<std::uint8_t>(u);
    // These lie inside the run but are not character places of a US keyboard, so they are passed
    // over. A key added to this list loses its check for a shared scan code.
    if (place == usage::Enter || place == usage::Escape || place == usage::Backspace ||
        place == usage::Tab || place == usage::NonUsHash) {
      continue;
    }
    // This local does not hide the scope in scan::F1 below, because a name before :: is looked up
    // without regard to variables.
    const auto scan = characterKeyScan(place);
    // An assertion that ends the test, since the lines below read the value and an empty optional
    // has none.
    ASSERT_TRUE(scan.has_value()) << "usage " << u;
    // The count is compared before it goes up, so the first key with a code sees 0 and passes, and
    // a second one sees 1 and fails. The cast to int makes the message print a number where a byte
    // would come out as a character.
    EXPECT_EQ(seen[*scan]++, 0) << "usage " << u << " shares scan " << int(*scan);
    // F1 has code 59 in set 1 and the highest code among these places is the space bar's 57, so a
    // result at or above F1 would collide with the function or grey keys.
    EXPECT_LT(*scan, scan::F1) << "usage " << u;
  }
}

}  // namespace
}  // namespace qv::platform::pc
