// The command line of a .COM program: the tail that DOS leaves at 80h of
// the PSP (a length byte, then the text up to a carriage return), which is
// the start of the program's own segment.
#pragma once

#include <cstdint>

#include "platform/dos/pc_services.h"

namespace qv::dos_test {

// The first word of the command line into `word` (at most `size` - 1
// characters and a terminating zero); its length.
inline int firstWord(char* word, int size) {
  using namespace qv::platform::dos;
  const std::uint16_t segment = ownSegment();
  const int length = peekByte(segment, 0x80);
  int at = 0;
  while (at < length && peekByte(segment, static_cast<std::uint16_t>(0x81 + at)) == ' ') ++at;
  int taken = 0;
  for (; at < length && taken < size - 1; ++at) {
    const auto c = static_cast<char>(peekByte(segment, static_cast<std::uint16_t>(0x81 + at)));
    if (c == ' ' || c == '\r') break;
    word[taken++] = c;
  }
  word[taken] = '\0';
  return taken;
}

// Says `text` on standard output and ends with `status`.
[[noreturn]] inline void endWith(const char* text, std::uint8_t status) {
  using namespace qv::platform::dos;
  std::uint32_t length = 0;
  while (text[length] != '\0') ++length;
  dos({.Ax = 0x4000, .Bx = 1, .Cx = length, .Dx = offsetOf(text)});
  dos({.Ax = pair(0x4C, status)});
  __builtin_unreachable();
}

}  // namespace qv::dos_test
