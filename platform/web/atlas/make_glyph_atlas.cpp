// Makes the page's glyph atlas from the PC font: the 256 glyphs of code
// page 437 as 9x16 cells of on and off pixels, rendered without
// antialiasing.
//
//   make_glyph_atlas FONT.ttf OUT.bin
//
// OUT.bin holds, for code 0 to 255 and for each of its 16 scan lines from
// the top, one 16-bit big-endian word whose bit 15 is the leftmost pixel
// (bits 15 to 7: the 9 columns).
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr int CellWidth = 9;
constexpr int CellHeight = 16;
constexpr int PointSize = 16;

// The scan lines of one glyph, or an empty result when the font lacks it
// or renders it in a size other than the cell's.
std::vector<std::uint16_t> glyphLines(TTF_Font* font, char32_t character) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderGlyph32_Solid(font, static_cast<Uint32>(character), white);
  if (surface == nullptr) return {};
  std::vector<std::uint16_t> lines;
  if (surface->w == CellWidth && surface->h == CellHeight && surface->format->BytesPerPixel == 1) {
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < CellHeight; ++y) {
      std::uint16_t line = 0;
      for (int x = 0; x < CellWidth; ++x) {
        // A solid rendering: palette index 0 is the background.
        if (pixels[y * surface->pitch + x] != 0)
          line = static_cast<std::uint16_t>(line | (0x8000U >> x));
      }
      lines.push_back(line);
    }
  }
  SDL_FreeSurface(surface);
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_glyph_atlas FONT.ttf OUT.bin\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "make_glyph_atlas: %s\n", TTF_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(argv[1], PointSize);
  if (font == nullptr) {
    std::fprintf(stderr, "make_glyph_atlas: %s: %s\n", argv[1], TTF_GetError());
    return 1;
  }

  std::vector<unsigned char> atlas;
  for (int code = 0; code < 256; ++code) {
    const char32_t character = qv::platform::cp437::codePoint(static_cast<std::uint8_t>(code));
    const std::vector<std::uint16_t> lines = glyphLines(font, character);
    if (lines.size() != CellHeight) {
      std::fprintf(stderr, "make_glyph_atlas: no 9x16 glyph for code %d (U+%04X)\n", code,
                   static_cast<unsigned>(character));
      return 1;
    }
    for (const std::uint16_t line : lines) {
      atlas.push_back(static_cast<unsigned char>(line >> 8U));
      atlas.push_back(static_cast<unsigned char>(line & 0xFFU));
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();

  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(atlas.data(), 1, atlas.size(), out) != atlas.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "make_glyph_atlas: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
