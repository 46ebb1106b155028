// The VGA reference's cells (tests/dos/programs/vga_cells.h) as this
// system's PC draws them, for the comparison with DOSBox's VGA
// (tests/dos/vga_reference_test.py):
//
//   vga_cells frame STEP lit|dark   the rasteriser's frame of the cells with
//                                   the cursor of STEP (0 or 1) in that
//                                   phase, as a binary PPM on standard output
//   vga_cells window                the window program's platform showing
//                                   the cells with the cursor of step 0; each
//                                   key shows the next step, and the key after
//                                   the last ends it
//   vga_cells palette               the 16 colours, RRGGBB a line
//   vga_cells blink                 the cursor's blink half period in ms
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/font/font_atlas.h"
#include "platform/pc/rasteriser.h"
#include "platform/window/font_lookup.h"
#include "platform/window/sdl_platform.h"
#include "tests/platform/vga_cells_shown.h"

namespace {

namespace pc = qv::platform::pc;
namespace cells = qv::vga_cells;

int printFrame(const pc::GlyphAtlas& atlas, int step, bool lit) {
  pc::CellGrid grid;
  for (int row = 1; row <= cells::Rows; ++row) {
    for (int column = 1; column <= cells::Columns; ++column) {
      const cells::Cell cell = cells::cellAt(row, column);
      grid.put({row, column}, {cell.Code, cell.Attribute});
    }
  }
  const cells::CursorStep& at = cells::CursorSteps[step];
  const auto frame =
      pc::rasterise(grid, atlas, {cells::cursorPlaceOf(at), cells::cursorShapeOf(at.Kind), lit});
  std::printf("P6\n%d %d\n255\n", pc::ScreenWidth, pc::ScreenHeight);
  for (const std::uint32_t pixel : frame) {
    std::putchar(static_cast<int>((pixel >> 16U) & 0xFFU));
    std::putchar(static_cast<int>((pixel >> 8U) & 0xFFU));
    std::putchar(static_cast<int>(pixel & 0xFFU));
  }
  return 0;
}

int showWindow(const pc::GlyphAtlas& atlas) {
  qv::platform::window::SdlPlatform window(atlas);
  if (!window.opened()) {
    std::fprintf(stderr, "vga_cells: cannot open the window: %s\n", window.error().c_str());
    return 1;
  }
  cells::showCells(window.platform());
  window.end(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "palette" && argc == 2) {
    for (const std::uint32_t colour : pc::VgaPalette) std::printf("%06x\n", colour & 0xFFFFFFU);
    return 0;
  }
  if (mode == "blink" && argc == 2) {
    std::printf("%lld\n", static_cast<long long>(pc::BlinkHalfPeriod.count()));
    return 0;
  }
  const bool frame = mode == "frame" && argc == 4;
  if (!frame && !(mode == "window" && argc == 2)) {
    std::fprintf(stderr, "usage: vga_cells frame 0|1 lit|dark | window | palette | blink\n");
    return 2;
  }
  std::string error;
  const std::optional<pc::GlyphAtlas> atlas =
      pc::loadGlyphAtlas(qv::platform::window::fontPath(), error);
  if (!atlas) {
    std::fprintf(stderr, "vga_cells: %s\n", error.c_str());
    return 1;
  }
  if (!frame) return showWindow(*atlas);
  const int step = std::atoi(argv[2]);
  if (step < 0 || step >= cells::Steps) return 2;
  return printFrame(*atlas, step, std::string_view(argv[3]) == "lit");
}
