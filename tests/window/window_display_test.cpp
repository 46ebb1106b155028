/*
 * Drives a WindowDisplay that sends its frames to a recorder instead of a window, and checks when
 * a frame is sent and which cells it marks as changed. Writing, scrolling and cursor calls only
 * alter what the display holds; flush turns the difference into one frame, or into none if there
 * is no difference. The fixture flushes once and empties the record before each test, so frame
 * counts start at zero.
 */
#include "platform/window/window_display.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::platform::window {
namespace {

// Records the frames that the display sends.
struct FrameRecorder final : FrameSink {
  // Whole tells a showAll from a show. Changed has one entry per cell for a show and stays empty
  // for a showAll, so it must not be indexed there.
  struct Frame {
    bool Whole = false;
    std::vector<bool> Changed;
    CursorView Cursor;
  };
  std::vector<Frame> Frames;
  // The cells of the latest frame only; earlier frames keep just their marks and cursor.
  ScreenCells Last{};

  void show(const ScreenCells& cells, const std::vector<bool>& changed,
            const CursorView& cursor) override {
    Frames.push_back({false, changed, cursor});
    Last = cells;
  }
  void showAll(const ScreenCells& cells, const CursorView& cursor) override {
    Frames.push_back({true, {}, cursor});
    Last = cells;
  }
};

std::string rowText(const ScreenCells& cells, int row) {
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) {
    text += static_cast<char>(cells[cellIndex({row, column})].Code);
  }
  // In a blank row the search finds nothing and returns npos; adding 1 wraps to 0, which gives an
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

int changedCount(const std::vector<bool>& changed) {
  int n = 0;
  for (const bool c : changed) n += c ? 1 : 0;
  return n;
}

class WindowDisplayTest : public ::testing::Test {
 protected:
  // Starts at column 1 and doesn't wrap or clip, so the text must fit in the row.
  void write(int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      display.writeCell({row, 1 + static_cast<int>(i)}, static_cast<std::uint8_t>(text[i]),
                        LightGreyOnBlack);
    }
  }
  // The first flush shows every cell; the tests start after it.
  void SetUp() override {
    // Hidden before the flush, so that no cursor change or blink adds frames to a test that counts
    // them.
    display.setCursorShape(CursorShape::Hidden);
    display.flush();
    sink.Frames.clear();
  }

  // Declared before the display, which is built with a reference to it: members are built in this
  // order and destroyed in reverse.
  FrameRecorder sink;
  WindowDisplay display{sink};
};

TEST_F(WindowDisplayTest, AFlushShowsOnlyWhatChanged) {
  write(3, "abc");
  write(3, "abc");  // the same again changes nothing more
  display.writeCell({3, 2}, 'b', LightGreyOnBlack);
  display.flush();
  // An ASSERT, because the lines after it index the first frame.
  ASSERT_EQ(sink.Frames.size(), 1U);
  // Seven writes touched three cells, and each cell counts once.
  EXPECT_EQ(changedCount(sink.Frames[0].Changed), 3);
  EXPECT_TRUE(sink.Frames[0].Changed[cellIndex({3, 1})]);
  EXPECT_EQ(rowText(sink.Last, 3), "abc");

  display.flush();
  EXPECT_EQ(sink.Frames.size(), 1U) << "a flush with nothing new draws a frame";
  display.writeCell({3, 1}, 'a', LightGreyOnBlack);
  display.flush();
  EXPECT_EQ(sink.Frames.size(), 1U) << "the same character again draws a frame";
  display.writeCell({3, 1}, 'a', 0x1F);
  display.flush();
  ASSERT_EQ(sink.Frames.size(), 2U) << "a new colour is a change";
  EXPECT_EQ(changedCount(sink.Frames[1].Changed), 1);
}

TEST_F(WindowDisplayTest, ScrollingMovesRowsUpAndBlanksTheBottomOne) {
  for (int row = 1; row <= 25; ++row) write(row, "row " + std::to_string(row));
  display.flush();
  sink.Frames.clear();
  display.scrollUp(1, 24, LightGreyOnBlack);
  display.flush();
  ASSERT_EQ(sink.Frames.size(), 1U);
  EXPECT_EQ(rowText(sink.Last, 1), "row 2");
  EXPECT_EQ(rowText(sink.Last, 23), "row 24");
  EXPECT_EQ(rowText(sink.Last, 24), "");
  EXPECT_EQ(rowText(sink.Last, 25), "row 25") << "the last row stays";
  // Only the cells whose content changed are drawn again: "row 9" to
  // "row 10" changes the fifth cell and adds a sixth, and so on.
  EXPECT_FALSE(sink.Frames[0].Changed[cellIndex({1, 1})]);
  EXPECT_TRUE(sink.Frames[0].Changed[cellIndex({1, 5})]);
  // Row 25 lies below the scrolled range of 1 to 24, so its cells keep their content and aren't
  // marked.
  EXPECT_FALSE(sink.Frames[0].Changed[cellIndex({25, 5})]);

  display.blankRows(1, 25, LightGreyOnBlack);
  display.flush();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(sink.Last, row), "") << row;
}

TEST_F(WindowDisplayTest, TheCursorAloneIsAChangeAndBlinksOnlyWhenItShows) {
  EXPECT_FALSE(display.nextBlink(WindowDisplay::Clock::now()).has_value())
      << "a hidden cursor sets no deadline";
  display.placeCursor({7, 3});
  display.flush();
  EXPECT_TRUE(sink.Frames.empty()) << "moving a hidden cursor draws nothing";

  display.setCursorShape(CursorShape::Underline);
  display.flush();
  ASSERT_EQ(sink.Frames.size(), 1U);
  // The cursor travels beside the cells: it causes a frame, but marks no cell as changed.
  EXPECT_EQ(changedCount(sink.Frames[0].Changed), 0);
  EXPECT_TRUE(sink.Frames[0].Cursor.shows()) << "the cursor shows at once where it lands";
  EXPECT_EQ(sink.Frames[0].Cursor.At.Row, 7);
  EXPECT_EQ(sink.Frames[0].Cursor.At.Column, 3);
  // Read once for both the call and the bounds, so time that passes between these lines can't
  // upset the comparison.
  const auto now = WindowDisplay::Clock::now();
  const auto turn = display.nextBlink(now);
  ASSERT_TRUE(turn.has_value());
  EXPECT_GT(*turn, now);
  EXPECT_LE(*turn - now, CursorBlink::HalfPeriod);

  display.setCursorShape(CursorShape::HalfBlock);
  display.flush();
  ASSERT_EQ(sink.Frames.size(), 2U);
  EXPECT_EQ(sink.Frames[1].Cursor.Shape, CursorShape::HalfBlock);

  display.restoreCursorShape();
  display.flush();
  ASSERT_EQ(sink.Frames.size(), 3U);
  // The shape from before the half block comes back, not the Hidden that SetUp chose.
  EXPECT_EQ(sink.Frames[2].Cursor.Shape, CursorShape::Underline);
}

TEST_F(WindowDisplayTest, ShowAllDrawsTheWholeScreenAndClearsTheChanges) {
  // Left unflushed on purpose: showAll has to take this change with it, or the flush below would
  // send a second frame.
  write(1, "x");
  display.showAll();
  ASSERT_EQ(sink.Frames.size(), 1U);
  EXPECT_TRUE(sink.Frames[0].Whole);
  display.flush();
  EXPECT_EQ(sink.Frames.size(), 1U) << "what showAll drew is not drawn again";
}

}  // namespace
}  // namespace qv::platform::window
