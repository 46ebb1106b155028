// Which way the window's frames go, chosen before the window is made:
// through SDL's renderer where a GPU draws them, or into the window's own
// surface where the CPU would draw them anyway. Opening OpenGL just to ask
// what draws costs the whole run dear where the answer is the CPU (Mesa's
// software rasteriser: its libraries mapped, a thread for every core, a
// shader cache written), so the choice is made from what costs nothing to
// ask: the user's settings, the machine's graphics devices and whether the
// X server offers direct rendering at all.
#pragma once

#include <string_view>

namespace qv::platform::window {

enum class FramePath {
  // SDL's renderer (OpenGL where there is one), with the window made for it.
  Renderer,
  // The window's own surface, pushed to the display by the CPU.
  Surface,
};

// The path for a window of SDL's video driver `videoDriver`: the user's
// renderer where one is named (SDL_RENDER_DRIVER; its software renderer is
// the surface), otherwise the surface on X where software GL is asked for
// (LIBGL_ALWAYS_SOFTWARE), where the machine has no GPU's device or where
// the X server offers no direct rendering; the renderer elsewhere.
FramePath framePathFor(std::string_view videoDriver);

// Whether the user named SDL's renderer: that choice is then kept, even
// where it draws on the CPU.
bool rendererNamed();

}  // namespace qv::platform::window
