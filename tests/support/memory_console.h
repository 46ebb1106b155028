// The system's console on the in-memory platform: a cell grid, scripted
// keys and captured standard output.
#pragma once

#include <functional>
#include <optional>

#include "console/program_exit.h"
#include "console/text_console.h"
#include "platform/memory/memory_display.h"
#include "platform/memory/memory_keyboard.h"
#include "platform/memory/memory_operating_system.h"

namespace qv::testing {

struct MemoryConsole {
  explicit MemoryConsole(platform::TextMode mode = {}, bool stdinIsConsole = true,
                         bool stdoutIsConsole = true)
      : Display(mode), System(stdinIsConsole, stdoutIsConsole), Console({Display, Keys, System}) {
    Console.startConsole();
  }

  // Runs `body` until the console ends the program; the exit status, or
  // nothing when the body returned.
  std::optional<int> exitStatusOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const ProgramExit& exit) {
      return exit.Status;
    }
    return std::nullopt;
  }

  platform::MemoryDisplay Display;
  platform::MemoryKeyboard Keys;
  platform::MemoryOperatingSystem System;
  qv::Console Console;
};

}  // namespace qv::testing
