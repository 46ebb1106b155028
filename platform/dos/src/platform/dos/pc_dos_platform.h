// The platform on the PC itself under MS-DOS: text memory and the video
// BIOS, the BIOS keyboard, DOS's services. Owned for the program's whole
// run by its entry point: what makeDosPlatform()
// (platform/dos/dos_platform.h) makes.
#pragma once

#include "platform/dos/dos_display.h"
#include "platform/dos/dos_keyboard.h"
#include "platform/dos/dos_operating_system.h"
#include "platform/platform.h"

namespace qv::platform::dos {

class PcDosPlatform final : public PlatformOwner {
 public:
  PcDosPlatform() = default;
  PcDosPlatform(const PcDosPlatform&) = delete;
  PcDosPlatform& operator=(const PcDosPlatform&) = delete;

  // No terminal: DOS's break checking is the operating system's.
  Platform platform() override { return Platform{Screen, Keys, System, nullptr}; }

 private:
  DosDisplay Screen;
  DosKeyboard Keys;
  DosOperatingSystem System;
};

}  // namespace qv::platform::dos
