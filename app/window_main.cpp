// The entry point of the window program: reads the command line, loads
// the PC's font, opens the window, starts the console on it and runs the
// game. Every end of the program comes through the platform, which closes
// the window and exits with the status the console's ending gave.
#include <string>

#include "app/options.h"
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/pc/font/font_atlas.h"
#include "platform/window/font_lookup.h"
#include "platform/window/start_failure.h"
#include "platform/window/window_platform.h"

namespace pc = qv::platform::pc;
namespace window = qv::platform::window;

int main(int argc, char** argv) {
  const qv::app::CommandLine line =
      qv::app::readCommandLine(qv::app::argumentsOf(argc, argv), qv::app::WindowProgram);
  if (!line.Play) return qv::app::answer(line, qv::app::WindowProgram);

  std::string error;
  const std::optional<pc::GlyphAtlas> atlas = pc::loadGlyphAtlas(window::fontPath(), error);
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
