/*
 * Keeps a copy of the pixels shown last and compares each new frame with it, line by line.
 * update() grows one rectangle around the differences and copies each differing line as it goes,
 * so a second call with the same frame and rows finds nothing. showAll() overwrites the copy
 * without comparing.
 */
#include "platform/window/shown_frame.h"

#include <algorithm>
#include <cstddef>

namespace qv::platform::window {
namespace {

constexpr std::size_t FramePixels = static_cast<std::size_t>(pc::ScreenWidth) * pc::ScreenHeight;

}  // namespace

// Nothing shown yet: no pixel value (the frame's are opaque) matches 0.
ShownFrame::ShownFrame() : Pixels(FramePixels, 0) {}

pc::PixelRect ShownFrame::update(std::span<const std::uint32_t> frame, pc::RowBand rows) {
  if (rows.empty() || frame.size() < FramePixels) return {};
  int left = pc::ScreenWidth;
  int right = -1;
  int top = pc::ScreenHeight;
  int bottom = -1;
  const int firstLine = (std::max(rows.Top, 1) - 1) * pc::CellHeight;
  const int endLine = std::min(rows.Bottom, pc::ScreenRows) * pc::CellHeight;
  for (int y = firstLine; y < endLine; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * pc::ScreenWidth;
    const auto now = frame.subspan(start, pc::ScreenWidth);
    const auto was = std::span<std::uint32_t>(Pixels).subspan(start, pc::ScreenWidth);
    const auto first = std::mismatch(now.begin(), now.end(), was.begin());
    // An equal line ends here, so the search from the right below is sure to meet a differing
    // pixel.
    if (first.first == now.end()) continue;
    // The last differing pixel, from the right.
    int last = pc::ScreenWidth - 1;
    while (now[static_cast<std::size_t>(last)] == was[static_cast<std::size_t>(last)]) --last;
    left = std::min(left, static_cast<int>(first.first - now.begin()));
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
    std::copy(now.begin(), now.end(), was.begin());
  }
  if (right < 0) return {};
  // Both edges are included, hence the + 1: left 9 and right 17 give a width of 9.
  return {left, top, right - left + 1, bottom - top + 1};
}

void ShownFrame::showAll(std::span<const std::uint32_t> frame) {
  std::copy_n(frame.begin(), std::min(frame.size(), FramePixels), Pixels.begin());
}

}  // namespace qv::platform::window
