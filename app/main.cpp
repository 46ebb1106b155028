// The entry point: starts the console on the terminal, runs the game, and
// returns the exit status that the console's ending gave. The terminal is
// given back by the destructors on the way out.
#include <cstdio>
#include <exception>

#include "console/program_exit.h"
#include "console/text_console.h"
#include "game/game_loop.h"
#include "platform/posix/posix_platform.h"

int main() {
  try {
    qv::platform::posix::PosixPlatform terminal;
    qv::Console console(terminal.platform());
    console.startConsole();
    qv::runGameLoop(console);
  } catch (const qv::ProgramExit& exit) {
    return exit.Status;
  } catch (const std::exception& failure) {
    // Reached only after the terminal was given back.
    std::fprintf(stderr, "quorvandelix: %s\n", failure.what());
    return 255;
  }
}
