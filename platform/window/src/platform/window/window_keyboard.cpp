/*
 * Hands out the keys that the event loop queued, and runs that loop whenever the queue is empty,
 * so that polling or waiting for a key also serves the window.
 */
#include "platform/window/window_keyboard.h"

#include <chrono>

namespace qv::platform::window {

WindowKeyboard::WindowKeyboard(WindowEventLoop& events, FramePresenter& frames)
    : Events(events), Frames(frames) {}

std::optional<Key> WindowKeyboard::take() {
  std::deque<Key>& queue = Events.keys();
  if (queue.empty()) return std::nullopt;
  const Key key = queue.front();
  queue.pop_front();
  Idle.keyCame(Clock::now().time_since_epoch());
  // Frames are held while more keys wait; the loop's next waitOnce() lets them go.
  Frames.holdFrames(!queue.empty());
  return key;
}

std::optional<Key> WindowKeyboard::pollKey() {
  if (Events.keys().empty()) {
    const Clock::time_point now = Clock::now();
    Events.waitOnce(now +
                    Idle.idleWait(now.time_since_epoch()).value_or(std::chrono::milliseconds{0}));
  }
  return take();
}

Key WindowKeyboard::waitKey() {
  while (Events.keys().empty()) Events.waitOnce(std::nullopt);
  return *take();
}

void WindowKeyboard::discardKeys() {
  // Queues the keys of events already pending, so that they are dropped too.
  Events.waitOnce(Clock::now());
  Events.keys().clear();
}

}  // namespace qv::platform::window
