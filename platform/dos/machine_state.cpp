#include "platform/dos/machine_state.h"

#include "platform/dos/pc_services.h"

// The break handlers: an IRET (in DOS's words, "resume the interrupted
// call"), written as its byte, since the assembler's 16-bit mode for the
// compiler's code would make a 32-bit IRET of the mnemonic.
asm(R"(
    .text
    .globl qvIgnoreBreak
qvIgnoreBreak:
    .byte 0xcf
)");
extern "C" void qvIgnoreBreak();

namespace qv::platform::dos {
namespace {

inline constexpr std::uint8_t DosBreakVector = 0x23;
inline constexpr std::uint8_t BiosBreakVector = 0x1B;

struct SavedMachine {
  bool Taken = false;
  FarAddress DosBreak;
  FarAddress BiosBreak;
  std::uint8_t BreakChecking = 0;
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
  const FarAddress ignore{
      ownSegment(), static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(&qvIgnoreBreak))};
  setInterruptVector(DosBreakVector, ignore);
  setInterruptVector(BiosBreakVector, ignore);
  dos({.Ax = 0x3301, .Dx = 0});
}

void restoreMachine() {
  if (!Saved.Taken) return;
  Saved.Taken = false;
  dos({.Ax = 0x3301, .Dx = Saved.BreakChecking});
  setInterruptVector(BiosBreakVector, Saved.BiosBreak);
  setInterruptVector(DosBreakVector, Saved.DosBreak);
}

void exitProcess(std::uint8_t status) {
  restoreMachine();
  dos({.Ax = pair(0x4C, status)});
  __builtin_unreachable();
}

void failRunTime(std::string_view what) {
  constexpr std::string_view Head = "\r\nQUORVAND: ";
  constexpr std::string_view Tail = "\r\n";
  for (const std::string_view part : {Head, what, Tail}) {
    // Standard error (handle 2); nothing can be done if it fails.
    dos({.Ax = 0x4000,
         .Bx = 2,
         .Cx = static_cast<std::uint32_t>(part.size()),
         .Dx = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(part.data()))});
  }
  exitProcess(0xFF);
}

}  // namespace qv::platform::dos
