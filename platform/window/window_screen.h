// The window that shows the text screen: an SDL window and renderer, the
// 720x400 frame in memory and in a texture, drawn at the largest whole
// scale that fits, centred, nearest-neighbour, with the cursor on top.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/frame_sink.h"
#include "platform/window/glyph_atlas.h"
#include "platform/window/letterbox.h"
#include "platform/window/rasteriser.h"

namespace qv::platform::window {

class WindowScreen final : public FrameSink {
 public:
  // Opens the window (SDL's video must be initialised). On failure
  // `opened()` is false and `error()` says why.
  explicit WindowScreen(const GlyphAtlas& atlas);
  ~WindowScreen() override;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  bool opened() const { return Renderer != nullptr && Texture != nullptr; }
  const std::string& error() const { return Error; }
  std::uint32_t windowId() const { return Window != nullptr ? SDL_GetWindowID(Window) : 0; }
  SDL_Window* sdlWindow() const { return Window; }

  // Draws the changed cells into the frame, then shows the frame with the
  // cursor. `changed` has one flag a cell.
  void show(const ScreenCells& cells, const std::vector<bool>& changed,
            const CursorView& cursor) override;
  // Shows everything again: after a resize, an expose, a lost texture.
  void showAll(const ScreenCells& cells, const CursorView& cursor) override;

  // The renderer lost its textures (SDL_RENDER_DEVICE_RESET): make new ones.
  void recreateTexture();

  // Closes the window now.
  void close();

 private:
  void present(const CursorView& cursor, const ScreenCells& cells);

  const GlyphAtlas& Atlas;
  std::string Error;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  std::vector<std::uint32_t> Frame;
};

}  // namespace qv::platform::window
