#include "platform/window/letterbox.h"

#include <algorithm>

namespace qv::platform::window {

Letterbox fitScreen(int drawableWidth, int drawableHeight) {
  const int scale =
      std::max(1, std::min(drawableWidth / pc::ScreenWidth, drawableHeight / pc::ScreenHeight));
  const int width = pc::ScreenWidth * scale;
  const int height = pc::ScreenHeight * scale;
  // Halves rounded down, so that a smaller window cuts off as much on the
  // left as on the right, give or take a pixel.
  const int x =
      drawableWidth >= width ? (drawableWidth - width) / 2 : -((width - drawableWidth) / 2);
  const int y =
      drawableHeight >= height ? (drawableHeight - height) / 2 : -((height - drawableHeight) / 2);
  return {scale, {x, y, width, height}};
}

int firstScale(int usableWidth, int usableHeight) {
  // 90% in whole pixels, without floating point: w * 9 / 10.
  const int width = usableWidth * 9 / 10;
  const int height = usableHeight * 9 / 10;
  return std::max(1, std::min(width / pc::ScreenWidth, height / pc::ScreenHeight));
}

}  // namespace qv::platform::window
