// The MS-DOS program's entry point: the start-up calls dosMain once it has
// set up the segment, the stack and the maths coprocessor. Every end of
// the program comes through the platform's endProcess, which never
// returns.
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/dos/dos_platform.h"

extern "C" [[noreturn]] void dosMain() {
  const qv::platform::OwnedPlatform pc = qv::platform::dos::makeDosPlatform();
  qv::Console console(pc->platform());
  console.startConsole();
  qv::runGameLoop(console);
}
