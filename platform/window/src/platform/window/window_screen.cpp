#include "platform/window/window_screen.h"

#include <algorithm>
#include <string_view>

#include "platform/window/frame_path.h"
#include "platform/window/letterbox.h"
#include "platform/window/window_icon.h"

namespace qv::platform::window {
namespace {

constexpr const char* Title = "Quorvandelix";

// The desktop's usable area (without its panels); 0x0 when unknown.
SDL_Rect usableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return SDL_Rect{0, 0, 0, 0};
  return usable;
}

// Centred in the usable area, so that the whole window starts on it.
int centred(int start, int length, int size) {
  return length > 0 ? start + (length - size) / 2 : static_cast<int>(SDL_WINDOWPOS_CENTERED);
}

// Whether a GL renderer draws with the CPU (Mesa's llvmpipe or softpipe
// on a machine without a graphics driver). Such a GL wakes a pool of
// threads for every frame, so the window's own surface is cheaper there.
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

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

}  // namespace

WindowScreen::WindowScreen() {
  // The software renderer draws into the window's own surface, not
  // through another renderer of SDL's.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without SDL's video a window would start it, with every driver tried.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Error = "no video";
    return;
  }
  const SDL_Rect usable = usableArea();
  const WindowSize size = firstWindowSize(usable.w, usable.h);
  const int x = centred(usable.x, usable.w, size.Width);
  const int y = centred(usable.y, usable.h, size.Height);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const bool onTheCpu = framePathFor(SDL_GetCurrentVideoDriver()) == FramePath::Surface;
  // Made for OpenGL from the start where a GPU draws: SDL's GL renderer
  // would otherwise make the window again, and it would flash at start.
  // Without one, OpenGL is never opened.
  if (!onTheCpu) {
    Window = SDL_CreateWindow(Title, x, y, size.Width, size.Height, flags | SDL_WINDOW_OPENGL);
  }
  if (Window == nullptr) Window = SDL_CreateWindow(Title, x, y, size.Width, size.Height, flags);
  if (Window == nullptr) {
    Error = SDL_GetError();
    return;
  }
  // Never smaller than the screen at scale 1, so that all of it shows
  // sharp, unless the desktop is smaller still.
  const WindowSize least = minimumWindowSize(usable.w, usable.h);
  SDL_SetWindowMinimumSize(Window, least.Width, least.Height);
  // Without a GPU the window's own surface takes only the pixels that
  // changed; SDL's renderer would draw and push the whole window for each
  // frame.
  if (onTheCpu && SDL_GetWindowSurface(Window) != nullptr) {
    Surface.emplace(Window);
    return;
  }
  // No vsync: frames are drawn only when something changed, and waiting
  // for the vertical retrace would only add latency to a key's echo.
  Renderer = SDL_CreateRenderer(Window, -1, 0);
  // A GL that draws on the CPU after all (the device there but not its
  // driver): its cost is paid, but the surface still draws less.
  if (Renderer == nullptr || isSoftware(Renderer) ||
      (!rendererNamed() && drawsOnTheCpu(Renderer))) {
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    Renderer = nullptr;
    if (SDL_GetWindowSurface(Window) != nullptr) {
      Surface.emplace(Window);
      return;
    }
    // A window whose surface is drawn by a renderer itself (Wayland's).
    SDL_ClearError();
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) {
      Error = SDL_GetError();
      return;
    }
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
  Surface.reset();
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
  }
}

void WindowScreen::show(std::span<const std::uint32_t> frame, pc::RowBand changed) {
  if (!opened()) return;
  if (Surface) {
    Surface->show(frame, changed);
    return;
  }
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
  // Sharp at whole scales; smoothed below scale 1, where whole pixels of
  // the font would be lost.
  SDL_SetTextureScaleMode(Texture, box.Scale >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(Renderer, Texture, nullptr, &area);
  SDL_RenderPresent(Renderer);
}

}  // namespace qv::platform::window
