// A window program that cannot start says why where its player looks: on
// standard error, and, when there is a desktop to show it on, in a message
// box (a program started from a menu has nobody reading its standard
// error).
//
//   if (!atlas) { reportStartFailure(error); return 1; }
#pragma once

#include <string_view>

namespace qv::platform::window {

// Whether the environment names a desktop to show a window on (DISPLAY or
// WAYLAND_DISPLAY, not empty).
bool displayNamed();

// Writes "quorvandelix-window: <why>" to standard error, then shows `why`
// in a message box when a desktop is named, and returns once the player
// has closed it (at once when it cannot be shown).
void reportStartFailure(std::string_view why);

}  // namespace qv::platform::window
