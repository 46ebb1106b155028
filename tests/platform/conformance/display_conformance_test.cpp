// One table of display operations and what the screen must show after
// them, run on every kind of display. A new platform joins by one line in
// Kinds below (and a ShownDisplay that reads its screen back).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {
namespace {

// The test keeps pointers into this array, and each name becomes the first half of a test's name,
// so the names must differ and hold only letters, digits and underscores.
const DisplayKind Kinds[] = {
    {"Memory", makeShownMemoryDisplay},
    {"Terminal", makeShownTerminalDisplay},
#ifdef QV_CONFORMANCE_WINDOW
    {"Window", makeShownWindowDisplay},
#endif
    {"Page", makeShownPageDisplay},
};

constexpr Attribute Grey = LightGreyOnBlack;
// The high four bits are the background and the low four the foreground: 0x1E is background 1,
// blue, under foreground 14, yellow.
constexpr Attribute YellowOnBlue = 0x1E;
constexpr Attribute WhiteOnRed = 0x4F;
constexpr Attribute GreyOnBlue = 0x17;
// A code above 0x7F, so the table also covers a byte that is negative where char is signed.
constexpr std::uint8_t FullBlock = 0xDB;

// The column moves on by one for each character and does not wrap, so the text must end by column
// 80. The cursor is not placed here, which lets a case check that writing leaves it alone.
void write(Display& d, int row, int column, const std::string& text, Attribute colours = Grey) {
  for (const char c : text) d.writeCell({row, column++}, static_cast<std::uint8_t>(c), colours);
}

// The code is compared on every display, the colours only where the display can read them back.
struct CellShown {
  CellPosition At;
  std::uint8_t Code;
  Attribute Colours;
};

// The operations start on a display whose cursor was just placed at row 1, column 1; a case that
// does not move it therefore expects it there.
struct Case {
  const char* Name;
  std::function<void(Display&)> Operations;  // a flush follows them
  // The rows that show text (trailing blanks aside); every other row is blank.
  std::map<int, std::string> Rows;
  // Cells whose colours must show too.
  std::vector<CellShown> Cells;
  ShownCursor Cursor;  // where it is does not count when hidden
};

const Case Cases[] = {
    {"AFreshDisplayIsBlankWithTheCursorAtTheTopLeft",
     [](Display&) {},
     {},
     {},
     {{1, 1}, CursorShape::Underline}},
    {"WriteCellShowsTheCodeInItsColoursAndLeavesTheCursor",
     [](Display& d) {
       // The first and the last cell of the screen and one between. On many terminals a character
       // in the bottom right cell can scroll the screen, which would take the A off row 1.
       d.writeCell({1, 1}, 'A', YellowOnBlue);
       d.writeCell({12, 40}, FullBlock, Grey);
       d.writeCell({25, 80}, 'Z', WhiteOnRed);
     },
     {{1, "A"}, {12, std::string(39, ' ') + "\xDB"}, {25, std::string(79, ' ') + "Z"}},
     {{{1, 1}, 'A', YellowOnBlue}, {{12, 40}, FullBlock, Grey}, {{25, 80}, 'Z', WhiteOnRed}},
     {{1, 1}, CursorShape::Underline}},
    {"WriteCellOverACellReplacesCodeAndColours",
     [](Display& d) {
       // No flush between the two, so the second write must win inside one batch.
       d.writeCell({3, 7}, 'A', YellowOnBlue);
       d.writeCell({3, 7}, 'B', WhiteOnRed);
     },
     {{3, "      B"}},
     {{{3, 7}, 'B', WhiteOnRed}},
     {{1, 1}, CursorShape::Underline}},
    {"ScrollUpMovesTheBandUpAndBlanksItsLastRowInTheColours",
     [](Display& d) {
       for (int row = 1; row <= 5; ++row) write(d, row, 1, "row " + std::to_string(row));
       // In the band of rows 2 to 4, "row 2" is lost, rows 3 and 4 move to 2 and 3, and row 4
       // turns blank. Rows 1 and 5 lie just outside and must stay.
       d.scrollUp(2, 4, GreyOnBlue);
     },
     {{1, "row 1"}, {2, "row 3"}, {3, "row 4"}, {5, "row 5"}},
     {{{4, 1}, ' ', GreyOnBlue}, {{4, 80}, ' ', GreyOnBlue}, {{5, 1}, 'r', Grey}},
     {{1, 1}, CursorShape::Underline}},
    {"ScrollUpOfOneRowBlanksThatRowOnly",
     [](Display& d) {
       write(d, 3, 1, "three");
       write(d, 4, 1, "four");
       // With top and bottom the same there is no row to move in: "three" goes, and "four" must
       // not be pulled up.
       d.scrollUp(3, 3, Grey);
     },
     {{4, "four"}},
     {},
     {{1, 1}, CursorShape::Underline}},
    {"ScrollUpOfTheWholeScreenLosesTheTopRow",
     [](Display& d) {
       write(d, 1, 1, "top");
       write(d, 2, 1, "second");
       write(d, 25, 1, "bottom", YellowOnBlue);
       // The bottom row has to carry its yellow on blue up to row 24, while the freed row 25 takes
       // the colours of the call.
       d.scrollUp(1, 25, Grey);
     },
     {{1, "second"}, {24, "bottom"}},
     {{{24, 1}, 'b', YellowOnBlue}, {{25, 1}, ' ', Grey}},
     {{1, 1}, CursorShape::Underline}},
    {"ScrollUpOfTheTextAreaLeavesTheLastRow",
     [](Display& d) {
       write(d, 24, 1, "last of the text");
       write(d, 25, 1, "status row");
       // Puts the text on the screen first, so that the scroll has to move rows already shown and
       // not just pending ones.
       d.flush();
       d.scrollUp(1, 24, Grey);
       d.placeCursor({24, 1});
     },
     {{23, "last of the text"}, {25, "status row"}},
     {},
     {{24, 1}, CursorShape::Underline}},
    {"WritesBeforeAScrollInTheSameFlushMoveWithIt",
     [](Display& d) {
       write(d, 5, 1, "moves");
       // The order matters: "moves" goes from row 5 to row 4, and only then is "new" written into
       // the freed row. A display that applied its writes after the scroll would lose "moves".
       d.scrollUp(1, 5, Grey);
       write(d, 5, 1, "new");
     },
     {{4, "moves"}, {5, "new"}},
     {},
     {{1, 1}, CursorShape::Underline}},
    {"BlankRowsBlanksEveryCellOfTheRowsInTheColours",
     [](Display& d) {
       // Rows filled to the last column show a blanking that stops short, and rows 1 and 4 one
       // that reaches too far.
       for (int row = 1; row <= 4; ++row) write(d, row, 1, std::string(80, 'x'));
       d.blankRows(2, 3, YellowOnBlue);
     },
     {{1, std::string(80, 'x')}, {4, std::string(80, 'x')}},
     {{{2, 1}, ' ', YellowOnBlue}, {{3, 80}, ' ', YellowOnBlue}, {{4, 80}, 'x', Grey}},
     {{1, 1}, CursorShape::Underline}},
    {"BlankRowsOfTheWholeScreen",
     [](Display& d) {
       write(d, 1, 1, "gone");
       write(d, 25, 80, "!");
       d.blankRows(1, 25, Grey);
     },
     {},
     {},
     {{1, 1}, CursorShape::Underline}},
    {"PlaceCursorMovesIt",
     [](Display& d) {
       d.placeCursor({12, 40});
     },
     {},
     {},
     {{12, 40}, CursorShape::Underline}},
    {"TheCursorInTheLastCell",
     [](Display& d) {
       write(d, 25, 79, "ab");
       // The write before it fills column 80, where a terminal may hold its cursor in a pending
       // wrap; the cursor must still show on that cell.
       d.placeCursor({25, 80});
     },
     {{25, std::string(78, ' ') + "ab"}},
     {},
     {{25, 80}, CursorShape::Underline}},
    {"TheCursorStaysWhereItWasPlacedWhileCellsAreWritten",
     [](Display& d) {
       d.placeCursor({7, 3});
       // This text runs over the cursor's own cell, column 3, and on past it.
       write(d, 7, 1, "? 12");
       write(d, 8, 1, "next");
     },
     {{7, "? 12"}, {8, "next"}},
     {},
     {{7, 3}, CursorShape::Underline}},
    {"TheHalfBlockShape",
     [](Display& d) {
       d.placeCursor({3, 5});
       d.setCursorShape(CursorShape::HalfBlock);
     },
     {},
     {},
     {{3, 5}, CursorShape::HalfBlock}},
    {"AHiddenCursor",
     [](Display& d) {
       d.placeCursor({3, 5});
       d.setCursorShape(CursorShape::Hidden);
     },
     {},
     {},
     {{3, 5}, CursorShape::Hidden}},
    {"RestoreAfterHiddenShowsTheUnderline",
     [](Display& d) {
       d.setCursorShape(CursorShape::Hidden);
       // Makes the hidden cursor reach the screen, so that the restore must undo a state already
       // shown.
       d.flush();
       d.placeCursor({9, 1});
       d.restoreCursorShape();
     },
     {},
     {},
     {{9, 1}, CursorShape::Underline}},
    {"RestoreAfterTheHalfBlockShowsTheUnderline",
     [](Display& d) {
       d.placeCursor({9, 4});
       d.setCursorShape(CursorShape::HalfBlock);
       d.flush();
       d.restoreCursorShape();
     },
     {},
     {},
     {{9, 4}, CursorShape::Underline}},
    {"ACursorMovedWhileHiddenShowsAtItsNewPlace",
     [](Display& d) {
       d.setCursorShape(CursorShape::Hidden);
       d.placeCursor({5, 5});
       d.flush();
       d.placeCursor({6, 7});
       // The move to row 6 is flushed while the cursor is hidden. The last change is to the shape
       // alone, so the display must still know the newest place by then.
       d.flush();
       d.setCursorShape(CursorShape::Underline);
     },
     {},
     {},
     {{6, 7}, CursorShape::Underline}},
    {"ChangesAfterAFlushShowAtTheNext",
     [](Display& d) {
       write(d, 1, 1, "A");
       d.flush();
       write(d, 1, 2, "B");
       // Blanks a cell that the first flush has shown, so the A must be wiped from the screen and
       // not merely skipped.
       write(d, 1, 1, " ");
       d.placeCursor({1, 3});
     },
     {{1, " B"}},
     {},
     {{1, 3}, CursorShape::Underline}},
    {"AFlushWithNothingNewKeepsTheScreen",
     [](Display& d) {
       write(d, 2, 1, "abc", WhiteOnRed);
       d.placeCursor({2, 4});
       d.flush();
       d.flush();
     },
     {{2, "abc"}},
     {{{2, 3}, 'c', WhiteOnRed}},
     {{2, 4}, CursorShape::Underline}},
    {"ACellWrittenBackBeforeTheFlushShowsAsItWas",
     [](Display& d) {
       write(d, 4, 1, "keep");
       d.flush();
       // The two words differ in all four columns, so each cell changes and changes back between
       // two flushes.
       write(d, 4, 1, "lose");
       write(d, 4, 1, "keep");
     },
     {{4, "keep"}},
     {},
     {{1, 1}, CursorShape::Underline}},
};

std::string shownRow(const ShownDisplay& shown, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) {
    text += static_cast<char>(shown.code({row, column}));
  }
  // For a blank row the search returns npos, and npos + 1 wraps to 0, which gives the empty text
  // the test expects. Only spaces are cut: a cell that reads as code 0 stays in the text and fails
  // the comparison.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string cursorText(const ShownCursor& cursor) {
  // Indexed by the shape's number, so the names must stand in the order of CursorShape's values.
  static const char* const Shapes[] = {"underline", "half block", "hidden"};
  return std::string(Shapes[static_cast<int>(cursor.Shape)]) + " at row " +
         std::to_string(cursor.At.Row) + ", column " + std::to_string(cursor.At.Column);
}

// The parameters by name in gtest's messages (a kind's name is printed
// by the PrintTo below, beside DisplayKind's namespace).
void PrintTo(const Case* row, std::ostream* out) {
  *out << row->Name;
}

// The parameters are pointers into Kinds and Cases, which last for the whole run.
class DisplayConformance
    : public ::testing::TestWithParam<std::tuple<const DisplayKind*, const Case*>> {};

TEST_P(DisplayConformance, ShowsWhatTheOperationsLeave) {
  const auto [kind, row] = GetParam();
  SCOPED_TRACE(std::string(kind->Name) + " display, case " + row->Name);
  // Each test makes its own display, so no case sees what another one left.
  const std::unique_ptr<ShownDisplay> shown = kind->Make();
  Display& display = shown->display();
  ASSERT_EQ(display.textMode().Columns, 80);
  ASSERT_EQ(display.textMode().Rows, 25);
  // Until the console first places the cursor, a terminal shows it where
  // its last write left it; the console places it before it writes.
  display.placeCursor({1, 1});
  row->Operations(display);
  display.flush();

  // Goes through all 25 rows, not just those listed, so that stray output on a row that should be
  // blank fails too. EXPECT lets one run report every wrong row.
  for (int r = 1; r <= 25; ++r) {
    const auto wanted = row->Rows.find(r);
    EXPECT_EQ(shownRow(*shown, r), wanted == row->Rows.end() ? "" : wanted->second) << "row " << r;
  }
  for (const CellShown& cell : row->Cells) {
    EXPECT_EQ(shown->code(cell.At), cell.Code)
        << "row " << cell.At.Row << ", column " << cell.At.Column;
    // Empty for the terminal, whose model has no colours to give; the check is then passed over.
    const std::optional<Attribute> colours = shown->attribute(cell.At);
    if (colours) {
      EXPECT_EQ(int{*colours}, int{cell.Colours})
          << "colours at row " << cell.At.Row << ", column " << cell.At.Column;
    }
  }
  const ShownCursor cursor = shown->cursor();
  const bool same =
      cursor.Shape == row->Cursor.Shape &&
      (cursor.Shape == CursorShape::Hidden ||
       (cursor.At.Row == row->Cursor.At.Row && cursor.At.Column == row->Cursor.At.Column));
  EXPECT_TRUE(same) << "the cursor: " << cursorText(cursor) << ", not " << cursorText(row->Cursor);
  // Compared with an empty list and not by empty(), so that a failure prints the faults
  // themselves.
  EXPECT_EQ(shown->faults(), std::vector<std::string>{});
}

std::vector<const DisplayKind*> kinds() {
  std::vector<const DisplayKind*> all;
  // The loop takes a reference: the address of a copy would dangle once the loop moves on.
  for (const DisplayKind& kind : Kinds) all.push_back(&kind);
  return all;
}

std::vector<const Case*> cases() {
  std::vector<const Case*> all;
  for (const Case& c : Cases) all.push_back(&c);
  return all;
}

// Runs every kind with every case, under names such as Memory_PlaceCursorMovesIt.
INSTANTIATE_TEST_SUITE_P(Table, DisplayConformance,
                         ::testing::Combine(::testing::ValuesIn(kinds()),
                                            ::testing::ValuesIn(cases())),
                         [](const ::testing::TestParamInfo<DisplayConformance::ParamType>& param) {
                           return std::string(std::get<0>(param.param)->Name) + "_" +
                                  std::get<1>(param.param)->Name;
                         });

}  // namespace

// Must stay outside the unnamed namespace: gtest finds it by argument-dependent lookup, which
// searches the namespace of DisplayKind and does not follow into an unnamed one.
void PrintTo(const DisplayKind* kind, std::ostream* out) {
  *out << kind->Name;
}

}  // namespace qv::platform::testing
