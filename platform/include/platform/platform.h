// The platform services the console is built on: every platform has a
// text display, a keyboard and an operating system; only a terminal has the
// terminal's own services.
#pragma once

#include <memory>

namespace qv::platform {

// The interfaces themselves (platform/display.h and the others) are for the
// console and the platforms: an entry point only passes them on.
class Display;
class Keyboard;
class OperatingSystem;
class TerminalControl;

struct Platform {
  Display& TextDisplay;
  Keyboard& Keys;
  OperatingSystem& System;
  // Nothing on a platform without a terminal.
  TerminalControl* Terminal = nullptr;
};

// A platform as its entry point holds it: what it is made of stays behind
// this, and letting it go gives back what it took (the terminal, the
// window). Each platform's public header has the one function that makes
// it.
class PlatformOwner {
 public:
  virtual ~PlatformOwner() = default;
  virtual Platform platform() = 0;
};

using OwnedPlatform = std::unique_ptr<PlatformOwner>;

}  // namespace qv::platform
