// The page for a test on the host: `present` copies the lines of the frame
// that changed onto a canvas, as the page's JavaScript does, and keeps the
// cursor's bar; the page's glyphs are codeGlyphs.
#pragma once

#include <cstdint>

#include "platform/pc/screen_geometry.h"
#include "tests/platform/conformance/frame_canvas.h"

namespace qv::platform::web::page::testing {

struct PageScreen {
  platform::testing::FrameCanvas Canvas{pc::rgbaBytesPalette()};
  pc::PixelRect Cursor;  // no width: hidden
  std::int32_t CursorRgb = 0;
};

// What the calls of present have left; forgetPresented starts a blank page.
const PageScreen& presented();
void forgetPresented();

}  // namespace qv::platform::web::page::testing
