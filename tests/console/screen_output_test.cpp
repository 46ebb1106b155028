/*
 * Checks how printed items are laid out in lines and 14-column zones, on the display and on
 * redirected standard output. Tables of items run through a fresh Fixture per case, which prints
 * and flushes them; the results are then read from the display's rows or from the captured stream.
 * Both targets share the fit and zone rules, but the display wraps long items and scrolls, while
 * the stream receives them unbroken with CR LF as line end.
 */
#include "console/screen_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_display.h"
#include "platform/memory/memory_operating_system.h"
#include "tests/support/screen_rows.h"

namespace qv {
namespace {

using platform::CellPosition;
using platform::MemoryDisplay;
using platform::MemoryOperatingSystem;
using platform::TextMode;
using ::qv::testing::WelcomeRows;
using ::qv::testing::WelcomeText;

// Text and the ending that follows it: Join stays on the line, EndLine finishes it, and NextZone
// pads to the next zone or finishes the line if no whole zone is left.
struct Item {
  std::string Text;
  PrintEnd End;
};

struct Fixture {
  explicit Fixture(TextMode mode = {}, bool stdoutIsConsole = true)
      : Display(mode), System(true, stdoutIsConsole), Screen(Display, System) {
    // Done before a test prints or reads the line width.
    Screen.setUp();
  }
  // Flushes once after the last item, so the checks that follow see the complete output.
  void print(const std::vector<Item>& items) {
    for (const Item& item : items) Screen.printItem(item.Text, item.End);
    Screen.flush();
  }
  // Screen is constructed from Display and System, so both must be declared before it.
  MemoryDisplay Display;
  MemoryOperatingSystem System;
  ScreenOutput Screen;
};

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
std::string xs(int n) {
  return std::string(static_cast<std::size_t>(n), 'x');
}

TEST(PrintRules, LayoutOfItems) {
  // In the names below, c is the number of characters already on the line, so the cursor column is
  // c + 1 until the line is full.
  struct Case {
    const char* Name;
    std::vector<Item> Items;
    // Rows after the last one listed are not compared; a closing "" asserts that the row is blank.
    std::vector<std::string> Rows;  // the first rows of the screen
    CellPosition Cursor;
  };
  // Zones start at c = 0, 14, 28, 42 and 56. The score line has 36 + 17 = 53 characters, so
  // NextZone adds 3 blanks to reach c = 56, column 57. From c = 56 the next zone would cover
  // columns 71 to 84, past 80, so the line ends instead. An item fits if c plus its length is at
  // most 80: " 5 " fits at 77 but not at 78. A full line stays open until something follows, so
  // EndLine after 80 characters moves down one row, not two.
  const Case cases[] = {
      {"empty item at column 1 leaves an empty row", {{"", PrintEnd::EndLine}}, {""}, {2, 1}},
      {"empty item at column 10 only ends the line",
       {{xs(9), PrintEnd::Join}, {"", PrintEnd::EndLine}},
       {xs(9), ""},
       {2, 1}},
      {"80 characters fill one row; EndLine moves down once",
       {{xs(80), PrintEnd::EndLine}, {"next", PrintEnd::Join}},
       {xs(80), "next"},
       {2, 5}},
      {"the welcome text takes rows of 80, 80 and 59",
       {{WelcomeText, PrintEnd::EndLine}, {"after", PrintEnd::Join}},
       // Rows read back without their trailing blanks.
       {WelcomeRows[0], WelcomeRows[1], WelcomeRows[2], "after"},
       {4, 6}},
      {"an item that does not fit starts a new row, then wraps at 80",
       {{"ab", PrintEnd::Join}, {xs(100), PrintEnd::Join}},
       {"ab", xs(80), xs(20)},
       {3, 21}},
      {"an item longer than a line at column 1 is written from column 1",
       {{xs(90), PrintEnd::Join}},
       {xs(80), xs(10)},
       {2, 11}},
      {"the score's text stands from column 57",
       {{"                    WELCOME!        ", PrintEnd::Join},
        {"NOW YOUR SCORE IS", PrintEnd::NextZone},
        {" 0 ", PrintEnd::EndLine}},
       {"                    WELCOME!        NOW YOUR SCORE IS    0", ""},
       {2, 1}},
      {"the count of the try line stands from column 43",
       {{"    Your turn to guess. Left time(s)", PrintEnd::NextZone}, {" 8 ", PrintEnd::EndLine}},
       {"    Your turn to guess. Left time(s)" + blanks(6) + " 8", ""},
       {2, 1}},
      {"NextZone at c = 0 writes 14 blanks",
       {{"", PrintEnd::NextZone}, {"z", PrintEnd::Join}},
       {blanks(14) + "z"},
       {1, 16}},
      {"NextZone at c = 14 goes to the following zone",
       {{xs(14), PrintEnd::NextZone}, {"z", PrintEnd::Join}},
       {xs(14) + blanks(14) + "z"},
       {1, 30}},
      {"NextZone at c = 55 still reaches column 57",
       {{xs(55), PrintEnd::NextZone}, {"z", PrintEnd::Join}},
       {xs(55) + " z"},
       {1, 58}},
      {"NextZone at c = 56 ends the line",
       {{xs(56), PrintEnd::NextZone}, {"z", PrintEnd::Join}},
       {xs(56), "z"},
       {2, 2}},
      {"NextZone on a full line ends it once",
       {{xs(80), PrintEnd::NextZone}, {"z", PrintEnd::Join}},
       {xs(80), "z"},
       {2, 2}},
      {"a three-character number at c = 78 goes to the next row",
       {{xs(78), PrintEnd::Join}, {" 5 ", PrintEnd::EndLine}},
       {xs(78), " 5", ""},
       {3, 1}},
      {"a three-character number at c = 77 fills the line; EndLine moves one row",
       {{xs(77), PrintEnd::Join}, {" 5 ", PrintEnd::EndLine}},
       {xs(77) + " 5", ""},
       {2, 1}},
      {"the result row of counts 1 and 2",
       {{" 1 ", PrintEnd::Join},
        {"A", PrintEnd::Join},
        {" 2 ", PrintEnd::Join},
        {"B", PrintEnd::NextZone},
        {"The numbers aren't correct", PrintEnd::EndLine}},
       {" 1 A 2 B      The numbers aren't correct"},
       {2, 1}},
      {"the restart question joins on one row",
       {{"Do you want to restart the game?", PrintEnd::Join},
        {"1=restart the game, else exit", PrintEnd::EndLine}},
       {"Do you want to restart the game?1=restart the game, else exit"},
       {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixture f;
    f.print(c.Items);
    const std::vector<std::string> rows = f.Display.rows();
    for (std::size_t r = 0; r < c.Rows.size(); ++r)
      EXPECT_EQ(rows[r], c.Rows[r]) << "row " << r + 1;
    EXPECT_EQ(f.Screen.cursor().Row, c.Cursor.Row);
    EXPECT_EQ(f.Screen.cursor().Column, c.Cursor.Column);
    // Also holds for the empty first item, where no character was written to that cell.
    EXPECT_EQ(f.Display.attribute({1, 1}), platform::LightGreyOnBlack);
  }
}

TEST(PrintRules, TextAreaScrollsAndTheLastRowStays) {
  Fixture f;
  f.Display.fillRow(25, "status row");
  for (int i = 1; i <= 30; ++i) f.print({{"line " + std::to_string(i), PrintEnd::EndLine}});
  const std::vector<std::string> rows = f.Display.rows();
  EXPECT_EQ(rows[0], "line 8");
  EXPECT_EQ(rows[22], "line 30");
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "status row");
  EXPECT_EQ(f.Screen.cursor().Row, 24);
}

TEST(PrintRules, FortyColumnMode) {
  Fixture f(TextMode{40, 25});
  EXPECT_EQ(f.Screen.lineWidth(), 40);
  // "abc" is padded with 11 blanks to column 15. After "z" the next zone would cover columns 29 to
  // 42, so the line ends, and the 45 characters then wrap as 40 and 5.
  f.print({{"abc", PrintEnd::NextZone}, {"z", PrintEnd::NextZone}, {xs(45), PrintEnd::Join}});
  const std::vector<std::string> rows = f.Display.rows();
  // Only the zone at column 15 lies whole within 40 columns.
  EXPECT_EQ(rows[0], "abc" + blanks(11) + "z");
  EXPECT_EQ(rows[1], xs(40));
  EXPECT_EQ(rows[2], xs(5));
}

TEST(PrintRules, DisplayNarrowerThanEightyIsFortyColumns) {
  // There are only two line widths: anything below 80 columns gives 40, and anything wider than 80
  // is still used as 80.
  for (const int columns : {40, 60, 79}) {
    Fixture f(TextMode{columns, 25});
    EXPECT_EQ(f.Screen.lineWidth(), 40) << columns;
  }
  Fixture wide(TextMode{132, 50});
  EXPECT_EQ(wide.Screen.lineWidth(), 80);
  // The last display row is kept out of the text area, so 50 rows give a bottom of 49.
  EXPECT_EQ(wide.Screen.textBottom(), 49);
}

TEST(PrintRules, ClearScreenBlanksEveryRow) {
  Fixture f;
  // Row 25 is outside the scrolling text area, yet clearScreen has to blank it as well.
  f.Display.fillRow(25, "old status");
  f.print({{"text", PrintEnd::EndLine}, {"more", PrintEnd::Join}});
  f.Screen.clearScreen();
  for (const std::string& row : f.Display.rows()) EXPECT_EQ(row, "");
  EXPECT_EQ(f.Screen.cursor().Row, 1);
  EXPECT_EQ(f.Screen.cursor().Column, 1);
}

TEST(StreamTarget, ItemsGoToStandardOutputWithCrLf) {
  Fixture f(TextMode{}, false);
  // Filled before clearScreen, so the blank row 3 at the end proves that the display was cleared
  // although output is redirected.
  f.Display.fillRow(3, "untouched");
  f.Screen.clearScreen();
  f.print({{"                    WELCOME!        ", PrintEnd::Join},
           {"NOW YOUR SCORE IS", PrintEnd::NextZone},
           {" 0 ", PrintEnd::EndLine},
           {WelcomeText, PrintEnd::EndLine},
           {"", PrintEnd::EndLine},
           {xs(70), PrintEnd::Join},
           {"does not fit", PrintEnd::NextZone},
           {xs(3), PrintEnd::Join}});
  // The blank after 0 is visible here, unlike in rows read back from the display. The welcome text
  // is longer than 80 characters but gets no line end inside it. 70 + 12 exceeds 80, so CR LF
  // comes before "does not fit", and NextZone then adds 2 blanks to reach 14.
  EXPECT_EQ(f.System.Stdout, "                    WELCOME!        NOW YOUR SCORE IS    0 \r\n" +
                                 WelcomeText + "\r\n\r\n" + xs(70) + "\r\ndoes not fit  " + xs(3));
  // clearScreen still blanks the display; printing never reaches it.
  EXPECT_EQ(f.Display.row(3), "");
  EXPECT_EQ(f.Display.row(1), "");
}

// The column on the stream counts every byte but CR, and starts again
// after an LF, wherever they stand in a text: the zone and the fit test
// that follow show the column.
TEST(StreamTarget, LineEndsInsideTextsSetTheColumn) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Then;  // what the next item, "z" after NextZone, adds
  };
  // The blanks expected are the distance from the bytes since the last LF to the next multiple of
  // 14. After the LF in the long text stand 17 bytes, so 28 - 17 = 11 blanks; "ab\rc" counts as 3,
  // which also gives 11; a text ending in LF counts as 0 and gets a full zone of 14.
  const Case cases[] = {
      {"no line end, short", "abc", std::string(11, ' ') + "z"},
      {"no line end, 9 bytes", "abcdefghi", std::string(5, ' ') + "z"},
      {"no line end, 20 bytes", xs(20), std::string(8, ' ') + "z"},
      {"LF at the end", "abc\n", std::string(14, ' ') + "z"},
      {"LF inside a long text", xs(30) + "\nabcdefghijklmnopq", std::string(11, ' ') + "z"},
      {"CR only", "ab\rc", std::string(11, ' ') + "z"},
      {"CR in a long text", xs(10) + "\r" + xs(10), std::string(8, ' ') + "z"},
      {"CR LF then text", "\r\nab", std::string(12, ' ') + "z"},
      {"LF in the last of 4 to 7", "abcd\nx", std::string(13, ' ') + "z"},
      {"LF only in the last, overlapping word", xs(10) + "\n", std::string(14, ' ') + "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixture f(TextMode{}, false);
    f.print({{c.Text, PrintEnd::NextZone}, {"z", PrintEnd::Join}});
    // Comparing the whole stream also shows that CR and LF within a text pass through unchanged.
    EXPECT_EQ(f.System.Stdout, c.Text + c.Then);
  }
}

}  // namespace
}  // namespace qv
