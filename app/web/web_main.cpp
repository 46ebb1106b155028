// The page's entry point: the page calls qv_run once; it starts the console
// on the browser platform and runs the game. Every end of the program comes
// through the platform's endProcess, which never returns.
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/web/web_platform.h"

extern "C" [[clang::export_name("qv_run")]] void qvRun() {
  const qv::platform::OwnedPlatform page = qv::platform::web::makeWebPlatform();
  qv::Console console(page->platform());
  console.startConsole();
  qv::runGameLoop(console);
}
