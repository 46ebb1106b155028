#include "platform/posix/monotonic_clock.h"

#include <time.h>

namespace qv::platform::posix {

MonotonicClock::time_point MonotonicClock::now() noexcept {
  timespec now{};
  // CLOCK_MONOTONIC cannot fail on a system that has it, as every POSIX
  // system this program runs on does.
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return time_point{std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec}};
}

}  // namespace qv::platform::posix
