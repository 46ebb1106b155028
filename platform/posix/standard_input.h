// Standard input as a stream of bytes that leaves the rest for the next
// reader. A regular file is read in blocks, and at every end its file
// offset is put back just after the last byte taken (giveBack(), and the
// async-signal-safe emergencyGiveBack() of a fatal signal). A pipe or a
// terminal cannot be read back: it is read one byte at a time.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace qv::platform::posix {

class StandardInput {
 public:
  static constexpr std::size_t BlockSize = 64 * 1024;

  explicit StandardInput(int fd);

  // The next byte; nothing at the end of the input or on an error.
  std::optional<std::uint8_t> readByte() {
    if (Next < End) {
      // Not a read-modify-write: only this thread stores it.
      Taken.store(Taken.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
      return Block[Next++];
    }
    return readSlowly();
  }
  // The next byte when it is already read (never waits, never reads).
  std::optional<std::uint8_t> bufferedByte() {
    if (Next < End) return readByte();
    return std::nullopt;
  }
  // Whether the next readByte() may wait for input to arrive: never on a
  // regular file.
  bool mayWait() const { return !Blocks; }
  bool regularFile() const { return Blocks; }

  // Puts the file offset back after the last byte taken. Async-signal-safe
  // (lseek only); the offset stays right when called again.
  void giveBack() noexcept;

 private:
  std::optional<std::uint8_t> readSlowly();

  int Fd;
  bool Blocks = false;  // a regular file, read in blocks
  std::unique_ptr<std::uint8_t[]> Block;
  std::size_t Next = 0;
  std::size_t End = 0;
  // The file offset just after the last byte taken; what the file's
  // offset is put back to.
  std::atomic<off_t> Taken{0};
};

}  // namespace qv::platform::posix
