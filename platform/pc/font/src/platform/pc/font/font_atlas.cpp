#include "platform/pc/font/font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/cp437.h"

#ifndef QV_FONT_FILE
#error "the build gives QV_FONT_FILE, the default font's path"
#endif

namespace qv::platform::pc {
namespace {

constexpr int PointSize = 16;

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// Quits the font library on leaving when this load was the one that
// started it, after the font it opened is closed.
struct FontLibrary {
  bool Started = false;
  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary() {
    if (Started) TTF_Quit();
  }
};

// Copies the lit pixels of one rendered glyph (8-bit palette indices, 0
// the background) into the atlas.
void takeGlyph(GlyphAtlas& atlas, std::uint8_t code, const SDL_Surface& surface) {
  const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = 0; y < CellHeight && y < surface.h; ++y) {
    for (int x = 0; x < CellWidth && x < surface.w; ++x) {
      if (pixels[y * surface.pitch + x] != 0) atlas.light(code, x, y);
    }
  }
}

// The codes whose character (a Greek letter for each) the font draws in a
// shape of its own, not the PC's: the font keeps the PC's glyph of each
// under another character (a Latin alpha, small capitals, the sum and set
// signs), which is taken instead.
struct GlyphSource {
  std::uint8_t Code;
  char32_t Character;
};
constexpr GlyphSource PcShapes[] = {
    {0xE0, U'\u0251'}, {0xE2, U'\u1D26'}, {0xE3, U'\u1D28'}, {0xE4, U'\u2211'},
    {0xE5, U'\u01A1'}, {0xE7, U'\u1D1B'}, {0xE8, U'\u0278'}, {0xE9, U'\u03F4'},
    {0xEA, U'\u2126'}, {0xED, U'\u2205'}, {0xEE, U'\u2208'},
};

// The character whose glyph in the font is the PC's glyph for `code`.
char32_t glyphCharacter(std::uint8_t code) {
  for (const GlyphSource& source : PcShapes) {
    if (source.Code == code) return source.Character;
  }
  return cp437::codePoint(code);
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

}  // namespace

std::string defaultFontPath() {
  return QV_FONT_FILE;
}

std::string fontFileProblem(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return "cannot open the font " + path + ": " + std::strerror(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return "the font " + path + " is " + kindOf(status.st_mode) + ", not a font file";
  }
  return {};
}

std::optional<GlyphAtlas> loadGlyphAtlas(const std::string& path, std::string& error) {
  FontLibrary library;
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      error = TTF_GetError();
      return std::nullopt;
    }
    library.Started = true;
  }
  if (error = fontFileProblem(path); !error.empty()) return std::nullopt;
  const std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(path.c_str(), PointSize));
  if (!font) {
    error = "cannot open the font " + path + ": " + TTF_GetError();
    return std::nullopt;
  }
  int advance = 0;
  if (TTF_FontHeight(font.get()) != CellHeight ||
      TTF_GlyphMetrics32(font.get(), U'A', nullptr, nullptr, nullptr, nullptr, &advance) != 0 ||
      advance != CellWidth) {
    error = "the font " + path + " is not the PC's 9x16 font";
    return std::nullopt;
  }

  GlyphAtlas atlas;
  const SDL_Color white{255, 255, 255, 255};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char32_t character = glyphCharacter(c);
    if (character == U' ' || character == U'\u00A0') continue;  // blanks
    const std::unique_ptr<SDL_Surface, SurfaceFreer> glyph(
        TTF_RenderGlyph32_Solid(font.get(), character, white));
    if (!glyph) {
      error = "the font " + path + " has no glyph for code " + std::to_string(code);
      return std::nullopt;
    }
    takeGlyph(atlas, c, *glyph);
  }
  return atlas;
}

}  // namespace qv::platform::pc
