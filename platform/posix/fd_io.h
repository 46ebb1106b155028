// Whole writes and single-byte reads on a file descriptor, going on after
// interruptions, and the standard descriptors made sure of at start. Only
// async-signal-safe calls: the emergency restore uses writeAll too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace qv::platform::posix {

// Writes all `length` bytes, going on after EINTR and short writes, and
// waiting where the descriptor was made non-blocking by someone else.
// False when a write failed (the terminal or the reader is gone).
bool writeAll(int fd, const char* bytes, std::size_t length) noexcept;

// One byte, and never more than that: what follows stays in the file for
// the next reader. Nothing at the end of the input or on an error.
std::optional<std::uint8_t> readOneByte(int fd) noexcept;

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed (for
// reading on 0, for writing on 1 and 2), so that a closed standard stream
// is an empty input or a discarding output, and no descriptor the program
// opens later can take its place. To be called before anything else opens
// a descriptor.
void openClosedStandardDescriptors() noexcept;

}  // namespace qv::platform::posix
