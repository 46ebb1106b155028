/*
 * Passes the bell, pauses and the program's end on to the page, with the bell first put to a gate
 * that may refuse it.
 */
#include "platform/web/web_operating_system.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/pc/bell_tone.h"
#include "platform/web/page_imports.h"

namespace qv::platform::web {

void WebOperatingSystem::bell() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  if (!Bells.ring(now)) return;
  page::bell(pc::BellFrequency, static_cast<std::int32_t>(pc::BellLength.count()));
}

void WebOperatingSystem::pause(std::chrono::milliseconds length) {
  // A negative length would mean no limit to page::wait, so it becomes 0; one above 2147483647 ms
  // is held there rather than wrapped by the cast.
  const auto ms = std::clamp<std::chrono::milliseconds::rep>(
      length.count(), 0, std::numeric_limits<std::int32_t>::max());
  page::wait(static_cast<std::int32_t>(ms), 0);
}

void WebOperatingSystem::endProcess(int status) {
  page::end(status);
  // The page never lets the call come back; should it, stop anyway.
  __builtin_trap();
}

}  // namespace qv::platform::web
