// What the program changes of the machine outside its own memory, and the
// one way to give it all back: the break vectors and DOS's break checking.
// Every end of the program comes through restoreMachine, the failures of
// the run-time (runtime.cpp) too, which is why the saved state is the one
// record outside the objects that the entry point owns.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::platform::dos {

// Points INT 23h (DOS's break) and INT 1Bh (the BIOS's Ctrl+Break) at a
// handler that does nothing, and switches DOS's break checking off, saving
// what was there. The BIOS still queues Ctrl+Break as the key (0, 0).
void takeOverBreak();
// Gives back what takeOverBreak saved; safe to call twice, or without it.
void restoreMachine();

// Ends the process with `status` (INT 21h function 4Ch), after giving the
// machine back.
[[noreturn]] void exitProcess(std::uint8_t status);

// A failure of the run-time (memory exhausted, a broken library
// precondition): says `what` on standard error and ends with status 255.
[[noreturn]] void failRunTime(std::string_view what);

}  // namespace qv::platform::dos
