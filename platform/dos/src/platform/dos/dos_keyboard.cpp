#include "platform/dos/dos_keyboard.h"

#include "platform/dos/pc_services.h"

namespace qv::platform::dos {
namespace {

// The enhanced functions mark the grey keys (arrows, Home, Del ...) with
// E0h for a character, and give the keypad's Enter and / the scan code
// E0h: both as the console knows the keys, a grey key without a character
// and the keypad's keys with the main keyboard's scan codes.
Key pcKey(std::uint16_t ax) {
  auto character = static_cast<std::uint8_t>(ax);
  auto scanCode = static_cast<std::uint8_t>(ax >> 8);
  if ((character == 0xE0 || character == 0xF0) && scanCode != 0) character = 0;
  if (scanCode == 0xE0) {
    if (character == '\r' || character == '\n') scanCode = scan::Enter;
    if (character == '/') scanCode = 0x35;
  }
  return {character, scanCode};
}

}  // namespace

void releaseTimeSlice() {
  // DOS's idle call, for resident programs that work in the background.
  interrupt<0x28>({});
  // A multitasking host takes the rest of the slice and answers AL = 0;
  // alone on the machine the program halts until the next interrupt (a
  // key's, or the timer's within 55 ms).
  if (interrupt<0x2F>({.Ax = 0x1680}).al() != 0) haltUntilInterrupt();
}

DosKeyboard::DosKeyboard() {
  if ((peekByte(bios_data::Segment, bios_data::KeyboardStatus) & 0x10) != 0) Functions = 0x10;
}

bool DosKeyboard::keyWaits() const {
  return !keyboardBios({.Ax = pair(static_cast<std::uint8_t>(Functions + 1), 0)}).Zero;
}

Key DosKeyboard::takeKey() const {
  return pcKey(static_cast<std::uint16_t>(keyboardBios({.Ax = pair(Functions, 0)}).Ax));
}

std::optional<Key> DosKeyboard::pollKey() {
  if (keyWaits()) return takeKey();
  releaseTimeSlice();
  return std::nullopt;
}

Key DosKeyboard::waitKey() {
  for (;;) {
    if (const std::optional<Key> key = pollKey()) return *key;
  }
}

void DosKeyboard::discardKeys() {
  while (keyWaits()) takeKey();
}

}  // namespace qv::platform::dos
