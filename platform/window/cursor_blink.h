// The cursor's blink: lit for a half period, dark for the next, counted
// from the moment it last moved or changed shape, so that it shows at once
// where it lands.
#pragma once

#include <chrono>

namespace qv::platform::window {

class CursorBlink {
 public:
  using Clock = std::chrono::steady_clock;
  // The PC's rate: about 230 ms on, 230 ms off.
  static constexpr std::chrono::milliseconds HalfPeriod{230};

  explicit CursorBlink(Clock::time_point start = {}) : Start(start) {}

  void restart(Clock::time_point now) { Start = now; }
  bool lit(Clock::time_point now) const {
    return now < Start || ((now - Start) / HalfPeriod) % 2 == 0;
  }
  // The first moment after `now` at which the phase turns.
  Clock::time_point nextTurn(Clock::time_point now) const {
    if (now < Start) return Start + HalfPeriod;
    return Start + HalfPeriod * ((now - Start) / HalfPeriod + 1);
  }

 private:
  Clock::time_point Start;
};

}  // namespace qv::platform::window
