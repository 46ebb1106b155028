// The terminal's clock for key timeouts and idle waits: the system's
// monotonic clock read with clock_gettime, which the C library gives, so
// that the program needs no clock of the C++ library at run time. It
// meets the standard's Clock requirements, so std::chrono works with it.
#pragma once

#include <chrono>

namespace qv::platform::posix {

struct MonotonicClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<MonotonicClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept;
};

}  // namespace qv::platform::posix
