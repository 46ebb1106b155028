// Entries on a screen whose text area is shorter than the entry line: the
// line's first rows go off the top, and the cursor must stay on the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_console.h"

namespace qv {
namespace {

using platform::Key;
using platform::TextMode;
using ::qv::testing::MemoryConsole;
namespace keys = platform::keys;
namespace scan = platform::scan;

constexpr TextMode ThreeRows{40, 3};  // a text area of two rows

// Puts the cursor on the text area's last row, as the game's entries are.
void fillTextArea(MemoryConsole& m) {
  m.Console.clearScreen();
  m.Console.printText("the first number", PrintEnd::EndLine);
  m.Console.printText("the second number", PrintEnd::EndLine);
}

TEST(ShortScreen, BreakAfterALineTallerThanTheTextAreaWasEmptied) {
  struct Case {
    const char* Name;
    Key BreakKey;
  };
  const Case cases[] = {{"Ctrl+C", keys::CtrlC}, {"Ctrl+Break", keys::CtrlBreak}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MemoryConsole m(ThreeRows);
    fillTextArea(m);
    // 80 blanks from column 3 take three rows; Esc empties the line, whose
    // start now lies above the screen.
    m.Keys.type(std::string(10, '\t'));
    m.Keys.push(keys::Escape);
    m.Keys.push(c.BreakKey);
    m.Keys.pressWhileWaiting(Key{'k', 0});
    EXPECT_EQ(m.exitStatusOf([&] { m.Console.inputNumber(); }), 0);
    EXPECT_EQ(m.Display.row(1), "  *Break*");
    EXPECT_EQ(m.Display.row(2), "Hit any key to return to system");
    EXPECT_GE(m.Display.cursor().Row, 1);
  }
}

TEST(ShortScreen, EnterAfterALineTallerThanTheTextArea) {
  MemoryConsole m(ThreeRows);
  fillTextArea(m);
  m.Keys.type(std::string(10, '\t'));
  m.Keys.push(keys::Escape);
  m.Keys.type("7\r");
  float value = 0;
  EXPECT_EQ(m.exitStatusOf([&] { value = m.Console.inputNumber(); }), std::nullopt);
  EXPECT_EQ(value, 7.0F);
  // The emptied line moved down to the top row, so the 7 shows there; the
  // next output starts on the row below it.
  EXPECT_EQ(m.Display.row(1), "  7");
  EXPECT_EQ(m.Display.cursor().Row, 2);
  EXPECT_EQ(m.Display.cursor().Column, 1);
}

TEST(ShortScreen, HomeOnATallLineShowsItsStart) {
  MemoryConsole m(ThreeRows);
  fillTextArea(m);
  m.Keys.type(std::string(100, 'a'));
  m.Keys.push(Key{0, scan::Home});
  m.Keys.type("x");
  std::string top;
  m.Keys.BeforeWait = [&] { top = m.Display.row(1); };
  m.Keys.type("\r");
  EXPECT_EQ(m.exitStatusOf([&] { m.Console.inputText(); }), std::nullopt);
  EXPECT_EQ(top, "  x" + std::string(37, 'a'));
}

}  // namespace
}  // namespace qv
