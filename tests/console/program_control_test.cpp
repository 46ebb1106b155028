/*
 * Runs the console's start and its three ways to finish (a normal end, a break and a failure)
 * against in-memory devices. The finishing calls run inside exitStatusOf, which yields the exit
 * status, and the tests then read the screen rows, cursor and terminal state left behind. A key
 * that answers the final prompt has to be scripted before the call, because the wait happens
 * inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_source.h"
#include "console/program_control.h"
#include "console/screen_output.h"
#include "tests/support/memory_console.h"

namespace qv {
namespace {

using platform::CursorShape;
using platform::Key;
using ::qv::testing::MemoryConsole;

// The program's ends without the rest of the console: its screen output
// and key source on the in-memory platform, started as the console starts.
struct ControlParts : ::qv::testing::MemoryMachine {
  explicit ControlParts(bool stdinIsConsole = true, bool stdoutIsConsole = true)
      : MemoryMachine({}, stdinIsConsole, stdoutIsConsole),
        Output(Display, System),
        Input(Services),
        Control(Output, Input, Services) {
    // Started here so that the finishing tests begin with the console already taken over and their
    // checks of the cursor shape and break checking show a real hand-back.
    Control.startConsole();
  }

  // Control is built from Output and Input, and members are initialised in declaration order, so
  // it must stay last.
  ScreenOutput Output;
  KeySource Input;
  ProgramControl Control;
};

TEST(StartConsole, TakesOverWithoutClearingOrDiscarding) {
  platform::MemoryDisplay display;
  platform::MemoryKeyboard keys;
  platform::MemoryOperatingSystem system;
  platform::MemoryTerminal terminal(keys);
  display.fillRow(1, "the shell's last screen");
  // Typed before the start: a start that emptied the queue would fail both the count of 5 and the
  // first poll, which must give "e".
  keys.type("early");
  Console console({display, keys, system, &terminal});
  console.startConsole();
  EXPECT_TRUE(system.BreakSignalIgnored);
  EXPECT_TRUE(terminal.BreakCheckingOff);
  EXPECT_EQ(display.row(1), "the shell's last screen");
  EXPECT_EQ(keys.waiting(), 5U);
  EXPECT_EQ(system.Stdout, "");
  EXPECT_EQ(display.cursorShape(), CursorShape::Hidden);
  EXPECT_EQ(console.pollKey(), "e");
}

TEST(EndProgram, PrintsNothingAndHandsTheScreenBack) {
  MemoryConsole m;
  m.Console.clearScreen();
  m.Console.printText("Do you want to restart the game?", PrintEnd::EndLine);
  m.Keys.type("2\r");
  m.Console.inputText();
  // Taken after the answer is entered, so any text, clearing or scrolling by endProgram shows up
  // as a difference.
  const std::vector<std::string> before = m.Display.rows();
  EXPECT_EQ(m.exitStatusOf([&] { m.Console.endProgram(); }), 0);
  EXPECT_EQ(m.Display.rows(), before);
  // The question ended row 1 and the answer ended row 2, so row 3 means that endProgram moved no
  // further down.
  EXPECT_EQ(m.Display.cursor().Row, 3);
  EXPECT_EQ(m.Display.cursor().Column, 1);
  EXPECT_EQ(m.Display.cursorShape(), CursorShape::Underline);
  EXPECT_FALSE(m.Terminal.BreakCheckingOff);
  EXPECT_EQ(m.System.Stdout, "");
}

TEST(BreakProgram, ReturnPromptOnlyWhenBothAreTheConsole) {
  struct Case {
    const char* Name;
    bool StdinConsole;
    bool StdoutConsole;
    bool Prompt;
  };
  const Case cases[] = {{"both the console", true, true, true},
                        {"output redirected", true, false, false},
                        {"input redirected", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ControlParts m(c.StdinConsole, c.StdoutConsole);
    m.Output.clearScreen();
    // These keys must not answer the prompt; they have to be gone at the end in the cases without
    // a prompt too.
    m.Keys.type("queued");
    m.Keys.pressWhileWaiting(Key{'k', 0});
    EXPECT_EQ(m.exitStatusOf([&] { m.Control.breakProgram(); }), 0);
    // With output redirected the message goes to the stream and row 2 of the display stays blank.
    const std::string shown = c.StdoutConsole ? m.Display.row(1) : m.System.Stdout;
    EXPECT_EQ(shown, "*Break*");
    EXPECT_EQ(m.Display.row(2), c.Prompt ? "Hit any key to return to system" : "");
    // Time passes only where the prompt waits for a key, so a pause above zero also shows that the
    // queued keys did not satisfy it.
    EXPECT_EQ(m.System.Paused.count() > 0, c.Prompt);
    EXPECT_TRUE(m.Keys.empty());
    EXPECT_FALSE(m.Terminal.BreakCheckingOff);
  }
}

TEST(BreakProgram, WritingAtTheLastRowScrollsTheWholeScreen) {
  ControlParts m;
  m.Output.clearScreen();
  // 23 ended lines put the cursor on row 24, where "entry" then stands. Ending the "*Break*" line
  // scrolls once: "row 1" is lost and "entry*Break*" moves to row 23, which leaves row 24 for the
  // prompt.
  for (int i = 1; i <= 23; ++i) m.Output.printItem("row " + std::to_string(i), PrintEnd::EndLine);
  m.Output.printItem("entry", PrintEnd::Join);
  m.Keys.pressWhileWaiting(Key{'k', 0});
  EXPECT_EQ(m.exitStatusOf([&] { m.Control.breakProgram(); }), 0);
  const std::vector<std::string> rows = m.Display.rows();
  EXPECT_EQ(rows[0], "row 2");
  EXPECT_EQ(rows[22], "entry*Break*");
  EXPECT_EQ(rows[23], "Hit any key to return to system");
  EXPECT_EQ(rows[24], "");
  // Ending the prompt's line moves on to row 25 instead of scrolling again.
  EXPECT_EQ(m.Display.cursor().Row, 25);
  EXPECT_EQ(m.Display.cursor().Column, 1);
}

TEST(FailProgram, ReportOnItsOwnRowWithStatus255) {
  ControlParts m;
  m.Output.clearScreen();
  // Joined, so the cursor is still behind "? 12" and the report has to end that line before it
  // starts.
  m.Output.printItem("? 12", PrintEnd::Join);
  m.Keys.pressWhileWaiting(Key{'k', 0});
  EXPECT_EQ(m.exitStatusOf([&] { m.Control.failProgram(FailurePlace::NumberEntry); }), 255);
  const std::vector<std::string> rows = m.Display.rows();
  EXPECT_EQ(rows[0], "? 12");
  EXPECT_EQ(rows[1], "Unprintable error in module QUORVAND at address 0000:0001");
  // One blank row separates the report on row 2 from the prompt on row 4, which puts the cursor on
  // row 5.
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3], "Hit any key to return to system");
  EXPECT_EQ(m.Display.cursor().Row, 5);
  EXPECT_EQ(m.Display.cursorShape(), CursorShape::Underline);
}

}  // namespace
}  // namespace qv
