/*
 * Checks how a typed line becomes a number or a text. The item tests pass strings straight to
 * takeNumberItem and takeTextItem. The entry tests queue keys on a MemoryConsole, make the input
 * call, then look at the value, the rows, the cursor and the bells. The keys must be queued first,
 * because an input call goes on until a line is accepted or the program ends. What holds only
 * during an entry is sampled in the BeforeWait hook. The later tests take their keys from the
 * bytes of a redirected standard input, with output going to Stdout or to the display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/entry_item.h"
#include "tests/support/memory_console.h"
#include "tests/support/screen_rows.h"

namespace qv {
namespace {

using platform::CursorShape;
using platform::Key;
using ::qv::testing::firstRows;
using ::qv::testing::MemoryConsole;
namespace keys = platform::keys;
namespace scan = platform::scan;

TEST(EntryItem, NumberItems) {
  struct Case {
    const char* Line;
    bool Readable;
    float Value;
    // Empty for a line that is refused without a message of its own, such as "abc"; set when the
    // conversion itself failed, as for "1E39".
    std::optional<NumberError> Error;
  };
  const Case cases[] = {
      {" 7 ", true, 7, {}},
      {"7\t", true, 7, {}},
      {"", true, 0, {}},
      {"   ", true, 0, {}},
      {"1 2", true, 12, {}},
      {"-3", true, -3, {}},
      {"7,", false, 0, {}},
      {"x7", false, 0, {}},
      {"abc", false, 0, {}},
      {"7 8,", false, 0, {}},
      {"5A", false, 0, {}},
      {"1E39", false, 0, NumberError::Overflow},
      {"1.5%", false, 0, NumberError::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const auto item = takeNumberItem(c.Line);
    // Must be an ASSERT: the lines below dereference the item or read its error, and each is valid
    // in only one of the two states.
    ASSERT_EQ(item.has_value(), c.Readable);
    if (c.Readable) {
      EXPECT_EQ(*item, c.Value);
    } else {
      EXPECT_EQ(item.error().Error, c.Error);
    }
  }
}

TEST(EntryItem, TextItems) {
  struct Case {
    const char* Line;
    bool Readable;
    const char* Text;
  };
  // Blanks go from both ends of an unquoted text, but a tab only from the front: "\tx\t" keeps its
  // last tab. A quote counts as one only at the start, so a"b is plain text. The closing quote may
  // be missing, but after it only blanks may follow.
  const Case cases[] = {
      {" 1 ", true, "1"},         {"", true, ""},
      {"   ", true, ""},          {"1,2", false, ""},
      {"\"1,2\"", true, "1,2"},   {" \" a \" ", true, " a "},
      {"\"open", true, "open"},   {"\"a\" b", false, ""},
      {"\"a\",", false, ""},      {"a\"b", true, "a\"b"},
      {"y e s  ", true, "y e s"}, {"\tx\t", true, "x\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const auto item = takeTextItem(c.Line);
    ASSERT_EQ(item.has_value(), c.Readable);
    if (c.Readable) {
      EXPECT_EQ(*item, c.Text);
    }
  }
}

TEST(Entry, UnreadableLinesAreAskedAgain) {
  struct Case {
    const char* Name;
    std::string Typed;
    std::vector<std::string> Rows;
  };
  // Rows lists the screen from row 1: the refused line, an empty row, the message if the error has
  // one, the request to redo, and the second prompt with its answer.
  const Case cases[] = {
      {"letters: no error row", "abc\r", {"? abc", "", "Redo from start", "? 7", ""}},
      {"a conversion error shows its message",
       "1E39\r",
       {"? 1E39", "", "Overflow", "Redo from start", "? 7", ""}},
      {"a suffix the number does not allow",
       "1.5%\r",
       {"? 1.5%", "", "Type mismatch", "Redo from start", "? 7", ""}},
      {"a number and a comma", "7,\r", {"? 7,", "", "Redo from start", "? 7", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MemoryConsole m;
    m.Console.clearScreen();
    // The 7 is the answer to the second prompt. Without it a refused line would leave the call
    // with no keys to finish on.
    m.Keys.type(c.Typed + "7\r");
    EXPECT_EQ(m.Console.inputNumber(), 7.0F);
    EXPECT_EQ(firstRows(m.Display, c.Rows.size()), c.Rows);
  }
}

TEST(Entry, TextEntryTakesQuotedCommas) {
  MemoryConsole m;
  // The bare comma makes the first line unreadable, so the value can only come from the second
  // one, whose quotes are on the screen but not in the text.
  m.Keys.type("1,2\r\"1,2\"\r");
  EXPECT_EQ(m.Console.inputText(), "1,2");
  EXPECT_EQ(firstRows(m.Display, 4),
            (std::vector<std::string>{"? 1,2", "", "Redo from start", "? \"1,2\""}));
}

TEST(Entry, EditingIsSeenThroughTheAcceptedEntry) {
  MemoryConsole m;
  // 123, Home, Ins, 9, End, Backspace: 912, then Enter with the cursor moved.
  m.Keys.type("123");
  m.Keys.push(Key{0, scan::Home});
  m.Keys.push(Key{0, scan::Insert});
  m.Keys.type("9");
  m.Keys.push(Key{0, scan::End});
  m.Keys.push(keys::Backspace);
  // Left puts the cursor on the 2, so a result of 912 shows that Enter takes the whole line and
  // not just the part before the cursor.
  m.Keys.push(Key{0, scan::Left});
  m.Keys.type("\r");
  EXPECT_EQ(m.Console.inputNumber(), 912.0F);
  EXPECT_EQ(m.Display.row(1), "? 912");
  EXPECT_EQ(m.Display.cursor().Row, 2);
}

TEST(Entry, RedrawBlanksWhatTheLineLost) {
  MemoryConsole m;
  m.Keys.type("12345");
  m.Keys.push(Key{0, scan::Home});
  m.Keys.push(Key{0, scan::Delete});
  m.Keys.push(Key{0, scan::Delete});
  bool sawShortLine = false;
  // The short line is on the screen only until Escape is handled, so the hook remembers having
  // seen it. The comparison covers the whole row: writing 345 over 12345 without blanking the rest
  // would leave "? 34545".
  m.Keys.BeforeWait = [&] { sawShortLine = sawShortLine || m.Display.row(1) == "? 345"; };
  m.Keys.push(keys::Escape);
  m.Keys.type("6\r");
  EXPECT_EQ(m.Console.inputNumber(), 6.0F);
  EXPECT_TRUE(sawShortLine);
  EXPECT_EQ(m.Display.row(1), "? 6");
}

TEST(Entry, LongLineWrapsAndStaysEditableAcrossRows) {
  MemoryConsole m;
  // The prompt takes 2 of the 80 columns, so 78 characters fit on the first row and 22 go to the
  // second. The 2 inserted in front makes it 101 characters and pushes one more over the edge: 78
  // and 23.
  m.Keys.type(std::string(100, '1'));
  m.Keys.push(Key{0, scan::Home});
  m.Keys.push(Key{0, scan::Insert});
  m.Keys.type("2");
  m.Keys.push(Key{0, scan::Home});  // ends insert mode
  m.Keys.type("\r");
  EXPECT_EQ(m.Console.inputText(), "2" + std::string(100, '1'));
  EXPECT_EQ(m.Display.row(1), "? 2" + std::string(77, '1'));
  EXPECT_EQ(m.Display.row(2), std::string(23, '1'));
  // Enter on the first row of the line: the next output goes to the row below it.
  m.Keys.type("\r");
  EXPECT_EQ(m.Console.inputText(), "");
  // The new prompt covers the first two of the 23 ones left on this row. The other 21 stay, as an
  // entry does not clear the row it starts on.
  EXPECT_EQ(m.Display.row(2), "? " + std::string(21, '1'));
}

TEST(Entry, EnterEndsTheRowOfTheEditingCursor) {
  MemoryConsole m;
  // The cursor stays at the end of the line here, on its second row, so the output goes to row 3.
  // In the test above, Home had moved it to the first row and the next prompt came on row 2.
  m.Keys.type(std::string(100, 'x'));
  m.Keys.type("\r");
  m.Console.inputText();
  m.Console.printText("next", PrintEnd::Join);
  EXPECT_EQ(m.Display.row(3), "next");
}

TEST(Entry, LineAtTheBottomScrollsTheTextArea) {
  MemoryConsole m;
  m.Display.fillRow(25, "last row");
  // 23 printed lines put the prompt on row 24, the last row that scrolls.
  for (int i = 0; i < 23; ++i) m.Console.printText("row", PrintEnd::EndLine);
  // The line needs a second row, which scrolls the area once, and Enter scrolls it again. The
  // prompt's row therefore moves from 24 to 22, and row 24 ends up empty.
  m.Keys.type(std::string(100, 'y') + "\r");
  m.Console.inputText();
  EXPECT_EQ(m.Display.row(22), "? " + std::string(78, 'y'));
  EXPECT_EQ(m.Display.row(23), std::string(22, 'y'));
  EXPECT_EQ(m.Display.row(24), "");
  EXPECT_EQ(m.Display.row(25), "last row");
}

// A line that exactly fills its last row keeps the wrap pending, as a
// printed line does: nothing scrolls and the cursor stands on the row's
// last column until the line grows; Enter then moves down one row.
TEST(Entry, LineThatFillsItsRowKeepsTheWrapPending) {
  struct Case {
    const char* Name;
    int PromptRow;
    std::size_t Length;  // characters typed after the prompt
    std::vector<Key> Then;
    platform::CellPosition CursorBeforeEnter;
    bool ScrolledBeforeEnter;
    int LineRows;  // rows the line takes
    int NextRow;   // where the output after the entry goes
  };
  const Key right{0, scan::Right};
  const Key left{0, scan::Left};
  // With the prompt's 2 columns, 78 characters fill one row of 80 and 158 fill two. In the Tab
  // case 72 characters grow to 80, the next multiple of 8, which makes 82 cells and leaves the
  // cursor on row 2, column 3. In the last case 79 characters have already wrapped, and Backspace
  // must bring the cursor back to row 1, column 80.
  const Case cases[] = {
      {"one row", 1, 78, {}, {1, 80}, false, 1, 2},
      {"one row at the bottom", 24, 78, {}, {24, 80}, false, 1, 24},
      {"two rows", 1, 158, {}, {2, 80}, false, 2, 3},
      {"two rows ending at the bottom", 23, 158, {}, {24, 80}, false, 2, 24},
      {"Left and Right back to the end", 24, 78, {left, right}, {24, 80}, false, 1, 24},
      {"End from inside the line", 1, 78, {left, left, Key{0, scan::End}}, {1, 80}, false, 1, 2},
      {"Right at the end grows the line", 24, 78, {right}, {24, 2}, true, 2, 24},
      {"Tab grows the line", 1, 72, {keys::Tab}, {2, 3}, false, 2, 3},
      {"another character wraps", 24, 78, {Key{'z', 0}}, {24, 2}, true, 2, 24},
      {"Backspace", 24, 78, {keys::Backspace}, {24, 80}, false, 1, 24},
      {"Backspace to a row that the line fills", 1, 79, {keys::Backspace}, {1, 80}, false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MemoryConsole m;
    m.Console.clearScreen();
    // Numbered rows above the prompt show whether the screen has scrolled: row 1 then reads "row
    // 2".
    for (int r = 1; r < c.PromptRow; ++r) {
      m.Console.printText("row " + std::to_string(r), PrintEnd::EndLine);
    }
    m.Keys.type(std::string(c.Length, 'x'));
    for (const Key key : c.Then) m.Keys.push(key);
    m.Keys.type("\r");
    platform::CellPosition cursor;
    std::string topRow;
    // Runs before every wait and overwrites what it saw before, so the values left after the call
    // are those from the last wait, the one for Enter.
    m.Keys.BeforeWait = [&] {
      cursor = m.Display.cursor();
      topRow = m.Display.row(1);
    };
    m.Console.inputText();
    EXPECT_EQ(cursor.Row, c.CursorBeforeEnter.Row);
    EXPECT_EQ(cursor.Column, c.CursorBeforeEnter.Column);
    // With the prompt on row 1 there is no numbered row above it to compare.
    if (c.PromptRow > 1) {
      EXPECT_EQ(topRow, c.ScrolledBeforeEnter ? "row 2" : "row 1");
    }
    m.Console.printText("next", PrintEnd::Join);
    EXPECT_EQ(m.Display.row(c.NextRow), "next");
    // The line's rows stand right above it: no empty row between.
    EXPECT_EQ(m.Display.row(c.NextRow - c.LineRows).substr(0, 3), "? x");
  }
}

TEST(Entry, The256thCharacterRingsOnce) {
  MemoryConsole m;
  // The line holds 255 characters. The 256th is refused with one bell, and Enter still accepts the
  // rest.
  m.Keys.type(std::string(256, 'a') + "\r");
  EXPECT_EQ(m.Console.inputText(), std::string(255, 'a'));
  EXPECT_EQ(m.System.Bells, 1);
}

TEST(Entry, CursorShowsOnlyWhileTheEditorWaits) {
  MemoryConsole m;
  std::vector<CursorShape> shapes;
  m.Keys.BeforeWait = [&] { shapes.push_back(m.Display.cursorShape()); };
  m.Keys.type("1");
  m.Keys.push(Key{0, scan::Insert});
  m.Keys.type("\r");
  EXPECT_EQ(m.Display.cursorShape(), CursorShape::Hidden);
  m.Console.inputNumber();
  // One shape for each of the three waits: for the 1, for Ins and for Enter. Ins switches insert
  // mode on, which shows from the next wait on.
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::Underline, CursorShape::Underline,
                                              CursorShape::HalfBlock}));
  EXPECT_EQ(m.Display.cursorShape(), CursorShape::Hidden);
}

TEST(Entry, SuspendKeyStopsTheJob) {
  MemoryConsole m;
  m.Keys.type("5");
  // Code 26 is Ctrl+Z. The 5 typed before it must survive the stop, so that Enter alone completes
  // the entry afterwards.
  m.Keys.push(Key{26, 0});
  m.Keys.type("\r");
  EXPECT_EQ(m.Console.inputNumber(), 5.0F);
  EXPECT_EQ(m.Terminal.Suspends, 1);
  EXPECT_EQ(m.System.Bells, 0);
}

TEST(Entry, SuspendKeyRingsWhereThereIsNoTerminal) {
  // With no terminal there is no job to stop, so the same key only rings and leaves the line as it
  // was.
  MemoryConsole m({}, true, true, /*onTerminal=*/false);
  m.Keys.type("5");
  m.Keys.push(Key{26, 0});
  m.Keys.type("\r");
  EXPECT_EQ(m.Console.inputNumber(), 5.0F);
  EXPECT_EQ(m.Terminal.Suspends, 0);
  EXPECT_EQ(m.System.Bells, 1);
}

TEST(Entry, BreakKeyEndsTheProgramAfterTheTypedText) {
  for (const Key breakKey : {keys::CtrlC, keys::CtrlBreak}) {
    MemoryConsole m;
    m.Console.clearScreen();
    m.Keys.type("12");
    // Moves the cursor to the front of the line, to show that *Break* is still written after the
    // typed text and not over it.
    m.Keys.push(Key{0, scan::Home});
    m.Keys.push(breakKey);
    // Queued before the prompt to hit a key appears, so these must be dropped and not answer it.
    // The k pressed during the wait is the answer.
    m.Keys.type("lost");
    m.Keys.pressWhileWaiting(Key{'k', 0});
    EXPECT_EQ(m.exitStatusOf([&] { m.Console.inputNumber(); }), 0);
    EXPECT_EQ(firstRows(m.Display, 3),
              (std::vector<std::string>{"? 12*Break*", "Hit any key to return to system", ""}));
    EXPECT_EQ(m.Display.cursor().Row, 3);
    EXPECT_EQ(m.Display.cursor().Column, 1);
    EXPECT_TRUE(m.Keys.empty());
    EXPECT_FALSE(m.Terminal.BreakCheckingOff);
  }
}

TEST(PollKey, KeysAsText) {
  struct Case {
    const char* Name;
    std::optional<Key> Pressed;
    std::string Text;
  };
  // A key with a character gives that one character, whatever its scan code. A key without one
  // gives a zero byte and the scan code, and for Ctrl+Break both are zero. These strings need an
  // explicit length, as a plain literal would end at its first zero.
  const Case cases[] = {
      {"no key", {}, ""},
      {"a", Key{'a', 30}, "a"},
      {"Up", Key{0, scan::Up}, std::string("\0\x48", 2)},
      {"F1", Key{0, scan::F1}, std::string("\0\x3b", 2)},
      {"Ctrl+C", keys::CtrlC, "\x03"},
      {"Ctrl+Break", keys::CtrlBreak, std::string(2, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MemoryConsole m;
    if (c.Pressed) m.Keys.push(*c.Pressed);
    // Leaves the cursor in column 4. A poll must neither echo the key nor move or show the cursor.
    m.Console.printText("abc", PrintEnd::Join);
    EXPECT_EQ(m.Console.pollKey(), c.Text);
    EXPECT_EQ(m.Display.cursorShape(), CursorShape::Hidden);
    EXPECT_EQ(m.Display.cursor().Column, 4);
    EXPECT_EQ(m.Display.row(1), "abc");
  }
}

TEST(HungUpTerminal, EndsTheProgramLikeTheEndOfInput) {
  MemoryConsole atEntry;
  // There is no Enter, so the entry is still open when the keys run out. That ends the program
  // with status 255, while a poll in the same state ends it with 0.
  atEntry.Keys.type("12");
  atEntry.Keys.hangUp();
  EXPECT_EQ(atEntry.exitStatusOf([&] { atEntry.Console.inputNumber(); }), 255);
  MemoryConsole atPause;
  atPause.Keys.hangUp();
  EXPECT_EQ(atPause.exitStatusOf([&] { atPause.Console.pollKey(); }), 0);
  // Nobody is there to answer the return prompt.
  MemoryConsole atBreak;
  atBreak.Console.clearScreen();
  atBreak.Keys.type("12");
  atBreak.Keys.push(keys::CtrlC);
  atBreak.Keys.hangUp();
  EXPECT_EQ(atBreak.exitStatusOf([&] { atBreak.Console.inputNumber(); }), 0);
  EXPECT_EQ(firstRows(atBreak.Display, 2), (std::vector<std::string>{"? 12*Break*", ""}));
}

TEST(TextEquals, LengthAndCodes) {
  MemoryConsole m;
  EXPECT_TRUE(m.Console.textEquals("1", "1"));
  EXPECT_FALSE(m.Console.textEquals("1", "1 "));
  EXPECT_TRUE(m.Console.textEquals("", ""));
  EXPECT_FALSE(m.Console.textEquals("y", "Y"));
  // The length is given so that the zero byte belongs to the text; it counts as a character and
  // makes the two differ.
  EXPECT_FALSE(m.Console.textEquals(std::string("1\0", 2), "1"));
}

// Standard input that is not the console: each byte a key.
struct Redirected : MemoryConsole {
  // Standard input is never the console here. The flag only chooses where output is checked: on
  // the display when true, in System.Stdout when false.
  explicit Redirected(std::string input, bool stdoutIsConsole = false)
      : MemoryConsole({}, false, stdoutIsConsole) {
    System.Stdin = std::move(input);
  }
};

TEST(RedirectedInput, LineThatFillsItsRowEndsOneRowDown) {
  // Both lines end exactly at column 80: 2 + 78 is one row and 2 + 158 is two. Each Enter moves
  // down just one row, so "next" stands on row 4 with no empty row before it.
  Redirected r(std::string(78, 'x') + "\r" + std::string(158, 'y') + "\r", true);
  r.Console.clearScreen();
  r.Console.inputText();
  r.Console.inputText();
  r.Console.printText("next", PrintEnd::Join);
  EXPECT_EQ(firstRows(r.Display, 4),
            (std::vector<std::string>{"? " + std::string(78, 'x'), "? " + std::string(78, 'y'),
                                      std::string(80, 'y'), "next"}));
}

TEST(RedirectedInput, CrLfAndLfLineEndsBothPlay) {
  for (const std::string input : {"7\r\n5\r\nyes\r\n", "7\n5\nyes\n", "7\r5\ryes\r"}) {
    Redirected r(input);
    EXPECT_EQ(r.Console.inputNumber(), 7.0F);
    // If the line feed of a CR LF pair counted as a line end of its own, this entry would be empty
    // and read as 0.
    EXPECT_EQ(r.Console.inputNumber(), 5.0F);
    EXPECT_EQ(r.Console.inputText(), "yes");
    // The output ends its lines with CR LF whichever line end the input used.
    EXPECT_EQ(r.System.Stdout, "? 7\r\n? 5\r\n? yes\r\n");
  }
}

TEST(RedirectedInput, EmptyLinesAreEntries) {
  // Four line ends in five bytes: LF, CR LF, CR and CR. Each one closes an empty entry.
  Redirected r("\n\r\n\r\r");
  EXPECT_EQ(r.Console.inputText(), "");
  EXPECT_EQ(r.Console.inputText(), "");
  EXPECT_EQ(r.Console.inputText(), "");
  EXPECT_EQ(r.Console.inputText(), "");
  EXPECT_EQ(r.System.StdinRead, 5U);
}

TEST(RedirectedInput, BytesAreEditingKeys) {
  // Backspace turns 12 into 1, the 3 makes it 13, and Escape empties the line before 45. The
  // literal is split because a hex escape would otherwise take the digits after it as its own.
  Redirected r(
      "12\x08"
      "3\x1b"
      "45\r");
  EXPECT_EQ(r.Console.inputNumber(), 45.0F);
  Redirected suspend(
      "4\x1a"
      "5\r");
  EXPECT_EQ(suspend.Console.inputNumber(), 45.0F);
  EXPECT_EQ(suspend.Terminal.Suspends, 0);
  EXPECT_EQ(suspend.System.Bells, 1);
}

TEST(RedirectedInput, ByteThreeIsTheBreakKey) {
  // Reading stops at the break byte, so "rest" stays unread, and no prompt to hit a key is
  // written.
  Redirected r("12\x03rest");
  EXPECT_EQ(r.exitStatusOf([&] { r.Console.inputNumber(); }), 0);
  EXPECT_EQ(r.System.Stdout, "? 12*Break*");
  EXPECT_EQ(r.System.StdinRead, 3U);
}

TEST(RedirectedInput, EndDuringAnEntryIsAFailure) {
  // The second line has no line end. Input that stops within an entry is a failure with a message
  // and status 255, even though some characters were read.
  Redirected r("7\n12");
  EXPECT_EQ(r.Console.inputNumber(), 7.0F);
  EXPECT_EQ(r.exitStatusOf([&] { r.Console.inputNumber(); }), 255);
  EXPECT_EQ(r.System.Stdout,
            "? 7\r\n? 12\r\nUnprintable error in module QUORVAND at address 0000:0001\r\n");
}

TEST(RedirectedInput, EndDuringAnEntryOnTheScreen) {
  Redirected r("12", true);
  r.Console.clearScreen();
  EXPECT_EQ(r.exitStatusOf([&] { r.Console.inputText(); }), 255);
  EXPECT_EQ(firstRows(r.Display, 3),
            (std::vector<std::string>{
                "? 12", "Unprintable error in module QUORVAND at address 0000:0002", ""}));
  EXPECT_EQ(r.Display.cursor().Row, 3);
}

TEST(RedirectedInput, PollKeyReadsOneByteAndEndsQuietlyAtTheEnd) {
  Redirected r("\nx");
  EXPECT_EQ(r.Console.pollKey(), "\n");
  EXPECT_EQ(r.Console.pollKey(), "x");
  // Running out of input at a poll is a normal end: status 0 and no message, unlike in an entry.
  EXPECT_EQ(r.exitStatusOf([&] { r.Console.pollKey(); }), 0);
  EXPECT_EQ(r.System.Stdout, "");
}

}  // namespace
}  // namespace qv
