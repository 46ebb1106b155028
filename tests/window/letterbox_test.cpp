/*
 * Checks by tables the arithmetic that fits the 720x400 screen into a drawable area and chooses
 * the first and the smallest window size. Whole scales win where they fit; a smaller area gets a
 * shrunk picture in the screen's shape, marked by scale 0.
 */
#include "platform/window/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qv::platform::pc {

// Found by GoogleTest beside the type it prints.
void PrintTo(const PixelRect& r, std::ostream* out);
// Kept outside the unnamed namespace because tests/window/shown_frame_test.cpp declares the same
// function and relies on this definition.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.Width << "x" << r.Height << " at " << r.X << "," << r.Y;
}

}  // namespace qv::platform::pc

namespace qv::platform::window {

using pc::ScreenHeight;
using pc::ScreenWidth;

namespace {

TEST(WindowLetterbox, LargestWholeScaleCentred) {
  struct Case {
    const char* Name;
    int Width, Height;
    Letterbox Want;
  };
  // For 1920x1080 both sides allow scale 2, and the borders are (1920 - 1440) / 2 = 240 and (1080
  // - 800) / 2 = 140. At 640x480 the width decides: 640 * 400 / 720 rounds down to 355, which
  // leaves (480 - 355) / 2 = 62 above.
  const Case cases[] = {
      {"exactly 720x400", 720, 400, {1, {0, 0, 720, 400}}},
      {"one pixel short of scale 2", 1439, 799, {1, {359, 199, 720, 400}}},
      {"exactly scale 2", 1440, 800, {2, {0, 0, 1440, 800}}},
      {"wide: height decides", 3000, 800, {2, {780, 0, 1440, 800}}},
      {"tall: width decides", 1440, 2000, {2, {0, 600, 1440, 800}}},
      {"odd border splits down", 1441, 801, {2, {0, 0, 1440, 800}}},
      {"full HD", 1920, 1080, {2, {240, 140, 1440, 800}}},
      {"4K", 3840, 2160, {5, {120, 80, 3600, 2000}}},
      {"high-DPI drawable of a 720x400 window", 1440, 800, {2, {0, 0, 1440, 800}}},
      // Below scale 1 the whole screen, shrunk to the screen's shape.
      {"640x480 full screen: width decides", 640, 480, {0, {0, 62, 640, 355}}},
      {"short and wide: height decides", 700, 300, {0, {80, 0, 540, 300}}},
      {"one pixel short of scale 1", 719, 400, {0, {0, 0, 719, 399}}},
      {"nothing drawable", 0, 0, {0, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Letterbox got = fitScreen(c.Width, c.Height);
    EXPECT_EQ(got.Scale, c.Want.Scale);
    EXPECT_EQ(got.Area, c.Want.Area);
  }
}

TEST(WindowLetterbox, FirstWindowFitsNinetyPercentOfTheUsableArea) {
  struct Case {
    const char* Name;
    int Width, Height;
    WindowSize First, Least;
  };
  // 1600x888 leaves 799 lines at 90%, one short of scale 2, so the window stays at scale 1. With
  // 800x360 the limit is 720x324; the height decides, and 324 * 720 / 400 rounds down to 583.
  const Case cases[] = {
      {"1280x1024", 1280, 1024, {720, 400}, {720, 400}},
      {"1600x900 (900*0.9 = 810)", 1600, 900, {1440, 800}, {720, 400}},
      {"1600x888 (799 high)", 1600, 888, {720, 400}, {720, 400}},
      {"1920x1080 less a panel", 1920, 1040, {1440, 800}, {720, 400}},
      {"2560x1440", 2560, 1440, {2160, 1200}, {720, 400}},
      {"3840x2160", 3840, 2160, {2880, 1600}, {720, 400}},
      {"just room for scale 1 (800x445 at 90%: 720x400)", 800, 445, {720, 400}, {720, 400}},
      // Smaller desktops: the screen's shape within 90%, and no smaller
      // window than that asked for.
      {"one pixel short of that", 799, 445, {719, 399}, {719, 399}},
      {"640x480", 640, 480, {576, 320}, {576, 320}},
      {"800x400 less a panel of 40", 800, 360, {583, 324}, {583, 324}},
      {"usable area unknown", 0, 0, {720, 400}, {720, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const WindowSize first = firstWindowSize(c.Width, c.Height);
    EXPECT_EQ(first.Width, c.First.Width);
    EXPECT_EQ(first.Height, c.First.Height);
    const WindowSize least = minimumWindowSize(c.Width, c.Height);
    EXPECT_EQ(least.Width, c.Least.Width);
    EXPECT_EQ(least.Height, c.Least.Height);
    // An unknown area has width 0 and sets no limit, so the width is then compared with itself.
    EXPECT_LE(first.Width, c.Width > 0 ? c.Width * 9 / 10 : first.Width);
  }
}

}  // namespace
}  // namespace qv::platform::window
