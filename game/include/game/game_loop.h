// The run's only loop of games.
#pragma once

#include "console/console_operations.h"

namespace qv {

// Plays games until the player declines a restart. Returns only by the
// console ending the program.
[[noreturn]] void runGameLoop(ConsoleOperations& console);

}  // namespace qv
