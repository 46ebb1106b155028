// The platform in a window of its own: SDL's video (and audio for the
// bell) and the PC's font as a glyph atlas.
//
//   const qv::platform::OwnedPlatform window = qv::platform::window::makeWindowPlatform();
//   if (!window) return 1;
//   qv::Console console(window->platform());
#pragma once

#include "platform/platform.h"

namespace qv::platform::window {

// Loads the PC's font (QUORVANDELIX_FONT, else fontconfig's, else the
// build's) and opens the window. When either fails, says why where the
// player looks (standard error, and a message box on a desktop) and
// returns null. The window closes on every way out of the program.
OwnedPlatform makeWindowPlatform();

}  // namespace qv::platform::window
