// The time to draw a full frame of the window program's screen:
//  - the rasteriser alone (every cell through the glyph atlas into the
//    720x400 frame in memory);
//  - the window's whole redraw (every cell, the scaled copy and the
//    present), at scale 1, 2 and 4, when DISPLAY names an X server;
//  - a blink phase there: the cursor's scan lines turned on or off, drawn
//    and presented as the program does it (only the changed pixels
//    without a GPU).
//
//   window_frame_bench [ROUNDS]
//
// Prints the median and the 90th percentile of each in microseconds, and
// the renderer SDL chose.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/font/font_atlas.h"
#include "platform/pc/rasteriser.h"
#include "platform/window/font_lookup.h"
#include "platform/window/window_screen.h"

namespace pc = qv::platform::pc;
namespace window = qv::platform::window;
using Clock = std::chrono::steady_clock;

namespace {

// A screen full of text, every cell different from its neighbours.
pc::CellGrid busyScreen() {
  pc::CellGrid cells;
  for (int row = 1; row <= pc::ScreenRows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const std::size_t i = cells.index({row, column});
      cells.put({row, column},
                pc::Cell{static_cast<std::uint8_t>(33 + i % 90), qv::platform::LightGreyOnBlack});
    }
  }
  return cells;
}

template <typename Action>
void report(const char* what, int rounds, Action action) {
  std::vector<double> micros;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    action(i);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf("%s: median %.1f us, p90 %.1f us (%d rounds)\n", what, micros[micros.size() / 2],
              micros[micros.size() * 9 / 10], rounds);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  std::string error;
  const auto atlas = pc::loadGlyphAtlas(window::fontPath(), error);
  if (!atlas) {
    std::fprintf(stderr, "window_frame_bench: %s\n", error.c_str());
    return 1;
  }
  pc::CellGrid cells = busyScreen();
  const pc::CursorView cursor{{7, 3}, qv::platform::CursorShape::Underline, true};

  std::size_t sink = 0;
  report("rasterise a full frame in memory", rounds, [&](int i) {
    cells.put({1, 1}, pc::Cell{static_cast<std::uint8_t>(i), qv::platform::LightGreyOnBlack});
    sink += pc::rasterise(cells, *atlas, cursor)[static_cast<std::size_t>(i)];
  });

  if (std::getenv("DISPLAY") == nullptr || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::printf("no X display: the window's redraw is not measured\n");
    return sink == 1 ? 1 : 0;
  }
  {
    window::WindowScreen screen;
    pc::Rasteriser frame(*atlas);
    if (!screen.opened()) {
      std::fprintf(stderr, "window_frame_bench: %s\n", screen.error().c_str());
      return 1;
    }
    SDL_Window* sdlWindow = SDL_GetWindowFromID(screen.windowId());
    SDL_RendererInfo info{};
    const bool rendered = SDL_GetRendererInfo(SDL_GetRenderer(sdlWindow), &info) == 0;
    std::printf("renderer: %s\n", rendered ? info.name : "none, the window's surface");
    for (const int scale : {1, 2, 4}) {
      SDL_SetWindowSize(sdlWindow, pc::ScreenWidth * scale, pc::ScreenHeight * scale);
      SDL_Event event;
      for (int i = 0; i < 20; ++i) {
        while (SDL_PollEvent(&event) == 1) {
        }
        SDL_Delay(10);
      }
      const std::string what = "redraw the whole window at scale " + std::to_string(scale);
      report(what.c_str(), rounds, [&](int i) {
        cells.put({1, 1}, pc::Cell{static_cast<std::uint8_t>(i), qv::platform::LightGreyOnBlack});
        cells.markAllChanged();
        screen.show(frame.pixels(), frame.draw(cells, cursor));
      });
      const std::string blink = "a blink phase at scale " + std::to_string(scale);
      report(blink.c_str(), rounds, [&](int i) {
        const pc::CursorView phase{cursor.At, cursor.Shape, i % 2 == 0};
        screen.show(frame.pixels(), frame.draw(cells, phase));
      });
    }
  }
  SDL_Quit();
  return sink == 1 ? 1 : 0;
}
