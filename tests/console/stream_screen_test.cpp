// The console on a display that cannot show cells (a terminal that cannot
// place its cursor): the screen is the stream on standard output, and the
// entry line is echoed there as it is typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_editor.h"
#include "tests/support/memory_console.h"

namespace qv {
namespace {

using platform::Key;
namespace keys = platform::keys;
namespace scan = platform::scan;

constexpr Key ctrl(char letter) {
  return Key{static_cast<std::uint8_t>(letter - '@'), 0};
}
constexpr Key ext(std::uint8_t code) {
  return Key{0, code};
}

// The console on such a display, keys from the terminal; standard output
// the same terminal unless `stdoutIsConsole` is false.
struct StreamScreen : testing::MemoryConsole {
  explicit StreamScreen(bool stdoutIsConsole = true)
      : MemoryConsole({80, 25}, true, stdoutIsConsole, true, false) {}

  // No cell was written: every row is blank.
  bool cellsUntouched() const {
    for (const std::string& row : Display.rows()) {
      if (!row.empty()) return false;
    }
    return true;
  }
};

const std::string Erase = "\b \b";

std::string repeated(const std::string& text, std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += text;
  return all;
}

TEST(StreamScreen, EditingKeys) {
  struct Case {
    const char* Name;
    std::vector<Key> Keys;  // Enter follows
    std::string Line;
    std::string Shown;  // after the prompt, up to the line end
    int Bells = 0;
  };
  const auto typed = [](std::string_view text) {
    std::vector<Key> keys;
    for (const char c : text) keys.push_back(Key{static_cast<std::uint8_t>(c), 0});
    return keys;
  };
  const auto then = [](std::vector<Key> first, const std::vector<Key>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const std::vector<Case> cases = {
      {"typing", typed("12"), "12", "12"},
      {"backspace erases the last character", then(typed("12"), {keys::Backspace, Key{'3', 0}}),
       "13", "12" + Erase + "3"},
      {"backspace on an empty line", {keys::Backspace}, "", ""},
      {"esc erases every typed character", then(typed("abc"), {keys::Escape, Key{'d', 0}}), "d",
       "abc" + repeated(Erase, 3) + "d"},
      {"ctrl+u is esc", then(typed("ab"), {ctrl('U')}), "", "ab" + repeated(Erase, 2)},
      {"esc on an empty line", {keys::Escape}, "", ""},
      {"tab writes the blanks", then(typed("1"), then({keys::Tab}, typed("2"))), "1       2",
       "1       2"},
      {"ctrl+k at the end changes nothing", then(typed("12"), {ctrl('K')}), "12", "12"},
      {"up rings as on every screen", then(typed("1"), {ext(scan::Up)}), "1", "1", 1},
  };
  // The keys that would move the cursor over the line, or edit under it:
  // each rings and changes nothing, where on a screen "3" would land
  // elsewhere than at the end.
  const std::pair<const char*, Key> cursorKeys[] = {
      {"Left", ext(scan::Left)},
      {"Right", ext(scan::Right)},
      {"Home", ext(scan::Home)},
      {"End", ext(scan::End)},
      {"Ctrl+Left", ext(scan::CtrlLeft)},
      {"Ctrl+Right", ext(scan::CtrlRight)},
      {"Ins", ext(scan::Insert)},
      {"Del", ext(scan::Delete)},
      {"Ctrl+A", ctrl('A')},
      {"Ctrl+E", ctrl('E')},
      {"Ctrl+B", ctrl('B')},
      {"Ctrl+F", ctrl('F')},
      {"Ctrl+D", ctrl('D')},
  };
  std::vector<Case> all = cases;
  for (const auto& [name, key] : cursorKeys) {
    all.push_back(
        {name, then(typed("12"), then({ext(scan::Left), key}, typed("3"))), "123", "123", 2});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.Name);
    StreamScreen s;
    for (const Key key : c.Keys) s.Keys.push(key);
    s.Keys.push(keys::Enter);
    EXPECT_EQ(s.Console.inputText(), c.Line);
    EXPECT_EQ(s.System.Stdout, "? " + c.Shown + "\r\n");
    EXPECT_EQ(s.System.Bells, c.Bells);
    EXPECT_TRUE(s.cellsUntouched());
  }
}

TEST(StreamScreen, FullLineRingsAndShowsNoMore) {
  StreamScreen s;
  s.Keys.type(std::string(MaxLineLength, '7') + "8");
  s.Keys.push(keys::Backspace);
  s.Keys.push(keys::Enter);
  EXPECT_EQ(s.Console.inputText(), std::string(MaxLineLength - 1, '7'));
  EXPECT_EQ(s.System.Stdout, "? " + std::string(MaxLineLength, '7') + Erase + "\r\n");
  EXPECT_EQ(s.System.Bells, 1);
}

TEST(StreamScreen, RefusedEntryIsAskedAgainOnTheStream) {
  StreamScreen s;
  s.Console.clearScreen();
  s.Console.printText("Number", PrintEnd::Join);
  s.Keys.type("1E39\r7\r");
  EXPECT_EQ(s.Console.inputNumber(), 7.0F);
  EXPECT_EQ(s.System.Stdout, "Number? 1E39\r\n\r\nOverflow\r\nRedo from start\r\n? 7\r\n");
  EXPECT_TRUE(s.cellsUntouched());
}

TEST(StreamScreen, BreakKeyEndsAfterTheTypedText) {
  StreamScreen s;
  s.Keys.type("12");
  s.Keys.push(keys::CtrlC);
  s.Keys.pressWhileWaiting(Key{'k', 0});
  EXPECT_EQ(s.exitStatusOf([&] { s.Console.inputText(); }), 0);
  EXPECT_EQ(s.System.Stdout, "? 12*Break*\r\nHit any key to return to system\r\n");
  EXPECT_TRUE(s.cellsUntouched());
  EXPECT_FALSE(s.Terminal.BreakCheckingOff);
}

// Standard output elsewhere: the stream is no screen, so the line goes
// there whole at Enter, as on any redirected output; the keys stay those
// of a line that nobody sees in the middle.
TEST(StreamScreen, RedirectedOutputTakesTheLineWhole) {
  StreamScreen s(false);
  s.Keys.type("12");
  s.Keys.push(keys::Backspace);
  s.Keys.push(ext(scan::Home));
  s.Keys.type("3\r");
  EXPECT_EQ(s.Console.inputText(), "13");
  EXPECT_EQ(s.System.Stdout, "? 13\r\n");
  EXPECT_EQ(s.System.Bells, 1);
}

}  // namespace
}  // namespace qv
