// operator new and delete, every form, over the C library's malloc and
// free, for the terminal program, which links no C++ library. An
// allocation that fails ends the program with a report (the program
// installs no new-handler, so there is nothing to retry); the nothrow
// forms give back null instead.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/runtime_failure.h"

namespace {

// malloc gives back null for a size of 0 where new must give a pointer.
void* allocate(std::size_t size) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  // posix_memalign takes no alignment below a pointer's.
  const auto wanted = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  void* bytes = nullptr;
  return ::posix_memalign(&bytes, wanted, size == 0 ? 1 : size) == 0 ? bytes : nullptr;
}

void* orFail(void* bytes) {
  if (bytes == nullptr) qv::platform::runtime::fail("out of memory");
  return bytes;
}

}  // namespace

void* operator new(std::size_t size) {
  return orFail(allocate(size));
}
void* operator new[](std::size_t size) {
  return orFail(allocate(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return orFail(allocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return orFail(allocateAligned(size, alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}

void operator delete(void* bytes) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes) noexcept {
  std::free(bytes);
}
void operator delete(void* bytes, std::size_t) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes, std::size_t) noexcept {
  std::free(bytes);
}
void operator delete(void* bytes, std::align_val_t) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes, std::align_val_t) noexcept {
  std::free(bytes);
}
void operator delete(void* bytes, std::size_t, std::align_val_t) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes, std::size_t, std::align_val_t) noexcept {
  std::free(bytes);
}
void operator delete(void* bytes, const std::nothrow_t&) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes, const std::nothrow_t&) noexcept {
  std::free(bytes);
}
void operator delete(void* bytes, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(bytes);
}
void operator delete[](void* bytes, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(bytes);
}
