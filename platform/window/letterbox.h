// Where the 720x400 screen stands in a window: the largest whole-number
// scale that fits, centred, with black borders.
#pragma once

#include "platform/pc/screen_geometry.h"

namespace qv::platform::window {

struct Letterbox {
  int Scale = 1;
  pc::PixelRect Area;  // the scaled screen within the drawable area
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// The drawable area in pixels (what the renderer draws on, which on a
// high-DPI display is larger than the window's size in points). Scale 1
// at least: a window smaller than the screen shows its centre.
Letterbox fitScreen(int drawableWidth, int drawableHeight);

// The scale of the first window: the largest whose window fits in 90% of
// the desktop's usable area, at least 1.
int firstScale(int usableWidth, int usableHeight);

}  // namespace qv::platform::window
