// How the window shows the PC's screen: flushed, the cells and the cursor
// are drawn into a frame, only the rows that changed drawn again, which
// the frame sink shows; the cursor blinks from the moment it last moved.
#pragma once

#include <optional>

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/cursor.h"
#include "platform/pc/glyph_atlas.h"
#include "platform/pc/rasteriser.h"
#include "platform/pc/screen_presenter.h"
#include "platform/window/frame_sink.h"

namespace qv::platform::window {

class FramePresenter final : public pc::ScreenPresenter {
 public:
  using Clock = pc::CursorBlink::Clock;

  FramePresenter(FrameSink& screen, const pc::GlyphAtlas& atlas);

  void present(pc::CellGrid& cells, CellPosition at, CursorShape shape) override;
  void cursorChanged(CellPosition at, CursorShape shape) override;

  // The next moment at which the cursor's blink turns, when the display's
  // cursor (of `shape`) shows; the next flush then shows the new phase.
  std::optional<Clock::time_point> nextBlink(Clock::time_point now, CursorShape shape) const;
  // The whole screen is to be shown again (resize, expose, lost texture):
  // the next flush shows all of it, once for any number of such events,
  // even while frames are held.
  void showAll() { WholeWanted = true; }
  // While keys wait to be read, a flush draws nothing: the keys that came
  // together are echoed in one frame, when the last of them is read.
  void holdFrames(bool hold) { Held = hold; }
  // The blink starts again lit (the window shows again after it was
  // hidden).
  void restartBlink() { Blink.restart(Clock::now()); }

 private:
  FrameSink& Screen;
  pc::Rasteriser Frame;
  pc::CursorBlink Blink;
  bool Held = false;
  bool WholeWanted = false;
};

}  // namespace qv::platform::window
