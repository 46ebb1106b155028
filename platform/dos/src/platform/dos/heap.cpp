// new and delete over the heap: the memory between the program's zeroed
// data and the stack, which the linker script sets aside (__heap_start to
// __heap_limit). The heap never grows into the stack: an allocation that
// does not fit below the limit ends the program with a report.
//
// A block is a 4-byte header holding its size (header included, a
// multiple of 4) with the low bit set while it is in use, then its bytes.
// The blocks lie one after another from the heap's start to its end; free
// neighbours are joined as an allocation walks past them. The program
// holds a few texts at a time, so a first fit over them is quick.

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/runtime_failure.h"

extern "C" char __heap_start[];
extern "C" char __heap_limit[];

namespace {

constexpr std::uint32_t InUse = 1;
constexpr std::uint32_t HeaderSize = 4;

struct Heap {
  std::uint32_t* End = nullptr;  // past the last block; null until the first allocation
};
// Zeroed at start.
Heap Blocks;

std::uint32_t* after(std::uint32_t* block) {
  return block + (*block & ~InUse) / sizeof(std::uint32_t);
}

void* allocate(std::size_t size) {
  auto* const start = reinterpret_cast<std::uint32_t*>(__heap_start);
  auto* const limit = reinterpret_cast<std::uint32_t*>(__heap_limit);
  if (Blocks.End == nullptr) Blocks.End = start;
  const std::size_t wanted = (size + HeaderSize + 3) & ~std::size_t{3};
  for (std::uint32_t* block = start; block != Blocks.End; block = after(block)) {
    if ((*block & InUse) != 0) continue;
    // Join the free blocks that follow.
    for (std::uint32_t* next = after(block); next != Blocks.End && (*next & InUse) == 0;
         next = after(block)) {
      *block += *next;
    }
    if (after(block) == Blocks.End) {
      // The last block: give it back to the free end.
      Blocks.End = block;
      break;
    }
    if (*block >= wanted) {
      if (*block - wanted >= HeaderSize + 4) {
        block[wanted / sizeof(std::uint32_t)] = *block - static_cast<std::uint32_t>(wanted);
        *block = static_cast<std::uint32_t>(wanted);
      }
      *block |= InUse;
      return block + 1;
    }
  }
  if (static_cast<std::size_t>(limit - Blocks.End) * sizeof(std::uint32_t) < wanted) {
    qv::platform::runtime::fail("out of memory");
  }
  std::uint32_t* const block = Blocks.End;
  *block = static_cast<std::uint32_t>(wanted) | InUse;
  Blocks.End = after(block);
  return block + 1;
}

void release(void* bytes) {
  if (bytes == nullptr) return;
  static_cast<std::uint32_t*>(bytes)[-1] &= ~InUse;
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* bytes) noexcept {
  release(bytes);
}
void operator delete[](void* bytes) noexcept {
  release(bytes);
}
void operator delete(void* bytes, std::size_t) noexcept {
  release(bytes);
}
void operator delete[](void* bytes, std::size_t) noexcept {
  release(bytes);
}
