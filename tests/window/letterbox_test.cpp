#include "platform/window/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qv::platform::pc {

// Found by GoogleTest beside the type it prints.
void PrintTo(const PixelRect& r, std::ostream* out);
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
      {"smaller than the screen: scale 1, centre shows", 700, 300, {1, {-10, -50, 720, 400}}},
      {"nothing drawable", 0, 0, {1, {-360, -200, 720, 400}}},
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
    int Scale;
  };
  const Case cases[] = {
      {"1280x1024", 1280, 1024, 1},
      {"1600x900 (900*0.9 = 810)", 1600, 900, 2},
      {"1600x888 (799 high)", 1600, 888, 1},
      {"1920x1080 less a panel", 1920, 1040, 2},
      {"2560x1440", 2560, 1440, 3},
      {"3840x2160", 3840, 2160, 4},
      {"smaller than the screen", 640, 480, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(firstScale(c.Width, c.Height), c.Scale);
  }
}

}  // namespace
}  // namespace qv::platform::window
