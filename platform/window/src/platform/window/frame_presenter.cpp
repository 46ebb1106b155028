#include "platform/window/frame_presenter.h"

namespace qv::platform::window {

FramePresenter::FramePresenter(FrameSink& screen, const pc::GlyphAtlas& atlas)
    : Screen(screen), Frame(atlas), Blink(Clock::now()) {}

void FramePresenter::cursorChanged(CellPosition /*at*/, CursorShape /*shape*/) {
  restartBlink();
}

void FramePresenter::present(pc::CellGrid& cells, CellPosition at, CursorShape shape) {
  if (Held && !WholeWanted) return;
  const pc::RowBand changed = Frame.draw(cells, pc::CursorView{at, shape, Blink.lit(Clock::now())});
  // The frame is always whole: after drawing what changed, all of it can
  // go to the window again.
  if (WholeWanted) {
    WholeWanted = false;
    Screen.show(Frame.pixels(), pc::RowBand{1, pc::ScreenRows});
  } else if (!changed.empty()) {
    Screen.show(Frame.pixels(), changed);
  }
}

std::optional<FramePresenter::Clock::time_point> FramePresenter::nextBlink(
    Clock::time_point now, CursorShape shape) const {
  if (shape == CursorShape::Hidden) return std::nullopt;
  return Blink.nextTurn(now);
}

}  // namespace qv::platform::window
