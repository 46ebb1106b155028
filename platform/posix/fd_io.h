// Whole writes and single-byte reads on a file descriptor, going on after
// interruptions. Only async-signal-safe calls: the emergency restore uses
// writeAll too.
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

}  // namespace qv::platform::posix
