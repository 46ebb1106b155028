/*
 * Repeats reads and writes that a signal interrupts or a non-blocking descriptor refuses, sleeping
 * in poll() until the descriptor is ready instead of spinning.
 */
#include "platform/posix/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qv::platform::posix {
namespace {

// Waits until `fd` can take `events`; false if it never will.
bool waitFor(int fd, short events) noexcept {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, -1);
    // POLLERR and POLLHUP count as ready too: the caller's next read or write then meets the error
    // or end itself.
    if (ready > 0) return (entry.revents & POLLNVAL) == 0;
    if (ready < 0 && errno != EINTR) return false;
  }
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
      // A write that takes 0 bytes also ends here, since repeating it could loop forever.
      return false;
    }
  }
  return true;
}

std::optional<std::uint8_t> readOneByte(int fd) noexcept {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got == 0) return std::nullopt;
    if (errno == EINTR) continue;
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
    // When open() returned fd itself there is nothing to move, and closing opened would close the
    // stream again.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace qv::platform::posix
