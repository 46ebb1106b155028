// The page for a test on the host: `present` copies the lines of the frame
// that changed onto a canvas, as the page's JavaScript does, and keeps the
// cursor's bar; the screen's text keeps each row as last sent, the entry's
// row and the rows told; the page's glyphs are codeGlyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pc/screen_geometry.h"
#include "tests/platform/conformance/frame_canvas.h"

namespace qv::platform::web::page::testing {

struct PageScreen {
  platform::testing::FrameCanvas Canvas{pc::rgbaBytesPalette()};
  pc::PixelRect Cursor;  // no width: hidden
  std::int32_t CursorRgb = 0;
  // The screen's text, by row number (index 0 unused).
  std::array<std::u16string, pc::ScreenRows + 1> Rows;
  std::int32_t EntryRow = 0;
};

// What the calls of present have left; forgetPresented starts a blank page.
const PageScreen& presented();
void forgetPresented();

}  // namespace qv::platform::web::page::testing
