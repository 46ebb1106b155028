// How long a keyboard's pollKey() that finds no key may wait for one: the
// throttle of an idle caller that polls in a loop, so that polling costs no
// busy CPU. A key ends any wait at once, so the wait costs no latency. The
// keyboards tell the rule when keys come and carry out the waits it gives.
#pragma once

#include <chrono>
#include <optional>

namespace qv::platform::pc {

using IdleClock = std::chrono::steady_clock;

// Not at all for the first 2 ms after the last key, then as long as it has
// been idle (so the wait doubles from one empty poll to the next), at most
// 250 ms: an idle poll loop wakes 4 times a second.
std::chrono::milliseconds idlePollTimeout(IdleClock::duration idle);

class IdlePoll {
 public:
  // How the platform can wait for a key.
  enum class Waits {
    // With a time limit, at no cost while it waits (a terminal, a window):
    // idlePollTimeout of the time since the last key.
    WithLimit,
    // Only for the key itself, as where nothing else runs while the
    // program waits (the page), where a limit would be a timer that wakes
    // it for nothing: the first empty poll in a row returns at once, the
    // next waits until a key comes. No clock is needed.
    ForTheKey,
  };

  explicit IdlePoll(Waits how, IdleClock::time_point start = {}) : How(how), LastKey(start) {}

  // A key came (or input that makes one) at `now`.
  void keyCame(IdleClock::time_point now = {}) {
    LastKey = now;
    Polled = false;
  }
  // A poll that has found no key so far, at `now`: how long it may wait for
  // one; nothing when until a key comes.
  std::optional<std::chrono::milliseconds> idleWait(IdleClock::time_point now = {});

 private:
  Waits How;
  IdleClock::time_point LastKey;
  // A poll found nothing since the last key (or the last wait for a key).
  bool Polled = false;
};

}  // namespace qv::platform::pc
