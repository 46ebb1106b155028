#include "platform/posix/standard_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/fd_io.h"

namespace qv::platform::posix {
namespace {

// The offset of a regular file open on `fd`; nothing for anything else.
std::optional<off_t> regularFileOffset(int fd) {
  struct stat about {};
  if (fd < 0 || ::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) return std::nullopt;
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return offset;
}

}  // namespace

static_assert(std::atomic<off_t>::is_always_lock_free, "the emergency path loads the offset");

StandardInput::StandardInput(int fd, bool (*keepWaiting)()) : Fd(fd), KeepWaiting(keepWaiting) {
  if (const std::optional<off_t> offset = regularFileOffset(fd)) {
    ReadsInBlocks = true;
    Taken.store(*offset);
  }
}

bool StandardInput::fill() {
  if (!Block) Block = std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize);
  for (;;) {
    const ssize_t got = ::read(Fd, Block.get(), BlockSize);
    if (got > 0) {
      Next = 0;
      End = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // The end of the file (or a read that fails for good): the offset is
    // where the last byte taken left it.
    Next = End = 0;
    return false;
  }
}

std::optional<std::uint8_t> StandardInput::readSlowly() {
  if (!ReadsInBlocks) return readOneByte(Fd, KeepWaiting);
  if (!fill()) return std::nullopt;
  return readByte();
}

void StandardInput::takeLineFeed() {
  // A regular file never blocks: reading the next block here is safe.
  if (Next == End && !fill()) return;
  if (Block[Next] != '\n') return;
  ++Next;
  take(1);
  LineFeedTaken = true;
}

void StandardInput::giveBack() noexcept {
  if (!ReadsInBlocks) return;
  ::lseek(Fd, Taken.load(std::memory_order_relaxed), SEEK_SET);
  Next = End = 0;
}

}  // namespace qv::platform::posix
