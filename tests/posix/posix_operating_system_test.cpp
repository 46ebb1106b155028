#include "platform/posix/posix_operating_system.h"
#include "platform/posix/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qv::platform::posix {
namespace {

// A file holding "ab\ncd", open for reading from its start.
struct InputFile {
  InputFile() {
    char name[] = "/tmp/qv_stdin_XXXXXX";
    Fd = ::mkstemp(name);
    ::unlink(name);
    EXPECT_EQ(::write(Fd, "ab\ncd", 5), 5);
    ::lseek(Fd, 0, SEEK_SET);
  }
  ~InputFile() { ::close(Fd); }
  int Fd = -1;
};

struct OutputPipe {
  OutputPipe() { EXPECT_EQ(::pipe(Ends), 0); }
  ~OutputPipe() {
    ::close(Ends[0]);
    ::close(Ends[1]);
  }
  int Ends[2] = {-1, -1};
};

// The operating system on a file as standard input and a pipe as standard
// output, with no terminal.
struct StreamsFixture : ::testing::Test {
  std::string written() {
    std::string text(64, '\0');
    const ssize_t got = ::read(Output.Ends[0], text.data(), text.size());
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
  }

  InputFile Input;
  OutputPipe Output;
  TerminalModes Modes{-1};
  TerminalDisplay Screen{-1, {80, 25}, {25, 80}, {}};
  PosixOperatingSystem System{StandardStreams{Input.Fd, Output.Ends[1], false, false}, Screen,
                              nullptr};
};

TEST_F(StreamsFixture, ReadsOneByteAndLeavesTheRestForTheNextReader) {
  EXPECT_EQ(System.readStdinByte(), 'a');
  EXPECT_EQ(::lseek(Input.Fd, 0, SEEK_CUR), 1);
  EXPECT_EQ(System.readStdinByte(), 'b');
  EXPECT_EQ(::lseek(Input.Fd, 0, SEEK_CUR), 2);
}

TEST_F(StreamsFixture, EndOfInputIsNothing) {
  std::string all;
  while (const auto byte = System.readStdinByte()) all += static_cast<char>(*byte);
  EXPECT_EQ(all, "ab\ncd");
  EXPECT_EQ(System.readStdinByte(), std::nullopt);
}

TEST_F(StreamsFixture, OutputWaitsForTheFlush) {
  System.writeStdout("*Break*");
  System.writeStdout("\r\n");
  ::fcntl(Output.Ends[0], F_SETFL, O_NONBLOCK);
  EXPECT_EQ(written(), "");
  System.flushStdout();
  EXPECT_EQ(written(), "*Break*\r\n");
}

TEST_F(StreamsFixture, WithoutATerminalNeitherStreamIsTheConsoleAndNothingBreaks) {
  EXPECT_FALSE(System.stdinIsConsole());
  EXPECT_FALSE(System.stdoutIsConsole());
  Modes.takeOver();
  System.bell();
  Screen.flush();
  Modes.giveBack();
  System.pause(std::chrono::milliseconds{1});
}

}  // namespace
}  // namespace qv::platform::posix
