// The window's frames without a GPU: the changed rectangle of the frame,
// scaled into the window's own surface, and only that rectangle pushed to
// the display (SDL_UpdateWindowSurfaceRects), so that a blink phase or an
// echoed key costs the same at every window size. The whole window is
// drawn again only when its surface is new (a resize) or when asked.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/pc/cell_grid.h"
#include "platform/pc/screen_geometry.h"
#include "platform/window/shown_frame.h"

namespace qv::platform::window {

inline SDL_Rect toSdl(const pc::PixelRect& r) {
  return SDL_Rect{r.X, r.Y, r.Width, r.Height};
}

class SurfacePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window);
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // Shows the 720x400 frame of 0xAARRGGBB pixels, whose cell rows
  // `changed` were drawn again: of those, only the pixels that differ from
  // the frame shown last. Every row changed draws the whole window.
  void show(std::span<const std::uint32_t> frame, pc::RowBand changed);

 private:
  // Draws `changed` of the frame; the whole window when `all`.
  void draw(std::span<const std::uint32_t> frame, pc::PixelRect changed, bool all);

  SDL_Window* Window;
  ShownFrame Shown;
  // The frame in the window surface's pixel format, for scaling from.
  SDL_Surface* Frame = nullptr;
  // The window's surface as drawn last, by its size.
  int SurfaceWidth = 0;
  int SurfaceHeight = 0;
};

}  // namespace qv::platform::window
