// The platform in the browser: the page's canvas, its keys and its
// services, owned together for the program's whole run: what
// makeWebPlatform() (platform/web/web_platform.h) makes.
#pragma once

#include "platform/pc/pc_display.h"
#include "platform/platform.h"
#include "platform/web/page_presenter.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_operating_system.h"

namespace qv::platform::web {

class PagePlatform final : public PlatformOwner {
 public:
  PagePlatform() = default;
  PagePlatform(const PagePlatform&) = delete;
  PagePlatform& operator=(const PagePlatform&) = delete;

  // No terminal: break checking, suspend and hang-ups are the terminal's.
  Platform platform() override { return Platform{Screen, Keys, System, nullptr}; }

 private:
  PagePresenter Page;
  pc::PcDisplay Screen{Page};
  WebKeyboard Keys{Screen, Page};
  WebOperatingSystem System;
};

}  // namespace qv::platform::web
