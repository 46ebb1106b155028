// The three platform services the console is built on.
#pragma once

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/operating_system.h"

namespace qv::platform {

struct Platform {
  Display& Screen;
  Keyboard& Keys;
  OperatingSystem& System;
};

}  // namespace qv::platform
