/*
 * Takes the window to full screen and back in one of two ways, and shows or hides the mouse
 * pointer. Under a window manager SDL's flags tell the state; otherwise the window is stretched
 * over the display and only CoveringTheDisplay records it.
 */
#include "platform/window/window_placement.h"

namespace qv::platform::window {

WindowPlacement::WindowPlacement(SDL_Window* window, const XDesktop& desktop)
    : Window(window), Desktop(desktop) {}

bool WindowPlacement::fullScreen() const {
  if (Window == nullptr) return false;
  return CoveringTheDisplay || (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowPlacement::toggleFullScreen() {
  if (Window == nullptr) return;
  // Tested before fullScreen(), which is true for both ways: the branch below would restore
  // neither the border nor the position.
  if (CoveringTheDisplay) {
    CoveringTheDisplay = false;
    SDL_SetWindowBordered(Window, SDL_TRUE);
    SDL_SetWindowSize(Window, Windowed.w, Windowed.h);
    SDL_SetWindowPosition(Window, Windowed.x, Windowed.y);
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  if (fullScreen()) {
    SDL_SetWindowFullscreen(Window, 0);
    // Some window managers leave the desktop's size: put the size from
    // before back.
    SDL_SetWindowSize(Window, Windowed.w, Windowed.h);
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  // Read before either way changes the window, since afterwards SDL would give the full screen's
  // values.
  SDL_GetWindowPosition(Window, &Windowed.x, &Windowed.y);
  SDL_GetWindowSize(Window, &Windowed.w, &Windowed.h);
  if (Desktop.hasWindowManager()) {
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  // Without the display's bounds the window stays as it was.
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Window), &display) != 0) return;
  CoveringTheDisplay = true;
  SDL_SetWindowBordered(Window, SDL_FALSE);
  SDL_SetWindowPosition(Window, display.x, display.y);
  SDL_SetWindowSize(Window, display.w, display.h);
}

void WindowPlacement::keyPressed() const {
  if (fullScreen()) SDL_ShowCursor(SDL_DISABLE);
}

void WindowPlacement::mouseMoved() const {
  SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace qv::platform::window
