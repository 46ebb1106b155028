/*
 * Drives a PC display through a frame presenter into a recording sink, and checks which band of
 * rows each flush sends and what a few of its pixels look like. Text, scrolls and cursor changes
 * go to the display, and the sink hears of them at a flush. Holding frames and asking for the
 * whole screen are calls on the presenter itself, which also take effect at a flush of the
 * display. The fixture uses up the first full frame, so the bands that a test sees come from its
 * own changes.
 */
#include "platform/window/frame_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/pc_display.h"

namespace qv::platform::window {
namespace {

// A glyph for 'x' and the blank: a cell shows which of the two it holds.
const pc::GlyphAtlas& testAtlas() {
  static const pc::GlyphAtlas atlas = [] {
    pc::GlyphAtlas a;
    // All nine pixels of each scan line are lit, so a cell's top left pixel is enough to tell an x
    // from a blank.
    a.Glyphs['x'].fill(0x1FF);
    return a;
  }();
  return atlas;
}

// Records the frames that the display sends.
struct FrameRecorder final : FrameSink {
  std::vector<pc::RowBand> Bands;
  std::vector<std::uint32_t> Last;

  void show(std::span<const std::uint32_t> frame, pc::RowBand changed) override {
    Bands.push_back(changed);
    // Copied so that the pixels can be read after show has returned. Each frame replaces the one
    // before, while Bands keeps a record of them all until a test clears it.
    Last.assign(frame.begin(), frame.end());
  }
  std::uint32_t pixel(int x, int y) const {
    return Last[static_cast<std::size_t>(y) * pc::ScreenWidth + static_cast<std::size_t>(x)];
  }
  // A cell's top left pixel, and one of the underline's scan lines.
  std::uint32_t cellPixel(CellPosition at, int line = 0) const {
    return pixel((at.Column - 1) * pc::CellWidth, (at.Row - 1) * pc::CellHeight + line);
  }
};

constexpr std::uint32_t Grey = 0xFFAAAAAAU;
constexpr std::uint32_t Black = 0xFF000000U;

std::string rowText(const pc::CellGrid& cells, int row) {
  std::string text;
  for (int column = 1; column <= pc::ScreenColumns; ++column) {
    text += static_cast<char>(cells.at({row, column}).Code);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class FramePresenterTest : public ::testing::Test {
 protected:
  void write(int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      display.writeCell({row, 1 + static_cast<int>(i)}, static_cast<std::uint8_t>(text[i]),
                        LightGreyOnBlack);
    }
  }
  // The first flush shows every row; the tests start after it.
  void SetUp() override {
    // A visible cursor would add its own row to the bands and its own pixels to the frames.
    display.setCursorShape(CursorShape::Hidden);
    display.flush();
    EXPECT_EQ(sink.Bands, (std::vector<pc::RowBand>{{1, 25}}));
    sink.Bands.clear();
  }

  // The order of these members matters: frames is built on sink and display on frames, so each is
  // constructed before the one that uses it and destroyed after it.
  FrameRecorder sink;
  FramePresenter frames{sink, testAtlas()};
  pc::PcDisplay display{frames};
};

// Keys that came together are echoed in one frame: while more keys wait,
// the console's flushes draw nothing, and the first flush after the last
// shows every change since.
TEST_F(FramePresenterTest, HeldFramesShowTogetherWhenReleased) {
  frames.holdFrames(true);
  write(3, "x");
  display.flush();
  write(5, "x");
  display.flush();
  EXPECT_TRUE(sink.Bands.empty());
  frames.holdFrames(false);
  display.flush();
  // One band runs from the first changed row to the last, so row 4 is in it although nothing was
  // written there.
  EXPECT_EQ(sink.Bands, (std::vector<pc::RowBand>{{3, 5}}));
  EXPECT_EQ(sink.cellPixel({5, 1}), Grey);
}

TEST_F(FramePresenterTest, AFlushShowsOnlyTheRowsThatChanged) {
  write(3, "xxx");
  write(3, "xxx");  // the same again changes nothing more
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 1U);
  EXPECT_EQ(sink.Bands[0], (pc::RowBand{3, 3}));
  EXPECT_EQ(sink.cellPixel({3, 3}), Grey);
  EXPECT_EQ(sink.cellPixel({3, 4}), Black);
  EXPECT_EQ(rowText(display.cells(), 3), "xxx");

  display.flush();
  EXPECT_EQ(sink.Bands.size(), 1U) << "a flush with nothing new draws a frame";
  display.writeCell({3, 1}, 'x', LightGreyOnBlack);
  display.flush();
  EXPECT_EQ(sink.Bands.size(), 1U) << "the same character again draws a frame";
  // The character stays and the attribute changes: the lit pixels now take the foreground of 0x1F,
  // which is white, instead of grey.
  display.writeCell({3, 1}, 'x', 0x1F);
  display.writeCell({9, 1}, 'x', LightGreyOnBlack);
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 2U) << "a new colour is a change";
  EXPECT_EQ(sink.Bands[1], (pc::RowBand{3, 9}));
  EXPECT_EQ(sink.cellPixel({3, 1}), 0xFFFFFFFFU);
}

TEST_F(FramePresenterTest, ScrollingMovesRowsUpAndBlanksTheBottomOne) {
  for (int row = 1; row <= 25; ++row) write(row, "row " + std::to_string(row));
  display.flush();
  sink.Bands.clear();
  display.scrollUp(1, 24, LightGreyOnBlack);
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 1U);
  EXPECT_EQ(sink.Bands[0], (pc::RowBand{1, 24}));
  EXPECT_EQ(rowText(display.cells(), 1), "row 2");
  EXPECT_EQ(rowText(display.cells(), 23), "row 24");
  EXPECT_EQ(rowText(display.cells(), 24), "");
  EXPECT_EQ(rowText(display.cells(), 25), "row 25") << "the last row stays";

  display.blankRows(1, 25, LightGreyOnBlack);
  display.flush();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(display.cells(), row), "") << row;
}

TEST_F(FramePresenterTest, TheCursorIsDrawnInTheFrameAndBlinksOnlyWhenItShows) {
  EXPECT_FALSE(frames.nextBlink(FramePresenter::Clock::now(), display.cursorShape()).has_value())
      << "a hidden cursor sets no deadline";
  display.placeCursor({7, 3});
  display.flush();
  EXPECT_TRUE(sink.Bands.empty()) << "moving a hidden cursor draws nothing";

  display.setCursorShape(CursorShape::Underline);
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 1U);
  EXPECT_EQ(sink.Bands[0], (pc::RowBand{7, 7}));
  EXPECT_EQ(sink.cellPixel({7, 3}, 13), Grey) << "the cursor shows at once where it lands";
  EXPECT_EQ(sink.cellPixel({7, 3}, 12), Black);
  const auto now = FramePresenter::Clock::now();
  const auto turn = frames.nextBlink(now, display.cursorShape());
  ASSERT_TRUE(turn.has_value());
  EXPECT_GT(*turn, now);
  EXPECT_LE(*turn - now, pc::BlinkHalfPeriod);

  display.placeCursor({9, 1});
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 2U);
  EXPECT_EQ(sink.Bands[1], (pc::RowBand{7, 9})) << "the row it left and the row it entered";
  EXPECT_EQ(sink.cellPixel({7, 3}, 13), Black);
  EXPECT_EQ(sink.cellPixel({9, 1}, 13), Grey);

  display.setCursorShape(CursorShape::HalfBlock);
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 3U);
  EXPECT_EQ(sink.cellPixel({9, 1}, 8), Grey);

  display.restoreCursorShape();
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 4U);
  EXPECT_EQ(sink.cellPixel({9, 1}, 8), Black);
  EXPECT_EQ(sink.cellPixel({9, 1}, 14), Grey);
}

TEST_F(FramePresenterTest, ShowAllShowsTheWholeScreenOnceAtTheNextFlush) {
  write(1, "x");
  // Several exposes and resizes in one batch of events, while keys wait.
  frames.holdFrames(true);
  frames.showAll();
  frames.showAll();
  EXPECT_TRUE(sink.Bands.empty()) << "shown before the flush";
  // Frames are still held here, yet this flush draws: a request for the whole screen is not put
  // off by holdFrames.
  display.flush();
  ASSERT_EQ(sink.Bands.size(), 1U);
  EXPECT_EQ(sink.Bands[0], (pc::RowBand{1, 25}));
  EXPECT_EQ(sink.cellPixel({1, 1}), Grey);
  frames.holdFrames(false);
  display.flush();
  EXPECT_EQ(sink.Bands.size(), 1U) << "what the whole frame showed is not drawn again";
}

}  // namespace
}  // namespace qv::platform::window
