#include "platform/window/shown_frame.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "platform/window/letterbox.h"

namespace qv::platform::pc {
// Found by GoogleTest beside the type it prints.
void PrintTo(const PixelRect& r, std::ostream* out);
}  // namespace qv::platform::pc

namespace qv::platform::window {
namespace {

constexpr std::uint32_t Black = 0xFF000000U;
constexpr std::uint32_t Grey = 0xFFAAAAAAU;

std::vector<std::uint32_t> blackFrame() {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(pc::ScreenWidth) * pc::ScreenHeight,
                                    Black);
}

void set(std::vector<std::uint32_t>& frame, int x, int y) {
  frame[static_cast<std::size_t>(y) * pc::ScreenWidth + static_cast<std::size_t>(x)] = Grey;
}

// Of the rows that the rasteriser drew again, only what differs is drawn:
// a blink phase is one cell's scan lines, wherever on the screen.
TEST(WindowShownFrame, TheChangedRectangleWithinTheDrawnRows) {
  ShownFrame shown;
  auto frame = blackFrame();
  shown.showAll(frame);
  EXPECT_EQ(shown.update(frame, {1, 25}), pc::PixelRect{}) << "nothing changed";

  // The underline of the cursor at row 7, column 3: scan lines 13 and 14.
  for (int x = 18; x < 27; ++x) {
    set(frame, x, 6 * 16 + 13);
    set(frame, x, 6 * 16 + 14);
  }
  EXPECT_EQ(shown.update(frame, {7, 7}), (pc::PixelRect{18, 109, 9, 2}));
  EXPECT_EQ(shown.update(frame, {7, 7}), pc::PixelRect{}) << "the copy took the change";

  // Two changes in different rows: the rectangle that holds both.
  set(frame, 0, 0);
  set(frame, 719, 399);
  EXPECT_EQ(shown.update(frame, {1, 25}), (pc::PixelRect{0, 0, 720, 400}));

  // A change outside the rows drawn is not looked for.
  set(frame, 100, 200);
  EXPECT_EQ(shown.update(frame, {1, 12}), pc::PixelRect{});
  EXPECT_EQ(shown.update(frame, {13, 13}), (pc::PixelRect{100, 200, 1, 1}));
}

TEST(WindowShownFrame, AtFirstEveryPixelIsNew) {
  ShownFrame shown;
  EXPECT_EQ(shown.update(blackFrame(), {1, 25}), (pc::PixelRect{0, 0, 720, 400}));
}

TEST(WindowShownFrame, RectanglesOnTheWindowAtEveryScale) {
  struct Case {
    const char* Name;
    pc::PixelRect Area, Rect, Want;
  };
  const Case cases[] = {
      {"scale 1", {0, 0, 720, 400}, {18, 109, 9, 2}, {18, 109, 9, 2}},
      {"scale 4, centred", {120, 80, 2880, 1600}, {18, 109, 9, 2}, {192, 516, 36, 8}},
      {"shrunk to 576x320: edges rounded down", {0, 0, 576, 320}, {18, 109, 9, 2}, {14, 87, 7, 1}},
      {"the whole frame fills the area", {32, 62, 640, 355}, {0, 0, 720, 400}, {32, 62, 640, 355}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(onWindow(c.Area, c.Rect), c.Want);
  }
}

}  // namespace
}  // namespace qv::platform::window
