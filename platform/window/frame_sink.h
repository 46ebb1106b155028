// Where the window display sends its frames: the window screen, or a test's
// recorder.
#pragma once

#include <vector>

#include "platform/window/rasteriser.h"

namespace qv::platform::window {

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Draws the changed cells (one flag a cell), then shows the frame with
  // the cursor.
  virtual void show(const ScreenCells& cells, const std::vector<bool>& changed,
                    const CursorView& cursor) = 0;
  // Draws every cell and shows the frame with the cursor.
  virtual void showAll(const ScreenCells& cells, const CursorView& cursor) = 0;
};

}  // namespace qv::platform::window
