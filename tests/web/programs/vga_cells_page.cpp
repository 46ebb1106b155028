// The VGA reference's cells (tests/dos/programs/vga_cells.h) on the page,
// for the comparison of the page's canvas and cursor with the rasteriser's
// frames (tests/web/vga_reference.test.js): served in place of the game's
// WebAssembly, it shows the cells with the cursor of step 0; each key
// shows the next step, and the key after the last ends it.
#include "platform/operating_system.h"
#include "platform/web/web_platform.h"
#include "tests/platform/vga_cells_shown.h"

extern "C" [[clang::export_name("qv_run")]] void qvRun() {
  const qv::platform::OwnedPlatform page = qv::platform::web::makeWebPlatform();
  const qv::platform::Platform platform = page->platform();
  qv::vga_cells::showCells(platform);
  platform.System.endProcess(0);
}
