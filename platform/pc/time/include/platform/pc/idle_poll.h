// How long a keyboard's pollKey() that finds no key may wait for one: the
// throttle of an idle caller that polls in a loop, so that polling costs no
// busy CPU. A key ends any wait at once, so the wait costs no latency. The
// keyboards tell the rule when keys come and carry out the waits it gives.
#pragma once

#include <chrono>
#include <optional>

namespace qv::platform::pc {

// A reading of the platform's steady clock, whichever it is (the terminal
// reads its own, so that it needs no clock of the C++ library): the time
// since the clock's start.
using IdleTime = std::chrono::nanoseconds;

// Not at all for the first 2 ms after the last key, then as long as it has
// been idle (so the wait doubles from one empty poll to the next), at most
// 250 ms: an idle poll loop wakes 4 times a second.
std::chrono::milliseconds idlePollTimeout(std::chrono::nanoseconds idle);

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

  explicit IdlePoll(Waits how, IdleTime start = {}) : How(how), LastKey(start) {}

  // A key came (or input that makes one) at `now`.
  void keyCame(IdleTime now = {}) {
    LastKey = now;
    Polled = false;
  }
  // A poll that has found no key so far, at `now`: how long it may wait for
  // one; nothing when until a key comes.
  std::optional<std::chrono::milliseconds> idleWait(IdleTime now = {});

 private:
  Waits How;
  IdleTime LastKey;
  // A poll found nothing since the last key (or the last wait for a key).
  bool Polled = false;
};

}  // namespace qv::platform::pc
