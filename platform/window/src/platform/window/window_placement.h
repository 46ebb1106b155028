// Full screen and back (Alt+Enter), and the mouse pointer in full screen.
// Under a window manager the window asks it for full screen; without one
// (a bare X server) nobody would answer, so the window covers the display
// itself, without a border, and goes back to its place and size after.
//
//   WindowPlacement placement(screen.sdlWindow(), desktop);
//   placement.toggleFullScreen();
#pragma once

#include <SDL.h>

#include "platform/window/x_desktop.h"

namespace qv::platform::window {

class WindowPlacement {
 public:
  WindowPlacement(SDL_Window* window, const XDesktop& desktop);

  void toggleFullScreen();
  bool fullScreen() const;

  // The pointer hides in full screen while the keyboard is used, and shows
  // again when the mouse moves.
  void keyPressed() const;
  void mouseMoved() const;

 private:
  SDL_Window* Window;
  const XDesktop& Desktop;
  // The window's place and size from before full screen.
  SDL_Rect Windowed{};
  // Full screen made by the window itself, without a window manager.
  bool CoveringTheDisplay = false;
};

}  // namespace qv::platform::window
