/*
 * Builds the window's icon from the glyph atlas, with no image file. iconPicture() paints a
 * question mark and an underline on a plain ground, one array element a pixel, row after row.
 * setWindowIcon() enlarges that by IconScale in a temporary surface and gives it to SDL.
 */
#include "platform/window/window_icon.h"

#include <cstddef>

namespace qv::platform::window {
namespace {

constexpr std::uint32_t Blue = 0xFF0000AA;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Yellow = 0xFFFFFF55;
// The glyph stands from this column; the underline on these scan lines.
constexpr int GlyphLeft = 3;
constexpr int UnderlineTop = 13;
constexpr int UnderlineBottom = 14;

std::size_t at(int x, int y) {
  return static_cast<std::size_t>(y * IconSide + x);
}

}  // namespace

std::array<std::uint32_t, IconSide * IconSide> iconPicture(const GlyphAtlas& atlas) {
  std::array<std::uint32_t, IconSide * IconSide> picture{};
  picture.fill(Blue);
  static_assert(CellHeight == IconSide, "the glyph fills the icon's height");
  for (int y = 0; y < CellHeight; ++y) {
    for (int x = 0; x < CellWidth; ++x) {
      if (atlas.lit(static_cast<std::uint8_t>('?'), x, y)) picture[at(x + GlyphLeft, y)] = White;
    }
  }
  // Drawn after the glyph, so yellow wins where they meet. GlyphLeft + CellWidth must not pass
  // IconSide, or at() would run into the next row.
  for (int y = UnderlineTop; y <= UnderlineBottom; ++y) {
    for (int x = GlyphLeft; x < GlyphLeft + CellWidth; ++x) picture[at(x, y)] = Yellow;
  }
  return picture;
}

void setWindowIcon(SDL_Window* window, const GlyphAtlas& atlas) {
  constexpr int Side = IconSide * IconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  const auto picture = iconPicture(atlas);
  auto* pixels = static_cast<std::uint8_t*>(icon->pixels);
  for (int y = 0; y < Side; ++y) {
    // The pitch counts bytes and may exceed Side * 4, so each row is found by its byte offset.
    auto* row =
        reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * icon->pitch);
    for (int x = 0; x < Side; ++x) {
      row[x] = picture[at(x / IconScale, y / IconScale)];
    }
  }
  // SDL keeps its own copy, so the surface can be freed at once.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace qv::platform::window
