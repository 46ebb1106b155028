// The platform in a window of its own: SDL's video (and audio for the
// bell), the PC's font as a glyph atlas, and the owner that closes it all
// on every way out of the program.
//
//   auto atlas = pc::loadGlyphAtlas(window::fontPath(), error);
//   SdlPlatform window(*atlas);
//   if (!window.opened()) ... window.error() ...
//   qv::Console console(window.platform());
//
// What makeWindowPlatform() (platform/window/window_platform.h) makes.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/glyph_atlas.h"
#include "platform/pc/pc_display.h"
#include "platform/platform.h"
#include "platform/window/break_signal.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/window_bell.h"
#include "platform/window/window_event_loop.h"
#include "platform/window/window_keyboard.h"
#include "platform/window/window_operating_system.h"
#include "platform/window/window_placement.h"
#include "platform/window/window_screen.h"
#include "platform/window/x_desktop.h"

namespace qv::platform::window {

class SdlPlatform final : public PlatformOwner {
 public:
  explicit SdlPlatform(const pc::GlyphAtlas& atlas);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool opened() const { return Sdl.Started && Screen.opened(); }
  const std::string& error() const { return Sdl.Error.empty() ? Screen.error() : Sdl.Error; }
  // No TerminalControl: a window has no break checking to take over, no
  // job to suspend and no line to hang up.
  Platform platform() override { return Platform{Display, Keys, System, nullptr}; }

  // Closes the audio and ends the process with `status`; the window closes
  // with it.
  [[noreturn]] void end(int status);

 private:
  // SDL's video, started before the window and stopped after it.
  struct Video {
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool Started = false;
    std::string Error;
  };
  void close();

  // First: SIGINT is blocked before SDL starts any thread.
  BreakSignal Interrupts;
  // The font's glyphs (a copy), which the window draws with for as long
  // as it is open.
  pc::GlyphAtlas Atlas;
  Video Sdl;
  WindowScreen Screen;
  XDesktop Desktop;
  WindowPlacement Placement;
  FramePresenter Frames;
  pc::PcDisplay Display;
  WindowBell Bell;
  WindowEventLoop Events;
  WindowKeyboard Keys;
  WindowOperatingSystem System;
};

}  // namespace qv::platform::window
