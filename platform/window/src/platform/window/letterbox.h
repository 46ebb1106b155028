// Where the 720x400 screen stands in a window: the largest whole-number
// scale that fits, centred, with black borders; in a window too small for
// scale 1, the whole screen shrunk to fit (drawn smoothed). And the sizes
// of the first window on a desktop.
#pragma once

#include "platform/pc/screen_geometry.h"

namespace qv::platform::window {

struct Letterbox {
  // The whole scale; 0 when the screen is shrunk below scale 1.
  int Scale = 1;
  pc::PixelRect Area;  // the scaled screen within the drawable area
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// The drawable area in pixels (what the renderer draws on, which on a
// high-DPI display is larger than the window's size in points).
Letterbox fitScreen(int drawableWidth, int drawableHeight);

// Where a rectangle of the 720x400 frame falls in a window of the given
// letterbox, at any scale: edges rounded down, so that neighbours meet.
pc::PixelRect onWindow(const pc::PixelRect& area, const pc::PixelRect& r);

struct WindowSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The first window's size: the largest whole scale whose window fits in
// 90% of the desktop's usable area; on a desktop too small for scale 1
// there, the screen's shape shrunk to fit in it.
WindowSize firstWindowSize(int usableWidth, int usableHeight);

// The smallest size the player can make the window: the screen at scale 1,
// or the first size where that is smaller.
WindowSize minimumWindowSize(int usableWidth, int usableHeight);

}  // namespace qv::platform::window
