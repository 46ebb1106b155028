// The window's keyboard: the keys that the window's event loop queued,
// with the idle poll's waits spent in that loop.
#pragma once

#include <optional>

#include "platform/keyboard.h"
#include "platform/pc/idle_poll.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/window_event_loop.h"

namespace qv::platform::window {

class WindowKeyboard final : public Keyboard {
 public:
  using Clock = WindowEventLoop::Clock;

  WindowKeyboard(WindowEventLoop& events, FramePresenter& frames);

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;

 private:
  std::optional<Key> take();

  WindowEventLoop& Events;
  FramePresenter& Frames;
  // An idle poll waits for events as long as this gives.
  pc::IdlePoll Idle{pc::IdlePoll::Waits::WithLimit, Clock::now().time_since_epoch()};
};

}  // namespace qv::platform::window
