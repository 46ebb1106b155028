// The entry point: starts the console on the terminal and runs the game.
// Every end of the program comes through the platform, which gives the
// terminal back and exits with the status the console's ending gave.
#include "console/text_console.h"
#include "game/game_loop.h"
#include "platform/posix/posix_platform.h"

int main() {
  qv::platform::posix::PosixPlatform terminal;
  qv::Console console(terminal.platform());
  console.startConsole();
  qv::runGameLoop(console);
}
