// A stand-in program for the page while the game cannot be built for it:
// shows a line, waits at a pause for a key, then echoes keys.
#include <cstdint>

#include "platform/web/web_platform.h"

extern "C" [[clang::export_name("qv_run")]] void qvRun() {
  using namespace qv::platform;
  web::WebPlatform page;
  Platform p = page.platform();
  p.Screen.setCursorShape(CursorShape::Hidden);
  const char* notice = "Stand-in: press a key";
  for (int i = 0; notice[i] != 0; ++i)
    p.Screen.writeCell({1, i + 1}, static_cast<std::uint8_t>(notice[i]), 7);
  p.Screen.flush();
  while (!p.Keys.pollKey()) {
  }
  int column = 1;
  p.Screen.placeCursor({3, column});
  p.Screen.setCursorShape(CursorShape::Underline);
  p.Screen.flush();
  for (;;) {
    const Key key = p.Keys.waitKey();
    if (key == keys::CtrlBreak || key == keys::CtrlC) page.system().endProcess(0);
    if (key.Scan == scan::Insert) p.Screen.setCursorShape(CursorShape::HalfBlock);
    if (key.Character == 'b') p.System.bell();
    if (key.hasCharacter()) p.Screen.writeCell({3, column++}, key.Character, 7);
    p.Screen.placeCursor({3, column});
    p.Screen.flush();
  }
}
