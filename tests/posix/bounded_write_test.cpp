#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/posix/buffered_output.h"
#include "platform/posix/fd_io.h"

namespace qv::platform::posix {
namespace {

using std::chrono::milliseconds;

// Something to write to and, on its other side, what arrived there.
struct Endpoint {
  int Writer = -1;
  int Reader = -1;  // non-blocking; -1 for a file, read back from its start
  ~Endpoint() {
    for (const int fd : {Writer, Reader}) {
      if (fd >= 0) ::close(fd);
    }
  }
  std::string arrived() const {
    std::string all;
    char chunk[4096];
    const int from = Reader >= 0 ? Reader : Writer;
    if (Reader < 0) ::lseek(Writer, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(from, chunk, sizeof chunk)) > 0;) {
      all.append(chunk, static_cast<std::size_t>(got));
    }
    return all;
  }
};

void pipeOf(Endpoint& end, int capacity) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  end.Reader = ends[0];
  end.Writer = ends[1];
  if (capacity > 0) {
    ASSERT_EQ(::fcntl(end.Writer, F_SETPIPE_SZ, capacity), capacity);
  }
}

void socketOf(Endpoint& end) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const int small = 4096;
  ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  end.Reader = ends[0];
  end.Writer = ends[1];
}

void terminalOf(Endpoint& end) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  end.Reader = master;
  end.Writer = slave;
}

void fileOf(Endpoint& end) {
  char name[] = "/tmp/qv_bounded_XXXXXX";
  end.Writer = ::mkstemp(name);
  ::unlink(name);
}

std::string pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

// Each kind of output, with more bytes than some of them take: what went
// out is what the reader finds, a prefix of the bytes, and the writer's
// descriptor keeps its flags (shared with other processes, it must not
// turn non-blocking).
TEST(WriteWithin, WritesWhatTheReaderTakesAndNoMore) {
  struct Case {
    const char* Name;
    std::function<void(Endpoint&)> Make;
    std::size_t Length;
    bool Whole;  // all of it fits
  };
  const Case cases[] = {
      {"a pipe with room", [](Endpoint& e) { pipeOf(e, 0); }, 1000, true},
      {"a pipe of one page that nobody reads", [](Endpoint& e) { pipeOf(e, 4096); }, 10000, false},
      {"a socket that nobody reads", socketOf, 1 << 20, false},
      {"a terminal that nobody reads", terminalOf, 1 << 20, false},
      {"a regular file", fileOf, 200000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Endpoint end;
    c.Make(end);
    ASSERT_GE(end.Writer, 0);
    if (end.Reader >= 0) ::fcntl(end.Reader, F_SETFL, O_NONBLOCK);
    const int flags = ::fcntl(end.Writer, F_GETFL);
    const std::string bytes = pattern(c.Length);
    const std::size_t written =
        writeWithin(end.Writer, bytes.data(), bytes.size(), milliseconds{20});
    EXPECT_EQ(::fcntl(end.Writer, F_GETFL), flags);
    if (c.Whole) {
      EXPECT_EQ(written, bytes.size());
    } else {
      EXPECT_GT(written, 0u);
      EXPECT_LT(written, bytes.size());
    }
    // A terminal's output processing turns nothing of these bytes into
    // others: no line feed among them.
    EXPECT_EQ(end.arrived(), bytes.substr(0, written));
  }
}

TEST(WriteWithin, AReaderThatIsGoneTakesNothing) {
  // As in the program, which ignores it: the write fails instead.
  struct sigaction ignore {};
  struct sigaction earlier {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &earlier);
  Endpoint end;
  pipeOf(end, 0);
  ::close(end.Reader);
  end.Reader = -1;
  const std::string bytes = pattern(100);
  EXPECT_EQ(writeWithin(end.Writer, bytes.data(), bytes.size(), milliseconds{20}), 0u);
  EXPECT_EQ(writeWithin(-1, bytes.data(), bytes.size(), milliseconds{20}), 0u);
  ::sigaction(SIGPIPE, &earlier, nullptr);
}

// The emergency path on a pipe that stops taking bytes: it returns, the
// reader has a prefix of what was held, and a second call writes nothing
// again.
TEST(BufferedOutputs, TheEmergencyWriteEndsAtAFullPipe) {
  Endpoint end;
  pipeOf(end, 4096);
  ::fcntl(end.Reader, F_SETFL, O_NONBLOCK);
  BufferedOutput held{end.Writer};
  const std::string bytes = pattern(10000);
  held.append(bytes);
  held.emergencyWriteOut(milliseconds{20});
  const std::string first = end.arrived();
  EXPECT_EQ(first, bytes.substr(0, 4096));
  held.emergencyWriteOut(milliseconds{20});
  EXPECT_EQ(end.arrived(), "");
}

}  // namespace
}  // namespace qv::platform::posix
