// The web display, with the page's `present` recorded on the host: the
// screen is the cells and cursor last presented (a blank screen before).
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
  std::uint8_t code(CellPosition at) const override { return byte(at, 0, ' '); }
  std::optional<Attribute> attribute(CellPosition at) const override {
    return byte(at, 1, LightGreyOnBlack);
  }
  ShownCursor cursor() const override {
    const page::Presented& shown = page::presented();
    return {{shown.CursorRow, shown.CursorColumn}, static_cast<CursorShape>(shown.CursorShape)};
  }

 private:
  static std::uint8_t byte(CellPosition at, std::size_t which, std::uint8_t blank) {
    const page::Presented& shown = page::presented();
    const std::size_t offset = 2 * cellIndex(at, web::WebDisplay::Mode.Columns) + which;
    return offset < shown.Cells.size() ? shown.Cells[offset] : blank;
  }

  web::WebDisplay Page;
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownPageDisplay() {
  return std::make_unique<ShownPageDisplay>();
}

}  // namespace qv::platform::testing
