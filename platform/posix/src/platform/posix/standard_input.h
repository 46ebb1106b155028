// Standard input as a stream of bytes that leaves the rest for the next
// reader. A regular file is read in blocks, and at every end its file
// offset is put back just after the last byte taken (giveBack(), which is
// async-signal-safe: the emergency path of a fatal signal or
// std::terminate calls it too). A pipe or a terminal cannot be read back:
// it is read one byte at a time.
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

  // `keepWaiting`: asked when a signal interrupts a read that waits for
  // input (a pipe's); false gives nothing back at once (nullptr: wait on).
  explicit StandardInput(int fd, bool (*keepWaiting)() = nullptr);

  // The next byte; nothing at the end of the input or on an error. On a
  // regular file a carriage return takes the line feed right after it at
  // once (a reader after the program then starts on the next line); that
  // line feed is still the next byte returned.
  std::optional<std::uint8_t> readByte() {
    if (LineFeedTaken) {
      LineFeedTaken = false;
      return '\n';
    }
    if (Next < End) {
      const std::uint8_t byte = Block[Next++];
      take(1);
      if (byte == '\r') takeLineFeed();
      return byte;
    }
    return readSlowly();
  }
  // Whether the next readByte() takes a byte already read (and so never
  // reads or waits).
  bool holdsAByte() const { return LineFeedTaken || Next < End; }
  // Whether the next readByte() may wait for input to arrive: never on a
  // regular file.
  bool mayWait() const { return !ReadsInBlocks; }
  bool regularFile() const { return ReadsInBlocks; }

  // Puts the file offset back after the last byte taken and forgets the
  // bytes read ahead, so that reading can go on. Async-signal-safe.
  void giveBack() noexcept;

 private:
  // Not a read-modify-write: only this thread stores it.
  void take(off_t count) {
    Taken.store(Taken.load(std::memory_order_relaxed) + count, std::memory_order_relaxed);
  }
  std::optional<std::uint8_t> readSlowly();
  // Reads the next block; false at the end of the file.
  bool fill();
  void takeLineFeed();

  int Fd;
  bool (*KeepWaiting)() = nullptr;
  bool ReadsInBlocks = false;  // a regular file, read in blocks
  std::unique_ptr<std::uint8_t[]> Block;
  std::size_t Next = 0;
  std::size_t End = 0;
  bool LineFeedTaken = false;  // the line feed after a carriage return, taken
  // The file offset just after the last byte taken; what the file's
  // offset is put back to.
  std::atomic<off_t> Taken{0};
};

}  // namespace qv::platform::posix
