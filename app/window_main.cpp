// The entry point of the window program: reads the command line, loads
// the PC's font, opens the window, starts the console on it and runs the
// game. Every end of the program comes through the platform, which closes
// the window and exits with the status the console's ending gave.
#include "app/options.h"
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/window/window_platform.h"

int main(int argc, char** argv) {
  const qv::app::CommandLine line =
      qv::app::readCommandLine(qv::app::argumentsOf(argc, argv), qv::app::WindowProgram);
  if (!line.Play) return qv::app::answer(line, qv::app::WindowProgram);

  const qv::platform::OwnedPlatform screen = qv::platform::window::makeWindowPlatform();
  if (!screen) return 1;
  qv::Console console(screen->platform());
  console.startConsole();
  qv::runGameLoop(console);
}
