// The terminal's own services in memory: a record of the console's
// requests, and the hang-up of the in-memory keyboard.
#pragma once

#include "platform/memory/memory_keyboard.h"
#include "platform/terminal_control.h"

namespace qv::platform {

class MemoryTerminal final : public TerminalControl {
 public:
  explicit MemoryTerminal(const MemoryKeyboard& keys) : Keys(keys) {}

  void takeOverTerminalModes() override { BreakCheckingOff = true; }
  void giveBackTerminalModes() override { BreakCheckingOff = false; }
  void suspend() override { ++Suspends; }
  bool hungUp() const override { return Keys.hungUp(); }

  bool BreakCheckingOff = false;
  int Suspends = 0;

 private:
  const MemoryKeyboard& Keys;
};

}  // namespace qv::platform
