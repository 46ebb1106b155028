// Prints the window program's glyph atlas, as loaded from the font: one
// line a code, 0 to 255, of its 16 scan lines as 9-bit hexadecimal masks
// (bit 8 the leftmost pixel). The window test reads screens back with it.
#include <cstdio>
#include <string>

#include "platform/pc/font/font_atlas.h"
#include "platform/window/font_lookup.h"

int main() {
  std::string error;
  const auto atlas = qv::platform::pc::loadGlyphAtlas(qv::platform::window::fontPath(), error);
  if (!atlas) {
    std::fprintf(stderr, "glyph_dump: %s\n", error.c_str());
    return 1;
  }
  for (const auto& glyph : atlas->Glyphs) {
    for (std::size_t y = 0; y < glyph.size(); ++y) {
      std::printf(y == 0 ? "%03x" : " %03x", static_cast<unsigned>(glyph[y]));
    }
    std::printf("\n");
  }
}
