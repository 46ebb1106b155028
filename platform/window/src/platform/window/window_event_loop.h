// The window's event loop: keys through the key translator into a queue
// that the window's keyboard takes them from; resizes, exposes and the
// blink shown on the display; the bell's device closed when its tone has
// played. It waits in SDL_WaitEventTimeout up to the next thing that is
// due, so a waiting program costs no CPU.
#pragma once

#include <SDL.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "platform/keyboard.h"
#include "platform/pc/pc_display.h"
#include "platform/window/break_signal.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/key_translator.h"
#include "platform/window/window_bell.h"
#include "platform/window/window_placement.h"
#include "platform/window/window_screen.h"
#include "platform/window/x_desktop.h"

namespace qv::platform::window {

class WindowEventLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // `onClose`: the window was closed; it does not return. A SIGINT that
  // `interrupts` gives is Ctrl+C, the break key.
  WindowEventLoop(WindowScreen& screen, pc::PcDisplay& display, FramePresenter& frames,
                  WindowBell& bell, WindowPlacement& placement, const XDesktop& desktop,
                  const BreakSignal& interrupts, std::function<void()> onClose);

  // Waits for one event or until `limit` (and the blink's and the bell's
  // deadlines, which it serves), then handles every event that waits.
  void waitOnce(std::optional<Clock::time_point> limit);
  // Handles events until `until`; keys that come meanwhile are queued.
  void waitUntil(Clock::time_point until);

  // The keys that came, oldest first.
  std::deque<Key>& keys() { return Keys; }

 private:
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);

  WindowScreen& Screen;
  pc::PcDisplay& Display;
  FramePresenter& Frames;
  WindowBell& Bell;
  WindowPlacement& Placement;
  const XDesktop& Desktop;
  const BreakSignal& Interrupts;
  std::function<void()> OnClose;
  KeyTranslator Translator;
  std::deque<Key> Keys;
  // Whether the window can be seen: a minimised or hidden window does not
  // blink, and so does not wake up for it.
  bool Visible = true;
};

}  // namespace qv::platform::window
