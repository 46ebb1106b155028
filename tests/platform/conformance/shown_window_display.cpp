// The PC's display shown through the window's frames, to a frame sink that
// keeps the screen as the window does: it takes over only the rows a frame
// marks as changed. Its cells and the cursor drawn into them are read back
// from the pixels.
#include "platform/pc/pc_display.h"
#include "platform/window/frame_presenter.h"
#include "tests/platform/conformance/code_glyphs.h"
#include "tests/platform/conformance/frame_canvas.h"
#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {
namespace {

class ShownScreen final : public window::FrameSink {
 public:
  void show(std::span<const std::uint32_t> frame, pc::RowBand changed) override {
    Canvas.copyLines(frame, (changed.Top - 1) * pc::CellHeight, changed.count() * pc::CellHeight);
  }

  FrameCanvas Canvas{pc::VgaPalette};
};

// The cursor blinks from the moment it last moved: a table row runs well
// within its first lit phase.
class ShownWindowDisplay final : public ShownDisplay {
 public:
  Display& display() override { return Window; }
  std::uint8_t code(CellPosition at) const override { return Screen.Canvas.cell(at).Code; }
  std::optional<Attribute> attribute(CellPosition at) const override {
    return Screen.Canvas.cell(at).Colours;
  }
  ShownCursor cursor() const override { return Screen.Canvas.cursor(); }
  std::vector<std::string> faults() const override { return Screen.Canvas.faults(); }

 private:
  ShownScreen Screen;
  window::FramePresenter Frames{Screen, codeGlyphs()};
  pc::PcDisplay Window{Frames};
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownWindowDisplay() {
  return std::make_unique<ShownWindowDisplay>();
}

}  // namespace qv::platform::testing
