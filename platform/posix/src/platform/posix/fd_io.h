// Whole writes and single-byte reads on a file descriptor, going on after
// interruptions, bounded writes for the way out, and the standard
// descriptors made sure of at start. Only async-signal-safe calls: the
// emergency restore uses them too.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qv::platform::posix {

// Writes all `length` bytes, going on after EINTR and short writes, and
// waiting where the descriptor was made non-blocking by someone else.
// False when a write failed (the terminal or the reader is gone).
bool writeAll(int fd, const char* bytes, std::size_t length) noexcept;

// Writes as much of the bytes as the reader takes within `limit`, and
// returns how many went out; never waits longer, whatever the reader does.
// A pipe, a FIFO or a terminal is written through a non-blocking
// descriptor of its own (opened anew through /proc/self/fd), so that the
// descriptor shared with other processes keeps its flags; a socket with
// MSG_DONTWAIT; a regular file as usual. Without /proc, a pipe is written
// PIPE_BUF bytes at a time once poll() says it has room (which does not
// block), and a terminal likewise (which may).
std::size_t writeWithin(int fd, const char* bytes, std::size_t length,
                        std::chrono::milliseconds limit) noexcept;

// One byte, and never more than that: what follows stays in the file for
// the next reader. Nothing at the end of the input or on an error, nor
// when a signal interrupts the wait and `keepWaiting` (when given) says
// not to go on.
std::optional<std::uint8_t> readOneByte(int fd, bool (*keepWaiting)() = nullptr) noexcept;

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed (for
// reading on 0, for writing on 1 and 2), so that a closed standard stream
// is an empty input or a discarding output, and no descriptor the program
// opens later can take its place. To be called before anything else opens
// a descriptor.
void openClosedStandardDescriptors() noexcept;

}  // namespace qv::platform::posix
