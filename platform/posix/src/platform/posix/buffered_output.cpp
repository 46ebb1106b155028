#include "platform/posix/buffered_output.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/fd_io.h"

namespace qv::platform::posix {
namespace {

bool isPipeOrSocket(int fd) {
  struct stat about {};
  return fd >= 0 && ::fstat(fd, &about) == 0 &&
         (S_ISFIFO(about.st_mode) || S_ISSOCK(about.st_mode));
}

}  // namespace

BufferedOutput::BufferedOutput(int fd)
    : Fd(fd), Pipe(isPipeOrSocket(fd)), Bytes(std::make_unique_for_overwrite<char[]>(Capacity)) {}

void BufferedOutput::appendWhenFull(std::string_view bytes) {
  writeOut();
  if (bytes.size() > Capacity) {
    // Larger than the whole buffer: straight out, in order after what was held.
    if (Fd >= 0 && !writeAll(Fd, bytes.data(), bytes.size()) && errno == EPIPE) ReaderGone = true;
    return;
  }
  append(bytes);
}

bool BufferedOutput::writeChunk(std::size_t from, std::size_t to) noexcept {
  std::size_t length = to - from;
  if (Pipe) {
    pollfd room{Fd, POLLOUT, 0};
    while (::poll(&room, 1, -1) < 0 && errno == EINTR) {
    }
    length = std::min<std::size_t>(length, PIPE_BUF);
  }
  for (;;) {
    // A handler that comes while the write is under way cannot tell how
    // much of it went out: it writes nothing more.
    WriteUnderWay.store(true, std::memory_order_release);
    const ssize_t done = ::write(Fd, Bytes.get() + from, length);
    if (done > 0) Written.store(from + static_cast<std::size_t>(done), std::memory_order_release);
    WriteUnderWay.store(false, std::memory_order_release);
    if (done > 0) return true;
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Made non-blocking by someone else: wait for room.
      pollfd room{Fd, POLLOUT, 0};
      if (::poll(&room, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (done < 0 && errno == EPIPE) ReaderGone = true;
    return false;
  }
}

void BufferedOutput::writeOut() noexcept {
  const std::size_t held = Held.load(std::memory_order_relaxed);
  if (held == 0) return;
  // A failed write is ignored on purpose (see the header); SIGPIPE is
  // ignored, so a closed pipe only fails the write, and the owner ends the
  // program when it sees readerGone.
  for (std::size_t from = Written.load(std::memory_order_relaxed); Fd >= 0 && from < held;
       from = Written.load(std::memory_order_relaxed)) {
    if (!writeChunk(from, held)) break;
  }
  // Emptied in this order, a handler sees either the whole rest or nothing.
  Held.store(0, std::memory_order_release);
  Written.store(0, std::memory_order_release);
}

void BufferedOutput::emergencyWriteOut(std::chrono::milliseconds limit) noexcept {
  if (WriteUnderWay.load(std::memory_order_acquire)) return;
  const std::size_t held = Held.load(std::memory_order_acquire);
  const std::size_t written = Written.load(std::memory_order_acquire);
  if (Fd < 0 || written >= held) return;
  // Counted as written first: a second signal on the way does not write
  // the bytes again.
  Written.store(held, std::memory_order_release);
  writeWithin(Fd, Bytes.get() + written, held - written, limit);
}

}  // namespace qv::platform::posix
