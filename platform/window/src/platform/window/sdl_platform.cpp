#include "platform/window/sdl_platform.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/font/font_atlas.h"
#include "platform/window/font_lookup.h"
#include "platform/window/start_failure.h"
#include "platform/window/window_platform.h"

namespace qv::platform::window {
namespace {

constexpr const char* NoDisplay =
    "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";

}  // namespace

SdlPlatform::Video::Video() {
  // SIGINT is the break key here (BreakSignal); SDL's handler would make
  // it close the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A game waiting for a key is no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a desktop to show on, SDL would try each of its drivers, and
  // some write their own complaints first: one clear message instead.
  if (!displayNamed() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    Error = NoDisplay;
    return;
  }
  // With only an X display named, only SDL's X11 driver: a server that
  // cannot be reached is then said as such, without the other drivers'
  // complaints about a desktop that nobody named.
  const char* const x11 = std::getenv("DISPLAY");
  const char* const wayland = std::getenv("WAYLAND_DISPLAY");
  const bool onlyX11 = std::getenv("SDL_VIDEODRIVER") == nullptr && x11 != nullptr &&
                       *x11 != '\0' && (wayland == nullptr || *wayland == '\0');
  if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  Started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!Started) {
    Error = onlyX11 ? "the X display \"" + std::string(x11) + "\" (DISPLAY) cannot be reached"
                    : std::string(SDL_GetError());
    return;
  }
  // Without a desktop SDL falls back to drawing nowhere; a game that
  // nobody can see is an error, unless the user asked SDL for that driver.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (invisible && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Started = false;
    Error = NoDisplay;
  }
}

SdlPlatform::Video::~Video() {
  SDL_Quit();
}

SdlPlatform::SdlPlatform(const pc::GlyphAtlas& atlas)
    : Atlas(atlas),
      Desktop(Screen.sdlWindow()),
      Placement(Screen.sdlWindow(), Desktop),
      Frames(Screen, Atlas),
      Display(Frames),
      Events(Screen, Display, Frames, Bell, Placement, Desktop, Interrupts, [this] { end(0); }),
      Keys(Events, Frames),
      System(Events, Bell, Interrupts, [this](int status) { end(status); }) {
  if (!opened()) return;
  Screen.setIcon(Atlas);
  Desktop.endWhenTheServerGoes();
  Frames.showAll();
  Display.flush();
}

SdlPlatform::~SdlPlatform() {
  close();
}

void SdlPlatform::close() {
  Interrupts.stop();
  Bell.close();
  Screen.close();
  SDL_Quit();
}

void SdlPlatform::end(int status) {
  // The audio device is closed, so that the tone stops; the window goes
  // with the process's connection to the display. Destroying it here first
  // would race with SDL's own wake-up event, sent to the window while it
  // goes (the display then reports a bad window, and Xlib exits with 1).
  Bell.close();
  std::exit(status);
}

OwnedPlatform makeWindowPlatform() {
  std::string error;
  const std::optional<pc::GlyphAtlas> atlas = pc::loadGlyphAtlas(fontPath(), error);
  if (!atlas) {
    reportStartFailure(error);
    return nullptr;
  }
  auto opened = std::make_unique<SdlPlatform>(*atlas);
  if (!opened->opened()) {
    // Reported once what was opened is closed again, SIGINT as it was.
    const std::string why = opened->error();
    opened.reset();
    reportStartFailure("cannot open the window: " + why);
    return nullptr;
  }
  return opened;
}

}  // namespace qv::platform::window
