/*
 * Keeps one whole screen of pixels, pieced together from the lines that frames send, and decodes
 * cells from it on demand. Each query reads the pixels afresh with the palette given at
 * construction, so the frames must be drawn in that same palette.
 */
#include "tests/platform/conformance/frame_canvas.h"

#include <algorithm>
#include <cstddef>

#include "platform/pc/screen_geometry.h"

namespace qv::platform::testing {

FrameCanvas::FrameCanvas(const pc::Palette& palette)
    : Colours(palette),
      Pixels(static_cast<std::size_t>(pc::ScreenWidth * pc::ScreenHeight), palette[0]) {}

void FrameCanvas::copyLines(std::span<const std::uint32_t> frame, int firstLine, int lineCount) {
  const auto from = static_cast<std::ptrdiff_t>(firstLine) * pc::ScreenWidth;
  const auto count = static_cast<std::ptrdiff_t>(lineCount) * pc::ScreenWidth;
  std::copy(frame.begin() + from, frame.begin() + from + count, Pixels.begin() + from);
}

FrameCell FrameCanvas::cell(CellPosition at) const {
  std::vector<std::string> ignored;
  return readFrameCell(Pixels, Colours, at, ignored);
}

ShownCursor FrameCanvas::cursor() const {
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const FrameCell shown = cell({row, column});
      if (shown.Cursor != CursorShape::Hidden) return {{row, column}, shown.Cursor};
    }
  }
  return {{1, 1}, CursorShape::Hidden};
}

std::vector<std::string> FrameCanvas::faults() const {
  std::vector<std::string> faults;
  int cursors = 0;
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      if (readFrameCell(Pixels, Colours, {row, column}, faults).Cursor != CursorShape::Hidden) {
        ++cursors;
      }
    }
  }
  // The first few tell enough.
  constexpr std::size_t Shown = 4;
  // Of 10 faults the first 4 stay, followed by "and 6 more". The cursor count is added after the
  // cut so that it is not dropped.
  if (faults.size() > Shown) {
    const std::size_t more = faults.size() - Shown;
    faults.resize(Shown);
    faults.push_back("and " + std::to_string(more) + " more");
  }
  if (cursors > 1) faults.push_back(std::to_string(cursors) + " cells show a cursor");
  return faults;
}

}  // namespace qv::platform::testing
