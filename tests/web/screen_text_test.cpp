// The page's screen text: a row through code page 437, and which rows are
// news at a wait for a key as the program prints, scrolls, clears and the
// player types.
#include "platform/web/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qv::platform::web {
namespace {

TEST(ScreenText, ARowThroughCodePage437WithoutTrailingBlanks) {
  pc::CellGrid cells(TextMode{80, 25});
  const std::vector<std::uint8_t> codes = {'?', ' ', 130, 1, 0, 255, 'x'};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    cells.put({3, 1 + static_cast<int>(i)}, pc::Cell{codes[i], LightGreyOnBlack});
  }
  cells.put({3, 20}, pc::Cell{0, LightGreyOnBlack});  // code 0 is a blank
  for (int column = 1; column <= 80; ++column) cells.put({4, column}, pc::Cell{'#', 0x70});
  RowText room{};
  EXPECT_EQ(std::u16string(rowText(cells, 3, room)), u"? \u00e9\u263a \u00a0x");
  EXPECT_EQ(std::u16string(rowText(cells, 4, room)), std::u16string(80, u'#'));
  EXPECT_TRUE(rowText(cells, 5, room).empty()) << "a blank row is no text";
}

// One step of a script: the program writes a row, scrolls rows A to B,
// blanks them, or waits for a key with the cursor on row A (0: hidden),
// where the rows `Told` are told.
struct Step {
  enum Kind { Write, Scroll, Blank, Wait } What;
  int A = 0;
  int B = 0;
  std::vector<int> Told = {};
};

Step write(int row) {
  return {Step::Write, row};
}
Step scroll(int top, int bottom) {
  return {Step::Scroll, top, bottom};
}
Step blank(int top, int bottom) {
  return {Step::Blank, top, bottom};
}
Step wait(int cursorRow, std::vector<int> told) {
  return {Step::Wait, cursorRow, 0, std::move(told)};
}

TEST(ScreenText, RowsToldAtEachWaitForAKey) {
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  const Case cases[] = {
      {"printed rows, top to bottom, each once",
       {write(3), write(1), write(2), wait(0, {1, 2, 3}), wait(0, {}), write(2), wait(0, {2})}},
      {"the prompt once; the typing on its row is the entry, not news",
       {write(6), write(7), wait(7, {6, 7}), write(7), wait(7, {}), write(7), wait(7, {}),
        // Enter: the next label and prompt below.
        write(8), write(9), wait(9, {8, 9})}},
      {"a mark on the entry's row as the cursor leaves it: the row, then the next",
       {write(7), wait(7, {7}), write(7), wait(7, {}), write(7), write(8), wait(8, {7, 8})}},
      {"a hidden cursor leaves no entry", {write(1), wait(0, {1}), write(1), wait(0, {1})}},
      {"a scroll carries the news and the entry's row with it",
       {write(24), wait(24, {24}), write(24), wait(24, {}), scroll(1, 24), write(24), scroll(1, 24),
        write(24), wait(24, {23, 24})}},
      {"the row that scrolls off the top is gone; rows outside the band stay",
       {write(1), write(10), write(25), scroll(1, 24), wait(0, {9, 25})}},
      {"an entry on the top row that scrolls off leaves no entry",
       {write(1), wait(1, {1}), scroll(1, 24), write(1), wait(1, {1})}},
      {"a cleared screen is no news; what comes after it is, on the old entry's row too",
       {write(7), wait(7, {7}), write(5), blank(1, 25), write(1), write(7), wait(7, {1, 7})}},
      {"a blanked band leaves the rows outside it",
       {write(2), write(9), blank(5, 12), wait(0, {2})}},
  };
  for (const Case& c : cases) {
    PrintedRows rows;
    int waits = 0;
    for (const Step& step : c.Steps) {
      switch (step.What) {
        case Step::Write:
          rows.written(step.A);
          break;
        case Step::Scroll:
          rows.scrolledUp(step.A, step.B);
          break;
        case Step::Blank:
          rows.blanked(step.A, step.B);
          break;
        case Step::Wait: {
          ++waits;
          RowSet expected = 0;
          for (const int row : step.Told) expected |= rowBit(row);
          EXPECT_EQ(rows.takeAtKeyWait(step.A), expected) << c.Name << ", wait " << waits;
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv::platform::web
