#include "platform/posix/posix_operating_system.h"

#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/fd_io.h"

namespace qv::platform::posix {
namespace {

bool isRegularFile(int fd) {
  struct stat found {};
  return ::fstat(fd, &found) == 0 && S_ISREG(found.st_mode);
}

// Moves past the next byte of the regular file `fd` if it is a line feed;
// any other byte stays unread. A regular file never blocks.
bool takeLineFeed(int fd) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  unsigned char next = 0;
  if (at < 0 || ::pread(fd, &next, 1, at) != 1 || next != '\n') return false;
  return ::lseek(fd, at + 1, SEEK_SET) == at + 1;
}

}  // namespace

PosixOperatingSystem::PosixOperatingSystem(StandardStreams streams, TerminalDisplay& display,
                                           std::function<void()> giveBack)
    : Streams(streams),
      InputIsRegularFile(isRegularFile(streams.Input)),
      Display(display),
      GiveBack(std::move(giveBack)) {}

std::optional<std::uint8_t> PosixOperatingSystem::readStdinByte() {
  if (LineFeedTaken) {
    LineFeedTaken = false;
    return '\n';
  }
  const std::optional<std::uint8_t> byte = readOneByte(Streams.Input);
  if (byte == '\r' && InputIsRegularFile) LineFeedTaken = takeLineFeed(Streams.Input);
  return byte;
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
