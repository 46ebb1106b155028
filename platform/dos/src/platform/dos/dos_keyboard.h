// The PC keyboard through the BIOS keyboard service (INT 16h): its
// enhanced functions where the BIOS reports a 101/102-key keyboard, the
// original ones otherwise. DOS never sees a key, so it never takes a
// Ctrl+C for its own break.
#pragma once

#include "platform/keyboard.h"

namespace qv::platform::dos {

// Gives the rest of the program's time slice away: to a multitasking host
// (Windows, OS/2, an emulator) that offers the call, or else to the next
// interrupt. What an idle poll does on this platform.
void releaseTimeSlice();

class DosKeyboard final : public Keyboard {
 public:
  DosKeyboard();

  // Every poll that finds no key gives the time slice away: the idle wait
  // of the other keyboards' rule (pc::IdlePoll) as this machine can carry
  // it out, with a BIOS that waits for a key without a limit and a clock
  // that ticks every 55 ms, too coarse to time the rule's first 2 ms.
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;

 private:
  bool keyWaits() const;
  Key takeKey() const;

  std::uint8_t Functions = 0;  // 0 for the original functions, 10h for the enhanced ones
};

}  // namespace qv::platform::dos
