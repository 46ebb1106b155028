/*
 * Paints a small picture from the glyph atlas and the VGA palette and hands it, enlarged, to SDL.
 * iconPicture() lays down background, glyph and underline in that order, each over the last.
 * setWindowIcon() repeats each pixel of the picture as a square block.
 */
#include "platform/window/window_icon.h"

#include <cstddef>

#include "platform/pc/cursor.h"
#include "platform/pc/screen_geometry.h"
#include "platform/pc/vga_palette.h"

namespace qv::platform::window {
namespace {

constexpr std::uint32_t Blue = pc::VgaPalette[1];
constexpr std::uint32_t White = pc::VgaPalette[15];
constexpr std::uint32_t Yellow = pc::VgaPalette[14];
// The glyph stands from this column.
constexpr int GlyphLeft = 3;

// Index into the picture, row by row: x 3 and y 2 give 2 * 16 + 3 = 35.
std::size_t at(int x, int y) {
  return static_cast<std::size_t>(y * IconSide + x);
}

}  // namespace

std::array<std::uint32_t, IconSide * IconSide> iconPicture(const pc::GlyphAtlas& atlas) {
  std::array<std::uint32_t, IconSide * IconSide> picture{};
  picture.fill(Blue);
  static_assert(pc::CellHeight == IconSide, "the glyph fills the icon's height");
  for (int y = 0; y < pc::CellHeight; ++y) {
    for (int x = 0; x < pc::CellWidth; ++x) {
      // Unlit pixels are skipped, so the blue stays around the strokes.
      if (atlas.lit(static_cast<std::uint8_t>('?'), x, y)) picture[at(x + GlyphLeft, y)] = White;
    }
  }
  // The underline cursor's scan lines, as in a cell at the top.
  const pc::PixelRect underline = pc::cursorRect({1, 1}, CursorShape::Underline);
  for (int y = underline.Y; y < underline.Y + underline.Height; ++y) {
    for (int x = GlyphLeft; x < GlyphLeft + pc::CellWidth; ++x) picture[at(x, y)] = Yellow;
  }
  return picture;
}

void setWindowIcon(SDL_Window* window, const pc::GlyphAtlas& atlas) {
  constexpr int Side = IconSide * IconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  const auto picture = iconPicture(atlas);
  auto* pixels = static_cast<std::uint8_t*>(icon->pixels);
  for (int y = 0; y < Side; ++y) {
    // Steps by pitch, in bytes, since a surface's lines may be longer than their pixels.
    auto* row =
        reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * icon->pitch);
    for (int x = 0; x < Side; ++x) {
      // Whole-number division repeats pixels: at scale 4, x 0 to 3 read column 0 and x 4 to 7 read
      // column 1.
      row[x] = picture[at(x / IconScale, y / IconScale)];
    }
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(icon);
}

}  // namespace qv::platform::window
