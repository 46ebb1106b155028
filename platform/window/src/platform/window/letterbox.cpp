#include "platform/window/letterbox.h"

#include <algorithm>

namespace qv::platform::window {
namespace {

// The largest size of the screen's shape (9:5) within width x height, in
// whole pixels, without floating point.
WindowSize shrunkToFit(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0};
  if (width * pc::ScreenHeight <= height * pc::ScreenWidth) {
    return {width, width * pc::ScreenHeight / pc::ScreenWidth};
  }
  return {height * pc::ScreenWidth / pc::ScreenHeight, height};
}

}  // namespace

Letterbox fitScreen(int drawableWidth, int drawableHeight) {
  const int scale = std::min(drawableWidth / pc::ScreenWidth, drawableHeight / pc::ScreenHeight);
  const WindowSize size = scale >= 1 ? WindowSize{pc::ScreenWidth * scale, pc::ScreenHeight * scale}
                                     : shrunkToFit(drawableWidth, drawableHeight);
  // Halves rounded down: an odd border leaves the extra pixel on the right
  // and at the bottom.
  const int x = (std::max(drawableWidth, 0) - size.Width) / 2;
  const int y = (std::max(drawableHeight, 0) - size.Height) / 2;
  return {std::max(scale, 0), {x, y, size.Width, size.Height}};
}

pc::PixelRect onWindow(const pc::PixelRect& area, const pc::PixelRect& r) {
  const auto x = [&](int v) { return area.X + v * area.Width / pc::ScreenWidth; };
  const auto y = [&](int v) { return area.Y + v * area.Height / pc::ScreenHeight; };
  return {x(r.X), y(r.Y), x(r.X + r.Width) - x(r.X), y(r.Y + r.Height) - y(r.Y)};
}

WindowSize firstWindowSize(int usableWidth, int usableHeight) {
  // 90% in whole pixels, without floating point: w * 9 / 10.
  const int width = usableWidth * 9 / 10;
  const int height = usableHeight * 9 / 10;
  const int scale = std::min(width / pc::ScreenWidth, height / pc::ScreenHeight);
  if (scale >= 1) return {pc::ScreenWidth * scale, pc::ScreenHeight * scale};
  // A desktop that size still gets a window; one with no size (unknown)
  // gets scale 1.
  if (width <= 0 || height <= 0) return {pc::ScreenWidth, pc::ScreenHeight};
  return shrunkToFit(width, height);
}

WindowSize minimumWindowSize(int usableWidth, int usableHeight) {
  const WindowSize first = firstWindowSize(usableWidth, usableHeight);
  return {std::min(first.Width, pc::ScreenWidth), std::min(first.Height, pc::ScreenHeight)};
}

}  // namespace qv::platform::window
