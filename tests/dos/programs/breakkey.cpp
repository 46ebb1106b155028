// BREAKKEY: stays resident and gives the emulated PC the BIOS's Ctrl+Break,
// which DOSBox's keyboard BIOS leaves out: Ctrl+Scroll Lock (the break
// key of the PC's first keyboards, and on later ones the key that
// Ctrl+Pause sends with its E0h prefix) empties the keyboard buffer, sets
// the break flag in the BIOS data area, calls INT 1Bh and queues the key
// (0, 0), as the PC BIOS does. Every other key goes on to the keyboard
// interrupt that was there.
#include <cstdint>

#include "platform/dos/pc_services.h"

using namespace qv::platform::dos;

// The keyboard interrupt (INT 9), in the code segment of the resident
// program: it runs on the interrupted program's stack with its DS, so it
// addresses its own data through CS. 16-bit pushes, pops and the far jump
// are spelt out, as the compiler's 16-bit mode makes them 32-bit by
// default; IRET is written as its byte for the same reason.
asm(R"(
    .text
    .globl qvBreakKey
qvBreakKey:
    pushw   %ax
    inb     $0x60, %al
    cmpb    $0x46, %al
    jne     1f
    pushw   %ds
    movw    $0x40, %ax
    movw    %ax, %ds
    testb   $0x04, 0x17
    jz      2f
    movw    0x1a, %ax
    movw    %ax, 0x1c
    movb    $0x80, 0x71
    int     $0x1b
    pushw   %cx
    xorw    %cx, %cx
    movb    $0x05, %ah
    int     $0x16
    popw    %cx
    movb    $0x20, %al
    outb    %al, $0x20
    popw    %ds
    popw    %ax
    .byte   0xcf
2:
    popw    %ds
1:
    popw    %ax
    ljmpw   *%cs:qvOldKeyboard
)");

extern "C" {
void qvBreakKey();
// The interrupt that was there, as the far jump reads it: offset, segment.
std::uint16_t qvOldKeyboard[2] = {0, 0};
// The program's end (the linker script's): what stays resident.
extern char __bss_end[];
}

extern "C" [[noreturn]] void dosMain() {
  const FarAddress old = interruptVector(9);
  qvOldKeyboard[0] = old.Offset;
  qvOldKeyboard[1] = old.Segment;
  setInterruptVector(9, addressOf(&qvBreakKey));
  // Keep the PSP and the program, in paragraphs, and end with status 0.
  const auto end = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(__bss_end));
  dos({.Ax = 0x3100, .Dx = (end + 15) >> 4});
  __builtin_unreachable();
}
