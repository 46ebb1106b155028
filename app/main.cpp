// The entry point: starts the console, runs the game, returns the exit
// status that the console's ending gave.
#include "app/line_console.h"
#include "console/program_exit.h"
#include "game/game_loop.h"

int main() {
  try {
    qv::LineConsole console;
    qv::runGameLoop(console);
  } catch (const qv::ProgramExit& exit) {
    return exit.Status;
  }
}
