// The window that shows the text screen: an SDL window and renderer, and
// the 720x400 frame in a texture, drawn at the largest whole scale that
// fits, centred, nearest-neighbour.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/glyph_atlas.h"
#include "platform/pc/screen_geometry.h"
#include "platform/window/frame_sink.h"
#include "platform/window/surface_presenter.h"

namespace qv::platform::window {

class WindowScreen final : public FrameSink {
 public:
  // Opens the window (SDL's video must be initialised). On failure
  // `opened()` is false and `error()` says why.
  WindowScreen();
  ~WindowScreen() override;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  bool opened() const { return (Renderer != nullptr && Texture != nullptr) || Surface.has_value(); }
  const std::string& error() const { return Error; }
  std::uint32_t windowId() const { return Window != nullptr ? SDL_GetWindowID(Window) : 0; }
  SDL_Window* sdlWindow() const { return Window; }

  // Shows the frame: on the GPU, the changed rows put into the texture and
  // the texture drawn; without one, only the pixels that changed drawn
  // into the window's surface and pushed to the display. Every row changed
  // (showAll) draws the whole window again.
  void show(std::span<const std::uint32_t> frame, pc::RowBand changed) override;

  // Gives the window its icon, drawn from the glyphs.
  void setIcon(const pc::GlyphAtlas& atlas);

  // The renderer lost its textures (SDL_RENDER_DEVICE_RESET): make new
  // ones, to be filled by the next show of every row.
  void recreateTexture();

  // Closes the window now.
  void close();

 private:
  void present();

  std::string Error;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  // The path without a GPU, instead of the renderer.
  std::optional<SurfacePresenter> Surface;
};

}  // namespace qv::platform::window
