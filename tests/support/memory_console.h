// The system's console on the in-memory platform: a cell grid (or a
// display that cannot address its cells, as a dumb terminal), scripted
// keys, captured standard output and a terminal's services (or none, as
// on a window or a web page).
#pragma once

#include <functional>
#include <optional>

#include "console/console.h"
#include "platform/memory/memory_display.h"
#include "platform/memory/memory_keyboard.h"
#include "platform/memory/memory_operating_system.h"
#include "platform/memory/memory_terminal.h"

namespace qv::testing {

// The in-memory platform's parts, each ready to read back, and the
// platform that they make.
struct MemoryMachine {
  explicit MemoryMachine(platform::TextMode mode = {}, bool stdinIsConsole = true,
                         bool stdoutIsConsole = true, bool onTerminal = true,
                         bool addressesCells = true)
      : Display(mode, addressesCells),
        System(stdinIsConsole, stdoutIsConsole),
        Terminal(Keys),
        Services{Display, Keys, System, onTerminal ? &Terminal : nullptr} {
    Keys.Process = &System.Process;
  }

  // Runs `body` in the in-memory process until the console ends the
  // program; the exit status, or nothing when the body returned.
  std::optional<int> exitStatusOf(const std::function<void()>& body) {
    return System.Process.exitStatusOf(body);
  }

  platform::MemoryDisplay Display;
  platform::MemoryKeyboard Keys;
  platform::MemoryOperatingSystem System;
  platform::MemoryTerminal Terminal;
  platform::Platform Services;
};

struct MemoryConsole : MemoryMachine {
  explicit MemoryConsole(platform::TextMode mode = {}, bool stdinIsConsole = true,
                         bool stdoutIsConsole = true, bool onTerminal = true,
                         bool addressesCells = true)
      : MemoryMachine(mode, stdinIsConsole, stdoutIsConsole, onTerminal, addressesCells),
        Console(Services) {
    Console.startConsole();
  }

  qv::Console Console;
};

}  // namespace qv::testing
