// The web display with the page's `present` recorded on the host: its cells
// are read back from the canvas, its cursor from the bar it hands the page
// (the page draws and blinks the cursor itself).
#include "platform/pc/cursor.h"
#include "platform/pc/screen_geometry.h"
#include "platform/pc/vga_palette.h"
#include "platform/web/web_display.h"
#include "tests/platform/conformance/page_import_recorder.h"
#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {
namespace {

namespace page = web::page::testing;

class ShownPageDisplay final : public ShownDisplay {
 public:
  ShownPageDisplay() { page::forgetPresented(); }

  Display& display() override { return Page; }
  std::uint8_t code(CellPosition at) const override { return canvas().cell(at).Code; }
  std::optional<Attribute> attribute(CellPosition at) const override {
    return canvas().cell(at).Colours;
  }
  ShownCursor cursor() const override {
    const pc::PixelRect bar = page::presented().Cursor;
    const CellPosition at{bar.Y / pc::CellHeight + 1, bar.X / pc::CellWidth + 1};
    if (bar.Width == 0) return {at, CursorShape::Hidden};
    return {at, bar.Height > 2 ? CursorShape::HalfBlock : CursorShape::Underline};
  }
  std::vector<std::string> faults() const override {
    std::vector<std::string> faults = canvas().faults();
    if (canvas().cursor().Shape != CursorShape::Hidden) faults.push_back("a cursor in the frame");
    const ShownCursor shown = cursor();
    if (shown.Shape == CursorShape::Hidden) return faults;
    const pc::PixelRect bar = page::presented().Cursor;
    if (bar != pc::cursorRect(shown.At, shown.Shape)) faults.push_back("a cursor bar out of place");
    const std::uint32_t wanted = pc::foregroundOf(canvas().cell(shown.At).Colours) & 0xFFFFFFU;
    if (static_cast<std::uint32_t>(page::presented().CursorRgb) != wanted) {
      faults.push_back("a cursor not in its cell's foreground colour");
    }
    return faults;
  }

 private:
  static const FrameCanvas& canvas() { return page::presented().Canvas; }

  web::WebDisplay Page;
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownPageDisplay() {
  return std::make_unique<ShownPageDisplay>();
}

}  // namespace qv::platform::testing
