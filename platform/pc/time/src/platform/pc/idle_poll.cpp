/*
 * Turns the idle time, or a remembered empty poll, into a limit for the next wait.
 */
#include "platform/pc/idle_poll.h"

#include <algorithm>

namespace qv::platform::pc {

using std::chrono::milliseconds;

milliseconds idlePollTimeout(std::chrono::nanoseconds idle) {
  if (idle < milliseconds{2}) return milliseconds{0};
  return std::min(std::chrono::duration_cast<milliseconds>(idle), milliseconds{250});
}

std::optional<milliseconds> IdlePoll::idleWait(IdleTime now) {
  if (How == Waits::WithLimit) return idlePollTimeout(now - LastKey);
  const bool again = Polled;
  Polled = true;
  // Polled stays true here, so further empty polls also wait until keyCame() clears it.
  if (again) return std::nullopt;
  return milliseconds{0};
}

}  // namespace qv::platform::pc
