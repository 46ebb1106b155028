// The window display with a frame sink that keeps the screen as the window
// would: it takes over only the cells a frame marks as changed (every cell
// for a whole frame), and the cursor of the last frame.
#include "platform/window/window_display.h"
#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {
namespace {

using window::CursorView;
using window::ScreenCells;

class ShownScreen final : public window::FrameSink {
 public:
  void show(const ScreenCells& cells, const std::vector<bool>& changed,
            const CursorView& cursor) override {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (changed[i]) Shown[i] = cells[i];
    }
    Cursor = cursor;
  }
  void showAll(const ScreenCells& cells, const CursorView& cursor) override {
    Shown = cells;
    Cursor = cursor;
  }

  ScreenCells Shown{};
  // The blink's phase aside: which cell, in which shape.
  CursorView Cursor{{1, 1}, CursorShape::Underline, true};
};

class ShownWindowDisplay final : public ShownDisplay {
 public:
  Display& display() override { return Window; }
  std::uint8_t code(CellPosition at) const override {
    return Screen.Shown[window::cellIndex(at)].Code;
  }
  std::optional<Attribute> attribute(CellPosition at) const override {
    return Screen.Shown[window::cellIndex(at)].Colours;
  }
  ShownCursor cursor() const override { return {Screen.Cursor.At, Screen.Cursor.Shape}; }

 private:
  ShownScreen Screen;
  window::WindowDisplay Window{Screen};
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownWindowDisplay() {
  return std::make_unique<ShownWindowDisplay>();
}

}  // namespace qv::platform::testing
