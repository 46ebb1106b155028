// A carriage return and the line feed right after it are one line end,
// whoever reads them: the bytes of a redirected standard input, or what a
// terminal sends for Enter and for pasted text.
#pragma once

#include <cstdint>
#include <utility>

namespace qv::platform {

class LineEndPair {
 public:
  // Whether `byte`, coming right after the last noted byte, is the line
  // feed of a CR LF pair, and so no key of its own. Forgets the CR.
  bool secondHalf(std::uint8_t byte) {
    return std::exchange(AfterCarriageReturn, false) && byte == '\n';
  }
  // Notes a byte taken as a key: a CR pairs with a line feed that follows.
  void note(std::uint8_t byte) { AfterCarriageReturn = byte == '\r'; }
  void forget() { AfterCarriageReturn = false; }

 private:
  bool AfterCarriageReturn = false;
};

}  // namespace qv::platform
