#include "platform/posix/posix_operating_system.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/fd_io.h"

namespace qv::platform::posix {

PosixOperatingSystem::PosixOperatingSystem(StandardStreams streams, TerminalDisplay& display,
                                           std::function<void()> giveBack)
    : Streams(streams), Display(display), GiveBack(std::move(giveBack)) {}

std::optional<std::uint8_t> PosixOperatingSystem::readStdinByte() {
  return readOneByte(Streams.Input);
}

void PosixOperatingSystem::flushStdout() {
  if (Pending.empty()) return;
  // A failed write (a closed pipe, a full disk) is ignored on purpose: the
  // output has nowhere to go and printing goes on. SIGPIPE is ignored, so
  // a closed pipe only fails the write.
  writeAll(Streams.Output, Pending.data(), Pending.size());
  Pending.clear();
}

void PosixOperatingSystem::ignoreBreakSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, nullptr);
}

void PosixOperatingSystem::endProcess(int status) {
  flushStdout();
  if (GiveBack) GiveBack();
  std::exit(status);
}

void PosixOperatingSystem::pause(std::chrono::milliseconds length) {
  timespec until{};
  ::clock_gettime(CLOCK_MONOTONIC, &until);
  const auto count = length.count();
  until.tv_sec += static_cast<time_t>(count / 1000);
  until.tv_nsec += static_cast<long>(count % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace qv::platform::posix
