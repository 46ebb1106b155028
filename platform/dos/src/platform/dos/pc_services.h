// The PC's and DOS's own services, each a small wrapper around one
// instruction sequence: the software interrupts of the BIOS and DOS, the
// memory outside the program's segment, and the I/O ports.
//
// The compiler's code runs in 16-bit mode with 32-bit operands
// (.code16gcc), where push and pop are 32-bit: the wrappers push and pop
// only whole 32-bit registers, and take or give everything else in
// registers.
#pragma once

#include <cstdint>

namespace qv::platform::dos {

// The registers that a BIOS or DOS call takes and gives back.
struct Registers {
  std::uint32_t Ax = 0;
  std::uint32_t Bx = 0;
  std::uint32_t Cx = 0;
  std::uint32_t Dx = 0;
  bool Carry = false;  // DOS: the call failed, AX holds the error
  bool Zero = false;   // the keyboard service: no key waits

  std::uint8_t al() const { return static_cast<std::uint8_t>(Ax); }
  std::uint8_t ah() const { return static_cast<std::uint8_t>(Ax >> 8); }
};

inline constexpr std::uint32_t pair(std::uint8_t high, std::uint8_t low) {
  return (std::uint32_t{high} << 8) | low;
}

// INT `Vector` with AX, BX, CX and DX. Some video BIOSes lose BP on a
// scroll, and any of them may change SI and DI: BP is kept, SI and DI are
// given up.
template <int Vector>
inline Registers interrupt(Registers in) {
  asm volatile(
      "pushl %%ebp\n\t"
      "int %[vector]\n\t"
      "popl %%ebp"
      : "+a"(in.Ax), "+b"(in.Bx), "+c"(in.Cx), "+d"(in.Dx), "=@ccc"(in.Carry), "=@ccz"(in.Zero)
      : [vector] "i"(Vector)
      : "esi", "edi", "memory");
  return in;
}

inline Registers videoBios(Registers in) {
  return interrupt<0x10>(in);
}
inline Registers keyboardBios(Registers in) {
  return interrupt<0x16>(in);
}
inline Registers dos(Registers in) {
  return interrupt<0x21>(in);
}

// An interrupt vector: the handler's segment and offset.
struct FarAddress {
  std::uint16_t Segment = 0;
  std::uint16_t Offset = 0;
};

// DOS's get and set interrupt vector (INT 21h functions 35h and 25h).
inline FarAddress interruptVector(std::uint8_t vector) {
  std::uint32_t ax = pair(0x35, vector);
  std::uint32_t bx = 0;
  std::uint16_t segment = 0;
  asm volatile(
      "int $0x21\n\t"
      "movw %%es, %w[segment]\n\t"
      "pushl %%ds\n\t"
      "popl %%es"
      : "+a"(ax), "+b"(bx), [segment] "=r"(segment)
      :
      : "memory");
  return {segment, static_cast<std::uint16_t>(bx)};
}
inline void setInterruptVector(std::uint8_t vector, FarAddress handler) {
  std::uint32_t ax = pair(0x25, vector);
  asm volatile(
      "pushl %%ds\n\t"
      "movw %w[segment], %%ds\n\t"
      "int $0x21\n\t"
      "popl %%ds"
      : "+a"(ax)
      : [segment] "r"(handler.Segment), "d"(std::uint32_t{handler.Offset})
      : "memory");
}

// The program's own segment (CS = DS = SS in a .COM program).
inline std::uint16_t ownSegment() {
  std::uint16_t segment = 0;
  asm("movw %%cs, %w0" : "=r"(segment));
  return segment;
}

// Where a datum or a handler of the program lies in its segment: the
// offset that a BIOS or DOS call takes in a register.
inline std::uint32_t offsetOf(const void* at) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(at));
}
inline FarAddress addressOf(void (*handler)()) {
  return {ownSegment(), static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler))};
}

// Memory outside the program's segment, through FS (which nothing else
// uses).
inline std::uint8_t peekByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value = 0;
  asm volatile("movw %w[segment], %%fs\n\tmovb %%fs:(%[offset]), %[value]"
               : [value] "=q"(value)
               : [segment] "r"(segment), [offset] "r"(std::uint32_t{offset})
               : "memory");
  return value;
}
inline std::uint16_t peekWord(std::uint16_t segment, std::uint16_t offset) {
  std::uint16_t value = 0;
  asm volatile("movw %w[segment], %%fs\n\tmovw %%fs:(%[offset]), %w[value]"
               : [value] "=r"(value)
               : [segment] "r"(segment), [offset] "r"(std::uint32_t{offset})
               : "memory");
  return value;
}
// One instruction: a timer tick between its halves cannot tear it.
inline std::uint32_t peekDoubleWord(std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t value = 0;
  asm volatile("movw %w[segment], %%fs\n\tmovl %%fs:(%[offset]), %[value]"
               : [value] "=r"(value)
               : [segment] "r"(segment), [offset] "r"(std::uint32_t{offset})
               : "memory");
  return value;
}
inline void pokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  asm volatile("movw %w[segment], %%fs\n\tmovw %w[value], %%fs:(%[offset])"
               :
               : [segment] "r"(segment), [offset] "r"(std::uint32_t{offset}), [value] "r"(value)
               : "memory");
}

inline std::uint8_t inPort(std::uint16_t port) {
  std::uint8_t value = 0;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}
inline void outPort(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

// Waits for the next interrupt (a timer tick at the latest): the PC's own
// idle, which an emulator or a multitasker also takes as one.
inline void haltUntilInterrupt() {
  asm volatile("sti\n\thlt" ::: "memory");
}

// The BIOS data area.
namespace bios_data {
inline constexpr std::uint16_t Segment = 0x40;
inline constexpr std::uint16_t VideoMode = 0x49;        // byte
inline constexpr std::uint16_t Columns = 0x4A;          // word
inline constexpr std::uint16_t PageOffset = 0x4E;       // word: the active page in text memory
inline constexpr std::uint16_t CursorPositions = 0x50;  // a word a page: column, row from 0
inline constexpr std::uint16_t CursorShape = 0x60;      // word: end line, start line
inline constexpr std::uint16_t ActivePage = 0x62;       // byte
inline constexpr std::uint16_t TimerTicks = 0x6C;       // double word, 0 at midnight
inline constexpr std::uint16_t RowsLessOne = 0x84;      // byte, EGA and later (0 before)
inline constexpr std::uint16_t CharacterHeight = 0x85;  // word, scan lines a row
inline constexpr std::uint16_t KeyboardStatus = 0x96;   // byte: bit 4, a 101/102-key keyboard
}  // namespace bios_data

}  // namespace qv::platform::dos
