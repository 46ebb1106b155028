// The entry point: reads the command line, then starts the console on the
// terminal and runs the game. Every end of the program comes through the
// platform, which gives the terminal back and exits with the status the
// console's ending gave.
#include "app/options.h"
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/posix/posix_platform.h"

int main(int argc, char** argv) {
  const qv::app::CommandLine line =
      qv::app::readCommandLine(qv::app::argumentsOf(argc, argv), qv::app::TerminalProgram);
  if (!line.Play) return qv::app::answer(line, qv::app::TerminalProgram);

  const qv::platform::OwnedPlatform terminal = qv::platform::posix::makePosixPlatform();
  qv::Console console(terminal->platform());
  console.startConsole();
  qv::runGameLoop(console);
}
