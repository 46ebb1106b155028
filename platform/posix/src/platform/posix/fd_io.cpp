/*
 * Descriptor I/O built on poll() and a monotonic clock. writeAll and readOneByte try the system
 * call first and poll, without a time limit, only when it reports EAGAIN. writeWithin turns its
 * limit into one absolute end time at the start, and its later waits measure what is left until
 * then, so retries do not restart the limit. The functions keep no state between calls.
 */
#include "platform/posix/fd_io.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qv::platform::posix {
namespace {

// Waits until `fd` can take `events`; false if it never will.
bool waitFor(int fd, short events) noexcept {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, -1);
    // POLLERR and POLLHUP count as ready too: the read or write that follows then reports the
    // actual error or end of input. Only a descriptor that is not open is refused here.
    if (ready > 0) return (entry.revents & POLLNVAL) == 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

timespec monotonicNow() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

timespec after(std::chrono::milliseconds limit) noexcept {
  timespec end = monotonicNow();
  const long long count = std::max<long long>(limit.count(), 0);
  end.tv_sec += static_cast<time_t>(count / 1000);
  // With 1500 ms and a clock at 700000000 ns, this gives 1200000000 ns, which the carry turns into
  // one more second and 200000000 ns. Both parts are below a second, so one carry is enough.
  end.tv_nsec += static_cast<long>(count % 1000) * 1000000L;
  if (end.tv_nsec >= 1000000000L) {
    end.tv_sec += 1;
    end.tv_nsec -= 1000000000L;
  }
  return end;
}

// The milliseconds left until `end`, rounded up; 0 once it has passed.
int millisecondsUntil(const timespec& end) noexcept {
  const timespec now = monotonicNow();
  const long long left =
      static_cast<long long>(end.tv_sec - now.tv_sec) * 1000000000LL + (end.tv_nsec - now.tv_nsec);
  if (left <= 0) return 0;
  // Rounding up keeps 0 for "passed" alone: 1 ns left gives 1, and 1500000 ns gives 2.
  return static_cast<int>((left + 999999) / 1000000);
}

// Waits until `fd` can take more bytes, or `end`; false when it cannot.
bool roomBefore(int fd, const timespec& end) noexcept {
  for (;;) {
    const int left = millisecondsUntil(end);
    if (left == 0) return false;
    pollfd room{fd, POLLOUT, 0};
    const int ready = ::poll(&room, 1, left);
    // Stricter than waitFor: an error or hang-up without POLLOUT ends the writing.
    if (ready > 0) return (room.revents & POLLOUT) != 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// A descriptor of its own on what `fd` is open on, non-blocking, or -1:
// "/proc/self/fd/N", spelled out without a library call.
int openNonBlocking(int fd) noexcept {
  char path[32] = "/proc/self/fd/";
  char digits[12];
  std::size_t count = 0;
  // Digits come out last first, so 27 is stored as '7', '2' and copied backwards below. The count
  // == 0 test makes descriptor 0 give one digit.
  for (unsigned value = static_cast<unsigned>(fd); count == 0 || value > 0; value /= 10) {
    digits[count++] = static_cast<char>('0' + value % 10);
  }
  std::size_t at = sizeof "/proc/self/fd/" - 1;
  while (count > 0) path[at++] = digits[--count];
  path[at] = '\0';
  // Opening by path makes a new open file description, whose O_NONBLOCK is its own; dup() would
  // share the flags. O_NOCTTY keeps a terminal from becoming the controlling one.
  return ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

bool writeAll(int fd, const char* bytes, std::size_t length) noexcept {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, POLLOUT)) return false;
    } else {
      // A write that returns 0 ends here as well, so the loop cannot spin without progress.
      return false;
    }
  }
  return true;
}

std::size_t writeWithin(int fd, const char* bytes, std::size_t length,
                        std::chrono::milliseconds limit) noexcept {
  struct stat about {};
  if (fd < 0 || length == 0 || ::fstat(fd, &about) != 0) return 0;
  const timespec end = after(limit);
  const bool socket = S_ISSOCK(about.st_mode);
  int target = fd;
  int own = -1;
  bool inPieces = false;  // no descriptor of its own: PIPE_BUF after poll()
  if (!socket && !S_ISREG(about.st_mode)) {
    const int flags = ::fcntl(fd, F_GETFL);
    // If the flags cannot be read, the descriptor is treated as blocking. One that is already
    // non-blocking is used directly.
    if (flags < 0 || (flags & O_NONBLOCK) == 0) {
      own = openNonBlocking(fd);
      target = own >= 0 ? own : fd;
      inPieces = own < 0;
    }
  }
  std::size_t done = 0;
  while (done < length) {
    std::size_t piece = length - done;
    if (inPieces) {
      if (!roomBefore(target, end)) break;
      piece = std::min<std::size_t>(piece, PIPE_BUF);
    }
    const ssize_t written = socket
                                ? ::send(target, bytes + done, piece, MSG_DONTWAIT | MSG_NOSIGNAL)
                                : ::write(target, bytes + done, piece);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      // EINTR involves no wait, so the end time is checked here; otherwise repeated signals could
      // keep the loop going past it.
      if (millisecondsUntil(end) == 0) break;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!roomBefore(target, end)) break;
    } else {
      break;
    }
  }
  if (own >= 0) ::close(own);
  return done;
}

std::optional<std::uint8_t> readOneByte(int fd, bool (*keepWaiting)()) noexcept {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got == 0) return std::nullopt;
    if (errno == EINTR && (keepWaiting == nullptr || keepWaiting())) continue;
    if (errno == EINTR) return std::nullopt;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN)) continue;
    return std::nullopt;
  }
}

void openClosedStandardDescriptors() noexcept {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one, as the ones below it are
    // open by now.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // When open() already returned fd itself, it must stay open; closing it would undo the work.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace qv::platform::posix
