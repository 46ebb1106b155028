// Makes the page's glyph atlas from the PC font, with the window program's
// own loader: the 256 glyphs of code page 437 as 9x16 cells of on and off
// pixels.
//
//   make_glyph_atlas FONT.ttf OUT.bin OUT.cpp
//
// OUT.cpp defines qv::platform::web::pageGlyphs(), the atlas as constant
// data, for the page's WebAssembly. OUT.bin holds the same glyphs for the
// page's tests: for code 0 to 255 and for each of its 16 scan lines from
// the top, one 16-bit big-endian word whose bit 15 is the leftmost pixel
// (bits 15 to 7: the 9 columns).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/font/font_atlas.h"
#include "platform/web/atlas/write_file.h"

namespace {

namespace pc = qv::platform::pc;

std::string binaryAtlas(const pc::GlyphAtlas& atlas) {
  std::string bytes;
  for (const pc::GlyphAtlas::Glyph& glyph : atlas.Glyphs) {
    for (const std::uint16_t line : glyph) {
      const auto word = static_cast<unsigned>(line) << (16 - pc::CellWidth);
      bytes.push_back(static_cast<char>((word >> 8U) & 0xFFU));
      bytes.push_back(static_cast<char>(word & 0xFFU));
    }
  }
  return bytes;
}

std::string sourceAtlas(const pc::GlyphAtlas& atlas, const char* font) {
  std::string text = "// Made by make_glyph_atlas from ";
  text += font;
  text +=
      ".\n#include \"platform/web/page_glyphs.h\"\n\n"
      "namespace qv::platform::web {\n\n"
      "const pc::GlyphAtlas& pageGlyphs() {\n"
      "  static constexpr pc::GlyphAtlas Atlas = {{{\n";
  char word[8];
  for (const pc::GlyphAtlas::Glyph& glyph : atlas.Glyphs) {
    text += "      {{";
    for (std::size_t y = 0; y < glyph.size(); ++y) {
      std::snprintf(word, sizeof word, y == 0 ? "0x%03x" : ", 0x%03x",
                    static_cast<unsigned>(glyph[y]));
      text += word;
    }
    text += "}},\n";
  }
  text += "  }}};\n  return Atlas;\n}\n\n}  // namespace qv::platform::web\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_glyph_atlas FONT.ttf OUT.bin OUT.cpp\n");
    return 2;
  }
  std::string error;
  const auto atlas = pc::loadGlyphAtlas(argv[1], error);
  if (!atlas) {
    std::fprintf(stderr, "make_glyph_atlas: %s\n", error.c_str());
    return 1;
  }
  for (const auto& [path, bytes] : {std::pair{argv[2], binaryAtlas(*atlas)},
                                    std::pair{argv[3], sourceAtlas(*atlas, argv[1])}}) {
    if (!qv::platform::web::atlas::writeFile(path, bytes)) {
      std::fprintf(stderr, "make_glyph_atlas: cannot write %s\n", path);
      return 1;
    }
  }
  return 0;
}
