/*
 * Checks the line editor by itself, without a screen or a keyboard. Each test sets up an EntryLine
 * with its characters, cursor and insert mode, and passes keys to applyKey, which changes that
 * line in place and returns an EditResult. The result tells whether the entry goes on, whether the
 * bell sounds and from where the characters changed. Since the line carries all the state from key
 * to key, a sequence of keys is just repeated calls on the same object.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using platform::Key;
namespace keys = platform::keys;
namespace scan = platform::scan;

// Goes through an unsigned byte because char may be signed, and a negative value would not fit the
// key's character code.
Key ch(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}
// A key without a character: its character code is 0 and the scan code alone tells which key it
// is.
Key ext(std::uint8_t s) {
  return Key{0, s};
}
// Control codes lie 64 below their capital letters, and '@' is 64: 'H' (72) gives 8, which is
// Backspace, and 'Z' (90) gives 26. The letter must be a capital.
constexpr Key CtrlKey(char letter) {
  return Key{static_cast<std::uint8_t>(letter - '@'), 0};
}
using keys::Backspace;
using keys::Tab;

TEST(LineEditor, Keys) {
  struct Case {
    const char* Name;
    std::string Line;
    std::size_t Cursor;
    std::vector<Key> Keys;
    std::string ExpectLine;
    std::size_t ExpectCursor;
    // The default also checks something: in the rows that press Ins and leave this out, a later
    // key must have ended insert mode.
    bool ExpectInsert = false;
    int ExpectBells = 0;
  };
  // Cursor positions count from 0, and the cursor may stand one past the last character. In the
  // Tab row the cursor goes from 2 to 8 by adding six blanks, then x lands at 8 and leaves it at
  // 9. In the row with Home and End, x overwrites the 1 and y is added at the end, giving x234y.
  const Case cases[] = {
      {"typing appends", "", 0, {ch('1'), ch('2')}, "12", 2},
      {"overwrite at cursor 0", "12", 0, {ch('x')}, "x2", 1},
      {"Ins then x at cursor 0 inserts", "12", 0, {ext(scan::Insert), ch('x')}, "x12", 1, true},
      {"Ins twice is overwrite again",
       "12",
       0,
       {ext(scan::Insert), ext(scan::Insert), ch('x')},
       "x2",
       1},
      {"Backspace at cursor 0 deletes under the cursor", "12", 0, {Backspace}, "2", 0},
      {"Backspace deletes before the cursor", "123", 2, {Backspace}, "13", 1},
      {"Backspace on an empty line", "", 0, {Backspace}, "", 0},
      {"Ctrl+H is Backspace", "123", 3, {CtrlKey('H')}, "12", 2},
      {"Del under the cursor", "123", 1, {ext(scan::Delete)}, "13", 1},
      {"Del at the end does nothing", "12", 2, {ext(scan::Delete)}, "12", 2},
      {"keys::Escape empties the line and ends insert mode",
       "123",
       2,
       {ext(scan::Insert), keys::Escape},
       "",
       0},
      {"Left stops at 0", "12", 1, {ext(scan::Left), ext(scan::Left)}, "12", 0},
      {"Left ends insert mode", "12", 2, {ext(scan::Insert), ext(scan::Left)}, "12", 1},
      {"Right moves", "12", 0, {ext(scan::Right)}, "12", 1},
      {"Right at the end adds a blank", "12", 2, {ext(scan::Right)}, "12 ", 3},
      {"Home and End", "1234", 2, {ext(scan::Home), ch('x'), ext(scan::End), ch('y')}, "x234y", 5},
      {"Ctrl+Left to the start of the word", "ab cd", 4, {ext(scan::CtrlLeft)}, "ab cd", 3},
      {"Ctrl+Left from a word's start to the previous word",
       "ab cd",
       3,
       {ext(scan::CtrlLeft)},
       "ab cd",
       0},
      {"Ctrl+Left skips what is not a word", "ab-+ cd", 5, {ext(scan::CtrlLeft)}, "ab-+ cd", 0},
      {"Ctrl+Right to the start of the next word", "ab cd", 1, {ext(scan::CtrlRight)}, "ab cd", 3},
      {"Ctrl+Right after the last word goes to the end",
       "ab cd",
       3,
       {ext(scan::CtrlRight)},
       "ab cd",
       5},
      {"Ctrl+End deletes to the end", "12345", 2, {ext(scan::Insert), ext(scan::CtrlEnd)}, "12", 2},
      {"Tab to the next multiple of 8", "ab", 2, {Tab, ch('x')}, "ab      x", 9},
      {"Tab at a multiple of 8 adds 8", "", 0, {Tab}, std::string(8, ' '), 8},
      // Each end of the two runs of function keys' codes (59 to 68, 133 and
      // 134), and one inside.
      {"F1 to F12 are ignored",
       "1",
       1,
       {ext(scan::F1), ext(67), ext(scan::F10), ext(scan::F11), ext(scan::F12)},
       "1",
       1},
      {"Up and Down sound the bell", "1", 1, {ext(scan::Up), ext(scan::Down)}, "1", 1, false, 2},
      {"an unknown key sounds the bell", "1", 1, {ext(scan::Unknown)}, "1", 1, false, 1},
      {"PgUp sounds the bell", "1", 1, {ext(scan::PageUp)}, "1", 1, false, 1},
      {"Ctrl+A and Ctrl+E", "123", 1, {CtrlKey('A'), ch('x'), CtrlKey('E'), ch('y')}, "x23y", 4},
      {"Ctrl+B and Ctrl+F",
       "123",
       1,
       {CtrlKey('F'), CtrlKey('B'), CtrlKey('B'), ch('x')},
       "x23",
       1},
      {"Ctrl+D deletes under the cursor", "123", 0, {CtrlKey('D')}, "23", 0},
      {"Ctrl+K deletes to the end", "123", 1, {CtrlKey('K')}, "1", 1},
      {"Ctrl+U empties the line", "123", 1, {CtrlKey('U')}, "", 0},
      {"other control keys sound the bell", "1", 1, {CtrlKey('G'), CtrlKey('X')}, "1", 1, false, 2},
      {"8-bit codes are typed", "", 0, {Key{130, 0}, Key{255, 0}}, "\x82\xff", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EntryLine line{c.Line, c.Cursor, false};
    int bells = 0;
    for (const Key& key : c.Keys) {
      const EditResult result = applyKey(line, key, true);
      // None of the keys in this table may end the entry; those that do are in the next test.
      EXPECT_EQ(result.Outcome, EditOutcome::Continue);
      // Rings are added up over the whole sequence, so a row with two refused keys expects 2.
      bells += result.Bell ? 1 : 0;
    }
    EXPECT_EQ(line.Characters, c.ExpectLine);
    EXPECT_EQ(line.Cursor, c.ExpectCursor);
    EXPECT_EQ(line.InsertMode, c.ExpectInsert);
    EXPECT_EQ(bells, c.ExpectBells);
  }
}

TEST(LineEditor, KeysThatEndTheEntry) {
  struct Case {
    const char* Name;
    Key Pressed;
    bool SuspendKey;
    EditOutcome Outcome;
  };
  // The last two rows press the same key: Ctrl+Z stops the job only if the caller allows it, and
  // otherwise the entry just goes on.
  const Case cases[] = {
      {"Enter", keys::Enter, true, EditOutcome::Enter},
      {"Ctrl+C", keys::CtrlC, true, EditOutcome::Break},
      {"Ctrl+Break", keys::CtrlBreak, true, EditOutcome::Break},
      {"Ctrl+Z stops the job", CtrlKey('Z'), true, EditOutcome::Suspend},
      {"Ctrl+Z where it cannot stop", CtrlKey('Z'), false, EditOutcome::Continue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts in insert mode with the cursor inside the line, where a key taken for a character
    // would show up in the text at once.
    EntryLine line{"12", 1, true};
    EXPECT_EQ(applyKey(line, c.Pressed, c.SuspendKey).Outcome, c.Outcome);
    EXPECT_EQ(line.Characters, "12");
  }
}

TEST(LineEditor, EnterEndsInsertModeWhereverTheCursorIs) {
  EntryLine line{"123", 1, true};
  EXPECT_EQ(applyKey(line, keys::Enter, true).Outcome, EditOutcome::Enter);
  EXPECT_FALSE(line.InsertMode);
  EXPECT_EQ(line.Characters, "123");
}

TEST(LineEditor, TheLineHoldsAtMost255Characters) {
  EntryLine line{std::string(254, 'a'), 254, false};
  // The 255th character still fits and gives no bell; the next one does not.
  EXPECT_FALSE(applyKey(line, ch('b'), true).Bell);
  const EditResult full = applyKey(line, ch('c'), true);
  EXPECT_TRUE(full.Bell);
  EXPECT_EQ(line.Characters.size(), 255U);
  EXPECT_EQ(line.Characters.back(), 'b');

  // Overwriting inside a full line still works.
  line.Cursor = 0;
  // Replacing a character leaves the length at 255, so the limit does not apply. It also moves the
  // cursor on to 1, where the insert below is tried.
  EXPECT_FALSE(applyKey(line, ch('z'), true).Bell);
  EXPECT_EQ(line.Characters.front(), 'z');

  // Insert mode in a full line drops the character.
  line.InsertMode = true;
  EXPECT_TRUE(applyKey(line, ch('y'), true).Bell);
  // Still the old character: the refused y was neither inserted nor written over it.
  EXPECT_EQ(line.Characters[1], 'a');

  // A Tab that does not fit rings once.
  EntryLine nearlyFull{std::string(250, 'a'), 250, false};
  // From 250 the next multiple of 8 is 256, six blanks away. Five of them fit, and the one that
  // does not gives a single bell.
  const EditResult tab = applyKey(nearlyFull, Tab, true);
  EXPECT_TRUE(tab.Bell);
  EXPECT_EQ(nearlyFull.Characters.size(), 255U);
}

TEST(LineEditor, ChangeStartsAtTheFirstChangedCharacter) {
  EntryLine line{"12345", 2, false};
  // Removes the 3 at position 2. OldLength is the length before the key, so together with
  // FirstChanged it tells which cells of the old line are out of date, including the one the line
  // no longer reaches.
  EditResult deleted = applyKey(line, ext(scan::Delete), true);
  EXPECT_EQ(deleted.FirstChanged, 2U);
  EXPECT_EQ(deleted.OldLength, 5U);
  EditResult moved = applyKey(line, ext(scan::Left), true);
  // npos stands for no change: Left only moved the cursor.
  EXPECT_EQ(moved.FirstChanged, std::string::npos);
}

}  // namespace
}  // namespace qv
