// Standard output held in a buffer of fixed size: written when it fills,
// when the owner says so (before the program waits for input, at its end),
// and from the emergency path of a fatal signal, which may only use
// async-signal-safe calls. The bytes and their order are never changed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace qv::platform::posix {

class BufferedOutput {
 public:
  static constexpr std::size_t Capacity = 64 * 1024;

  // `fd`: where the bytes go; -1 throws them away.
  explicit BufferedOutput(int fd);

  // Holds the bytes; writes what is held first when they do not fit.
  void append(std::string_view bytes) {
    const std::size_t held = Held.load(std::memory_order_relaxed);
    if (bytes.size() > Capacity - held) return appendWhenFull(bytes);
    copy(Bytes.get() + held, bytes);
    Held.store(held + bytes.size(), std::memory_order_release);
  }
  // Writes everything held. A failed write (a full disk) drops what is
  // held: the output has nowhere to go and printing goes on. A reader that
  // has gone away (EPIPE) is noted: see readerGone.
  void writeOut() noexcept;
  // The same from a signal handler, async-signal-safe: as much of what is
  // held as the reader takes within `limit` (see writeWithin). What goes
  // out is always a prefix of the whole output: when the signal came
  // during a write of the main flow, which may have been cut short, nothing
  // more is written.
  void emergencyWriteOut(std::chrono::milliseconds limit) noexcept;
  bool holding() const { return Held.load(std::memory_order_relaxed) != 0; }
  // Whether a write found that nobody reads the output any more (a pipe or
  // a socket whose reader closed it): nothing written from now on can ever
  // be read.
  bool readerGone() const { return ReaderGone; }

 private:
  // One write(); on a pipe never more than the pipe takes at once, after
  // poll() says it has room, so that the write itself never blocks and a
  // signal cannot cut it short.
  bool writeChunk(std::size_t from, std::size_t to) noexcept;
  void appendWhenFull(std::string_view bytes);
  // Most pieces of output are a few bytes long: those are copied with a
  // few moves of fixed size (two that overlap) instead of a call.
  static void copy(char* to, std::string_view bytes) {
    const char* from = bytes.data();
    const std::size_t size = bytes.size();
    if (size > 16) {
      std::memcpy(to, from, size);
    } else if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size > 0) {
      to[0] = from[0];
      to[size / 2] = from[size / 2];
      to[size - 1] = from[size - 1];
    }
  }

  int Fd;
  bool Pipe = false;
  bool ReaderGone = false;
  std::unique_ptr<char[]> Bytes;
  // Bytes[0, Held) are held; of them Bytes[0, Written) are written.
  // Stored with release so that a handler that loads them with acquire
  // sees the bytes they cover. WriteUnderWay is set around each write of
  // the main flow.
  std::atomic<std::size_t> Held{0};
  std::atomic<std::size_t> Written{0};
  std::atomic<bool> WriteUnderWay{false};
};

}  // namespace qv::platform::posix
