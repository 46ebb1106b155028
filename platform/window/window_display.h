// The text display in the window: 80x25 cells with their attributes and
// the cursor, kept here and shown by the window screen when flushed, with
// only the cells that changed drawn again.
#pragma once

#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/window/cursor_blink.h"
#include "platform/window/frame_sink.h"
#include "platform/window/rasteriser.h"

namespace qv::platform::window {

class WindowDisplay final : public Display {
 public:
  using Clock = CursorBlink::Clock;

  explicit WindowDisplay(FrameSink& screen);

  TextMode textMode() const override { return {ScreenColumns, ScreenRows}; }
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
  // Shows the whole screen again (resize, expose, lost texture).
  void showAll();

  const ScreenCells& cells() const { return Cells; }

 private:
  void put(std::size_t index, Cell cell);
  CursorView cursorView(Clock::time_point now) const;
  void cursorMoved();

  FrameSink& Screen;
  ScreenCells Cells{};
  std::vector<bool> Changed;
  bool AnyChanged = true;
  CellPosition Cursor;
  CursorShape Shape = CursorShape::Underline;
  CursorBlink Blink;
  // The cursor as last shown.
  CursorView Shown;
};

}  // namespace qv::platform::window
