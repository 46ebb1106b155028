// The platform services the console is built on: every platform has a
// text display, a keyboard and an operating system; only a terminal has the
// terminal's own services.
#pragma once

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/operating_system.h"
#include "platform/terminal_control.h"

namespace qv::platform {

struct Platform {
  Display& TextDisplay;
  Keyboard& Keys;
  OperatingSystem& System;
  // Nothing on a platform without a terminal.
  TerminalControl* Terminal = nullptr;
};

}  // namespace qv::platform
