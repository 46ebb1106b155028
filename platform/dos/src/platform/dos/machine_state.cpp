#include "platform/dos/machine_state.h"

#include <string_view>

#include "platform/dos/pc_services.h"
#include "platform/runtime_failure.h"

// The break handlers: an IRET (in DOS's words, "resume the interrupted
// call"), written as its byte, since the assembler's 16-bit mode for the
// compiler's code would make a 32-bit IRET of the mnemonic.
//
// The clock's tick (INT 1Ch, 18.2 a second): counts a sounding tone's
// ticks down and switches the speaker off (the gate and data bits of port
// 61h) at the last, then goes on to the handler that was there. It runs
// with the interrupted code's DS, so it reaches its data through CS (the
// program's one segment); the 16-bit pushes and the far jump are spelt
// out for the same reason as the IRET.
asm(R"(
    .text
    .globl qvIgnoreBreak
qvIgnoreBreak:
    .byte 0xcf

    .globl qvToneTick
qvToneTick:
    cmpw    $0, %cs:qvToneTicksLeft
    je      1f
    decw    %cs:qvToneTicksLeft
    jnz     1f
    pushw   %ax
    inb     $0x61, %al
    andb    $0xfc, %al
    outb    %al, $0x61
    popw    %ax
1:
    ljmpw   *%cs:qvOldToneTick
)");
extern "C" {
void qvIgnoreBreak();
void qvToneTick();
// Shared with the tick handler: the ticks that the tone still sounds (0:
// none sounds), and the handler that was there, as the far jump reads it
// (offset, then segment). Zeroed at start.
volatile std::uint16_t qvToneTicksLeft;
std::uint16_t qvOldToneTick[2];
}

namespace qv::platform::dos {
namespace {

inline constexpr std::uint8_t DosBreakVector = 0x23;
inline constexpr std::uint8_t BiosBreakVector = 0x1B;
inline constexpr std::uint8_t ClockTickVector = 0x1C;

struct SavedMachine {
  bool Taken = false;
  FarAddress DosBreak;
  FarAddress BiosBreak;
  std::uint8_t BreakChecking = 0;
  bool TickTaken = false;
};

// Zeroed at start: nothing is taken over yet.
SavedMachine Saved;

}  // namespace

void takeOverBreak() {
  if (Saved.Taken) return;
  Saved.DosBreak = interruptVector(DosBreakVector);
  Saved.BiosBreak = interruptVector(BiosBreakVector);
  Saved.BreakChecking = static_cast<std::uint8_t>(dos({.Ax = 0x3300}).Dx);
  Saved.Taken = true;
  const FarAddress ignore = addressOf(&qvIgnoreBreak);
  setInterruptVector(DosBreakVector, ignore);
  setInterruptVector(BiosBreakVector, ignore);
  dos({.Ax = 0x3301, .Dx = 0});
}

void startTone(std::uint16_t divisor, std::uint16_t ticks) {
  if (!Saved.TickTaken) {
    const FarAddress old = interruptVector(ClockTickVector);
    qvOldToneTick[0] = old.Offset;
    qvOldToneTick[1] = old.Segment;
    Saved.TickTaken = true;
    setInterruptVector(ClockTickVector, addressOf(&qvToneTick));
  }
  outPort(0x43, 0xB6);  // channel 2, low byte then high byte, square wave
  outPort(0x42, static_cast<std::uint8_t>(divisor));
  outPort(0x42, static_cast<std::uint8_t>(divisor >> 8));
  // The count first: a tick between the two finds the tone not yet on.
  qvToneTicksLeft = ticks;
  outPort(0x61, inPort(0x61) | 0x03);
}

void giveBackMachine() {
  if (Saved.TickTaken) {
    // A tone still sounding stops with the program, as the window's does.
    Saved.TickTaken = false;
    setInterruptVector(ClockTickVector, {qvOldToneTick[1], qvOldToneTick[0]});
    qvToneTicksLeft = 0;
    outPort(0x61, inPort(0x61) & 0xFC);
  }
  if (!Saved.Taken) return;
  Saved.Taken = false;
  dos({.Ax = 0x3301, .Dx = Saved.BreakChecking});
  setInterruptVector(BiosBreakVector, Saved.BiosBreak);
  setInterruptVector(DosBreakVector, Saved.DosBreak);
}

void exitProcess(std::uint8_t status) {
  giveBackMachine();
  dos({.Ax = pair(0x4C, status)});
  __builtin_unreachable();
}

}  // namespace qv::platform::dos

namespace qv::platform::runtime {

// Said on standard error, and status 255.
void fail(std::string_view what) noexcept {
  constexpr std::string_view Head = "\r\nQUORVAND: ";
  constexpr std::string_view Tail = "\r\n";
  for (const std::string_view part : {Head, what, Tail}) {
    // Standard error (handle 2); nothing can be done if it fails.
    dos::dos({.Ax = 0x4000,
              .Bx = 2,
              .Cx = static_cast<std::uint32_t>(part.size()),
              .Dx = dos::offsetOf(part.data())});
  }
  dos::exitProcess(0xFF);
}

}  // namespace qv::platform::runtime
