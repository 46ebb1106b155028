// The pieces of a C run-time that the compiler's code calls: the memory
// functions, abort and 64-bit division. With the heap and the C++
// library's failure paths (platform/library_failures.cpp), nothing else of
// a library is linked.
//
// This file is built with -fno-builtin and without loop-to-call patterns,
// so that the loops below are not turned back into calls of themselves.

#include <cstddef>
#include <cstdint>

#include "platform/runtime_failure.h"

using qv::platform::runtime::fail;

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  while (count-- != 0) *to++ = *from++;
  return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  if (to < from) {
    while (count-- != 0) *to++ = *from++;
  } else {
    while (count != 0) {
      --count;
      to[count] = from[count];
    }
  }
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  while (count-- != 0) *to++ = static_cast<unsigned char>(value);
  return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
  const auto* a = static_cast<const unsigned char*>(left);
  const auto* b = static_cast<const unsigned char*>(right);
  for (; count != 0; --count, ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
  }
  return 0;
}

void* memchr(const void* source, int value, std::size_t count) {
  const auto* at = static_cast<const unsigned char*>(source);
  for (; count != 0; --count, ++at) {
    if (*at == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(at);
  }
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

[[noreturn]] void abort() {
  fail("internal error");
}

// 64-bit division, which the 386 has no instruction for: one bit of the
// quotient a step.
std::uint64_t __udivmoddi4(std::uint64_t dividend, std::uint64_t divisor,
                           std::uint64_t* remainder) {
  if (divisor == 0) fail("division by zero");
  std::uint64_t quotient = 0;
  std::uint64_t rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((dividend >> bit) & 1U);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= std::uint64_t{1} << bit;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

std::uint64_t __udivdi3(std::uint64_t dividend, std::uint64_t divisor) {
  return __udivmoddi4(dividend, divisor, nullptr);
}

std::uint64_t __umoddi3(std::uint64_t dividend, std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  __udivmoddi4(dividend, divisor, &remainder);
  return remainder;
}

namespace {
std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}
}  // namespace

// Truncating toward zero, the remainder with the dividend's sign.
std::int64_t __divdi3(std::int64_t dividend, std::int64_t divisor) {
  const std::uint64_t quotient = __udivmoddi4(magnitude(dividend), magnitude(divisor), nullptr);
  return (dividend < 0) != (divisor < 0) ? -static_cast<std::int64_t>(quotient)
                                         : static_cast<std::int64_t>(quotient);
}

std::int64_t __moddi3(std::int64_t dividend, std::int64_t divisor) {
  std::uint64_t remainder = 0;
  __udivmoddi4(magnitude(dividend), magnitude(divisor), &remainder);
  return dividend < 0 ? -static_cast<std::int64_t>(remainder)
                      : static_cast<std::int64_t>(remainder);
}

}  // extern "C"
