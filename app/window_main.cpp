// The entry point of the window program: loads the PC's font, opens the
// window, starts the console on it and runs the game. Every end of the
// program comes through the platform, which closes the window and exits
// with the status the console's ending gave.
#include <string>

#include "console/text_console.h"
#include "game/game_loop.h"
#include "platform/window/font_atlas.h"
#include "platform/window/start_failure.h"
#include "platform/window/window_platform.h"

namespace window = qv::platform::window;

int main() {
  std::string error;
  const std::optional<window::GlyphAtlas> atlas = window::loadGlyphAtlas(window::fontPath(), error);
  if (!atlas) {
    window::reportStartFailure(error);
    return 1;
  }
  window::WindowPlatform screen(*atlas);
  if (!screen.opened()) {
    window::reportStartFailure("cannot open the window: " + screen.error());
    return 1;
  }
  qv::Console console(screen.platform());
  console.startConsole();
  qv::runGameLoop(console);
}
