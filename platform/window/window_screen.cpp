#include "platform/window/window_screen.h"

#include <algorithm>
#include <string_view>

#include "platform/window/window_icon.h"

namespace qv::platform::window {
namespace {

constexpr const char* Title = "Quorvandelix";

// The first window's scale, from the desktop's usable area.
int startScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return firstScale(usable.w, usable.h);
}

// Whether a GL renderer draws with the CPU (Mesa's llvmpipe or softpipe
// on a machine without a graphics driver). Such a GL wakes a pool of
// threads for every frame, so SDL's own software renderer is cheaper there.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
  // The renderer's context is current: ask it for GL_RENDERER.
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* name = getString(0x1F01);
  if (name == nullptr) return false;
  const std::string_view rendererName(reinterpret_cast<const char*>(name));
  for (const std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (rendererName.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

SDL_Rect toSdl(const pc::PixelRect& r) {
  return SDL_Rect{r.X, r.Y, r.Width, r.Height};
}

}  // namespace

WindowScreen::WindowScreen() {
  // Whole-number scales of a pixel font: nearest neighbour, set before any
  // texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software renderer draws into the window's own surface, not
  // through another renderer of SDL's.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int scale = startScale();
  WindowedWidth = pc::ScreenWidth * scale;
  WindowedHeight = pc::ScreenHeight * scale;
  // Made for OpenGL from the start where there is one: SDL's GL renderer
  // would otherwise make the window again, and it would flash at start.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowedWidth,
                            WindowedHeight, flags | SDL_WINDOW_OPENGL);
  if (Window == nullptr) {
    Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowedWidth,
                              WindowedHeight, flags);
  }
  if (Window == nullptr) {
    Error = SDL_GetError();
    return;
  }
  // Never smaller than the screen at scale 1, so that all of it shows.
  SDL_SetWindowMinimumSize(Window, pc::ScreenWidth, pc::ScreenHeight);
  // No vsync: frames are drawn only when something changed, and waiting
  // for the vertical retrace would only add latency to a key's echo.
  Renderer = SDL_CreateRenderer(Window, -1, 0);
  if (Renderer != nullptr && drawsOnTheCpu(Renderer)) {
    SDL_DestroyRenderer(Renderer);
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (Renderer == nullptr) {
    Error = SDL_GetError();
    return;
  }
  recreateTexture();
}

void WindowScreen::setIcon(const pc::GlyphAtlas& atlas) {
  if (Window != nullptr) setWindowIcon(Window, atlas);
}

WindowScreen::~WindowScreen() {
  close();
}

void WindowScreen::close() {
  if (Texture != nullptr) SDL_DestroyTexture(Texture);
  if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
  if (Window != nullptr) SDL_DestroyWindow(Window);
  Texture = nullptr;
  Renderer = nullptr;
  Window = nullptr;
}

void WindowScreen::recreateTexture() {
  if (Renderer == nullptr) return;
  if (Texture != nullptr) SDL_DestroyTexture(Texture);
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              pc::ScreenWidth, pc::ScreenHeight);
  if (Texture == nullptr) {
    Error = SDL_GetError();
    return;
  }
  SDL_SetTextureScaleMode(Texture, SDL_ScaleModeNearest);
}

void WindowScreen::show(std::span<const std::uint32_t> frame, pc::RowBand changed) {
  if (!opened()) return;
  if (!changed.empty()) {
    const SDL_Rect band{0, (changed.Top - 1) * pc::CellHeight, pc::ScreenWidth,
                        changed.count() * pc::CellHeight};
    SDL_UpdateTexture(Texture, &band,
                      frame.data() + static_cast<std::size_t>(band.y) * pc::ScreenWidth,
                      pc::ScreenWidth * 4);
  }
  present();
}

void WindowScreen::present() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(Renderer, &width, &height);
  const Letterbox box = fitScreen(width, height);
  SDL_RenderSetViewport(Renderer, nullptr);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  const SDL_Rect area = toSdl(box.Area);
  SDL_RenderCopy(Renderer, Texture, nullptr, &area);
  SDL_RenderPresent(Renderer);
}

void WindowScreen::toggleFullScreen() {
  if (Window == nullptr) return;
  const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full) {
    SDL_SetWindowFullscreen(Window, 0);
    // Without a window manager the window keeps the desktop's size: put the
    // size from before back.
    SDL_SetWindowSize(Window, WindowedWidth, WindowedHeight);
  } else {
    SDL_GetWindowSize(Window, &WindowedWidth, &WindowedHeight);
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

}  // namespace qv::platform::window
