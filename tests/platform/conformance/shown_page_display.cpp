// The PC's display shown through the page, with the page's `present`
// recorded on the host: its cells are read back from the canvas, its cursor
// from the bar it hands the page (the page draws and blinks the cursor
// itself). The screen's text that it hands the page must be the canvas's
// cells through code page 437.
#include <string>

#include "platform/cp437.h"
#include "platform/pc/cursor.h"
#include "platform/pc/pc_display.h"
#include "platform/pc/screen_geometry.h"
#include "platform/pc/vga_palette.h"
#include "platform/web/page_presenter.h"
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
    for (int row = 1; row <= pc::ScreenRows; ++row) {
      if (page::presented().Rows.at(static_cast<std::size_t>(row)) != canvasText(row)) {
        faults.push_back("the text of row " + std::to_string(row) + " not its cells'");
      }
    }
    const int entryRow = cursor().Shape == CursorShape::Hidden ? 0 : cursor().At.Row;
    if (page::presented().EntryRow != entryRow)
      faults.push_back("the entry's row not the cursor's");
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
  // A row of the canvas as code page 437 text, without trailing blanks.
  static std::u16string canvasText(int row) {
    std::u16string text;
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      text += static_cast<char16_t>(cp437::codePoint(canvas().cell({row, column}).Code));
    }
    return text.substr(0, text.find_last_not_of(u' ') + 1);
  }

  web::PagePresenter Presenter;
  pc::PcDisplay Page{Presenter};
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownPageDisplay() {
  return std::make_unique<ShownPageDisplay>();
}

}  // namespace qv::platform::testing
