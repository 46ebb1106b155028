// Where the frame presenter sends its frames: the window screen, or a test's
// recorder.
#pragma once

#include <cstdint>
#include <span>

#include "platform/pc/cell_grid.h"

namespace qv::platform::window {

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Shows the 720x400 frame of 0xAARRGGBB pixels (the cursor drawn in it),
  // of which the rows `changed` (cell rows, counted from 1) differ from the
  // frame shown before; all of them after showAll.
  virtual void show(std::span<const std::uint32_t> frame, pc::RowBand changed) = 0;
};

}  // namespace qv::platform::window
