// Prints the window program's glyph atlas, as loaded from the font: one
// line a code, 0 to 255, of its 16 scan lines as 9-bit hexadecimal masks
// (bit 8 the leftmost pixel). The window test reads screens back with it.
//
// With --icon, prints the window's icon instead (iconPicture, at scale 1):
// one line a row of its pixels as RRGGBB hexadecimal, from which
// app/desktop/make_icons.py writes the desktop's icons.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/pc/font/font_atlas.h"
#include "platform/window/font_lookup.h"
#include "platform/window/window_icon.h"

namespace {

void printAtlas(const qv::platform::pc::GlyphAtlas& atlas) {
  for (const auto& glyph : atlas.Glyphs) {
    for (std::size_t y = 0; y < glyph.size(); ++y) {
      std::printf(y == 0 ? "%03x" : " %03x", static_cast<unsigned>(glyph[y]));
    }
    std::printf("\n");
  }
}

void printIcon(const qv::platform::pc::GlyphAtlas& atlas) {
  using qv::platform::window::IconSide;
  const auto picture = qv::platform::window::iconPicture(atlas);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const bool rowEnds = (i + 1) % IconSide == 0;
    std::printf(rowEnds ? "%06x\n" : "%06x ", static_cast<unsigned>(picture[i] & 0xFFFFFFU));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool icon = argc == 2 && std::string_view(argv[1]) == "--icon";
  if (argc > 1 && !icon) {
    std::fprintf(stderr, "usage: glyph_dump [--icon]\n");
    return 2;
  }
  std::string error;
  const auto atlas = qv::platform::pc::loadGlyphAtlas(qv::platform::window::fontPath(), error);
  if (!atlas) {
    std::fprintf(stderr, "glyph_dump: %s\n", error.c_str());
    return 1;
  }
  if (icon) {
    printIcon(*atlas);
  } else {
    printAtlas(*atlas);
  }
}
