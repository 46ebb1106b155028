// The text display in the window: the PC's 80x25 cells and the cursor,
// kept here and drawn when flushed into a frame, with only the rows that
// changed drawn again, which the frame sink shows.
#pragma once

#include <optional>

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/cursor.h"
#include "platform/pc/glyph_atlas.h"
#include "platform/pc/rasteriser.h"
#include "platform/window/frame_sink.h"

namespace qv::platform::window {

class WindowDisplay final : public Display {
 public:
  using Clock = pc::CursorBlink::Clock;

  WindowDisplay(FrameSink& screen, const pc::GlyphAtlas& atlas);

  TextMode textMode() const override { return {pc::ScreenColumns, pc::ScreenRows}; }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override;
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override;
  void blankRows(int topRow, int bottomRow, Attribute attribute) override;
  void placeCursor(CellPosition at) override;
  CellPosition cursor() const override { return Cursor; }
  void setCursorShape(CursorShape shape) override;
  void restoreCursorShape() override;
  void flush() override;

  // The next moment at which the cursor's blink turns, when it shows;
  // flush() then shows the new phase.
  std::optional<Clock::time_point> nextBlink(Clock::time_point now) const;
  // The whole screen is to be shown again (resize, expose, lost texture):
  // the next flush() shows all of it, once for any number of such events,
  // even while frames are held.
  void showAll() { WholeWanted = true; }
  // While keys wait to be read, flush() draws nothing: the keys that came
  // together are echoed in one frame, when the last of them is read.
  void holdFrames(bool hold) { Held = hold; }
  // The blink starts again lit (the window shows again after it was
  // hidden).
  void restartBlink() { cursorMoved(); }

  const pc::CellGrid& cells() const { return Cells; }

 private:
  pc::CursorView cursorView(Clock::time_point now) const;
  void cursorMoved();

  FrameSink& Screen;
  pc::CellGrid Cells;
  pc::Rasteriser Frame;
  CellPosition Cursor;
  CursorShape Shape = CursorShape::Underline;
  pc::CursorBlink Blink;
  bool Held = false;
  bool WholeWanted = false;
};

}  // namespace qv::platform::window
