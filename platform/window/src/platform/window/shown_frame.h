// The frame as the window shows it, to find which pixels a new frame
// changes: the rasteriser tells the rows it drew again, and of those rows
// only the columns that differ need drawing and presenting (a blink phase
// changes one cell's scan lines, an echoed key one cell).
//
//   const pc::PixelRect dirty = shown.update(frame, changedRows);
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/cell_grid.h"
#include "platform/pc/screen_geometry.h"

namespace qv::platform::window {

class ShownFrame {
 public:
  ShownFrame();

  // The smallest rectangle of `frame` (720x400 pixels) within the cell
  // rows `rows` whose pixels differ from the frame shown last; the copy
  // then holds them. No width when none differ.
  pc::PixelRect update(std::span<const std::uint32_t> frame, pc::RowBand rows);
  // Takes the whole frame as shown.
  void showAll(std::span<const std::uint32_t> frame);

 private:
  std::vector<std::uint32_t> Pixels;
};

}  // namespace qv::platform::window
