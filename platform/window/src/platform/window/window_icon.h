// The window's icon for the desktop (_NET_WM_ICON on X11), a white question
// mark on the PC's blue with the cursor's yellow underline beneath. The
// picture is drawn here only: the installed icons (app/desktop/icons/) are
// this picture scaled by make_icons.py, which glyph_dump --icon feeds.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/pc/glyph_atlas.h"

namespace qv::platform::window {

inline constexpr int IconSide = 16;
// The window's icon is the picture at this whole-number scale.
inline constexpr int IconScale = 4;

// The 16x16 picture, row by row, as 0xAARRGGBB.
std::array<std::uint32_t, IconSide * IconSide> iconPicture(const pc::GlyphAtlas& atlas);

// Gives `window` the picture as its icon; without memory for it, none.
void setWindowIcon(SDL_Window* window, const pc::GlyphAtlas& atlas);

}  // namespace qv::platform::window
