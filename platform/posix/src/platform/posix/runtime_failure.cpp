// The terminal program's end on a failure of its run time (memory
// exhausted, a broken precondition of the library): one line on standard
// error, made without taking memory.

#include "platform/runtime_failure.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/posix/signal_state.h"

namespace qv::platform::runtime {

void fail(std::string_view what) noexcept {
  constexpr std::string_view Head = "quorvandelix: ";
  std::array<char, 128> report{};
  auto* at = std::copy(Head.begin(), Head.end(), report.begin());
  const std::size_t room = static_cast<std::size_t>(report.end() - at) - 1;
  at = std::copy_n(what.begin(), std::min(what.size(), room), at);
  *at++ = '\n';
  posix::signals::endByFailure({report.data(), static_cast<std::size_t>(at - report.begin())});
}

}  // namespace qv::platform::runtime
