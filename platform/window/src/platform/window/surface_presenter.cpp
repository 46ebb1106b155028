/*
 * Draws frames into the window's own surface by way of a copy in that surface's pixel format.
 * show() brings the record of shown pixels up to date and learns which rectangle differs; draw()
 * then converts that rectangle, scales it to its place in the letterbox and pushes it to the
 * display. A new pixel format or surface size turns a partial draw into a whole one.
 */
#include "platform/window/surface_presenter.h"

#include "platform/window/letterbox.h"

namespace qv::platform::window {
namespace {

constexpr pc::PixelRect WholeFrame{0, 0, pc::ScreenWidth, pc::ScreenHeight};

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window) : Window(window) {}

SurfacePresenter::~SurfacePresenter() {
  if (Frame != nullptr) SDL_FreeSurface(Frame);
}

void SurfacePresenter::show(std::span<const std::uint32_t> frame, pc::RowBand changed) {
  const bool all = changed.Top <= 1 && changed.Bottom >= pc::ScreenRows;
  pc::PixelRect dirty{};
  if (all) {
    Shown.showAll(frame);
  } else {
    dirty = Shown.update(frame, changed);
  }
  draw(frame, dirty, all);
}

void SurfacePresenter::draw(std::span<const std::uint32_t> frame, pc::PixelRect changed, bool all) {
  SDL_Surface* const surface = SDL_GetWindowSurface(Window);
  if (surface == nullptr) return;
  // SDL_SoftStretch needs both surfaces in one format, so a copy in another format is dropped and
  // made again.
  if (Frame != nullptr && Frame->format->format != surface->format->format) {
    SDL_FreeSurface(Frame);
    Frame = nullptr;
  }
  if (Frame == nullptr) {
    Frame = SDL_CreateRGBSurfaceWithFormat(0, pc::ScreenWidth, pc::ScreenHeight, 32,
                                           surface->format->format);
    if (Frame == nullptr) return;
    all = true;
  }
  if (surface->w != SurfaceWidth || surface->h != SurfaceHeight) all = true;
  SurfaceWidth = surface->w;
  SurfaceHeight = surface->h;

  const Letterbox box = fitScreen(surface->w, surface->h);
  // Shrunk below scale 1 the window is smaller than the frame, and each
  // pixel of it blends several: drawn whole.
  const pc::PixelRect from = all || box.Scale == 0 ? WholeFrame : changed;
  // Nothing differs and no whole draw is due, so the display is left alone.
  if (from.Width <= 0 || from.Height <= 0) return;

  // The rectangle's first pixel, counted in pixels: X 9 and Y 16 give 16 * 720 + 9 = 11529.
  const std::size_t start =
      static_cast<std::size_t>(from.Y) * pc::ScreenWidth + static_cast<std::size_t>(from.X);
  // The same corner in the copy, counted in bytes: its lines are pitch bytes apart, which may be
  // more than the pixels take.
  auto* const into = static_cast<std::uint8_t*>(Frame->pixels) + from.Y * Frame->pitch + from.X * 4;
  SDL_ConvertPixels(from.Width, from.Height, SDL_PIXELFORMAT_ARGB8888, frame.data() + start,
                    pc::ScreenWidth * 4, Frame->format->format, into, Frame->pitch);

  const SDL_Rect source = toSdl(from);
  const SDL_Rect target = toSdl(onWindow(box.Area, from));
  // Blackens the borders around the letterbox; a partial draw stays inside the box and leaves them
  // as they are.
  if (all) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (box.Scale == 0) {
    SDL_SoftStretchLinear(Frame, &source, surface, &target);
  } else {
    SDL_SoftStretch(Frame, &source, surface, &target);
  }
  if (all) {
    SDL_UpdateWindowSurface(Window);
  } else {
    SDL_UpdateWindowSurfaceRects(Window, &target, 1);
  }
}

}  // namespace qv::platform::window
