// The VGA reference's cells (tests/dos/programs/vga_cells.h) on the page,
// for the comparison of the page's canvas and cursor with the rasteriser's
// frames (tests/web/vga_reference.test.js): served in place of the game's
// WebAssembly, it shows the cells with the cursor of step 0; each key
// shows the next step, and the key after the last ends it.
#include "platform/web/web_platform.h"
#include "tests/dos/programs/vga_cells.h"

namespace {

namespace cells = qv::vga_cells;
using qv::platform::CursorShape;

CursorShape shapeOf(cells::Shape shape) {
  return shape == cells::Shape::HalfBlock ? CursorShape::HalfBlock : CursorShape::Underline;
}

}  // namespace

extern "C" [[clang::export_name("qv_run")]] void qvRun() {
  qv::platform::web::WebPlatform page;
  const qv::platform::Platform platform = page.platform();
  qv::platform::Display& display = platform.TextDisplay;
  for (int row = 1; row <= cells::Rows; ++row) {
    for (int column = 1; column <= cells::Columns; ++column) {
      const cells::Cell cell = cells::cellAt(row, column);
      display.writeCell({row, column}, cell.Code, cell.Attribute);
    }
  }
  for (const cells::CursorStep& step : cells::CursorSteps) {
    display.placeCursor({step.Row, step.Column});
    display.setCursorShape(shapeOf(step.Kind));
    display.flush();
    platform.Keys.waitKey();
  }
  platform.System.endProcess(0);
}
