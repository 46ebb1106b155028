// What the program changes of the machine outside its own memory, and the
// one way to give it all back: the break vectors, DOS's break checking,
// and the timer's tick with the speaker while a tone sounds.
// Every end of the program comes through giveBackMachine, the failures of
// the run-time (runtime::fail) too, which is why the saved state is the one
// record outside the objects that the entry point owns.
#pragma once

#include <cstdint>

namespace qv::platform::dos {

// Points INT 23h (DOS's break) and INT 1Bh (the BIOS's Ctrl+Break) at a
// handler that does nothing, and switches DOS's break checking off, saving
// what was there. The BIOS still queues Ctrl+Break as the key (0, 0).
void takeOverBreak();
// Sounds the speaker at the timer's `divisor` of its 1193182 Hz for
// `ticks` ticks of the BIOS's clock, without waiting (so that a long line
// at a full entry does not stall the program a bell at a time): the
// clock's tick (INT 1Ch, taken over with the first tone) switches it off.
// A tone asked for while one sounds starts over.
void startTone(std::uint16_t divisor, std::uint16_t ticks);
// Gives back what takeOverBreak and startTone took, a sounding tone
// switched off; safe to call twice, or without them.
void giveBackMachine();

// Ends the process with `status` (INT 21h function 4Ch), after giving the
// machine back.
[[noreturn]] void exitProcess(std::uint8_t status);

}  // namespace qv::platform::dos
