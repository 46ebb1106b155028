/*
 * Runs PosixOperatingSystem on temporary files and pipes in place of the standard streams, without
 * a terminal, and checks how far it reads and when it writes. A file is read ahead in blocks, so
 * the tests call giveBackStreams before they look at the descriptor's offset. A pipe cannot take
 * bytes back, so there the tests look at what is still in it. Output is held for a while, and
 * reading the pipe's other end shows at which call it went out.
 */
#include "platform/posix/posix_operating_system.h"
#include "platform/posix/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform::posix {
namespace {

// A file holding `content` ("ab\ncd" unless told), open for reading from
// its start.
struct InputFile {
  explicit InputFile(std::string_view content = "ab\ncd") {
    char name[] = "/tmp/qv_stdin_XXXXXX";
    // mkstemp writes the final name into the array, which therefore cannot be a constant. Once
    // unlinked, the file lives only as long as this descriptor.
    Fd = ::mkstemp(name);
    ::unlink(name);
    // The write leaves the offset at the end; without the seek that follows, the first read would
    // find no input.
    EXPECT_EQ(::write(Fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::lseek(Fd, 0, SEEK_SET);
  }
  ~InputFile() { ::close(Fd); }
  int Fd = -1;
};

// Serves as input as well as output. Both ends stay open for its whole life, so reading an empty
// pipe waits, or fails if the end is non-blocking, and never reports the end of input.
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
  // Makes a single read of at most 64 bytes, and gives "" when it fails. With nothing in the pipe
  // it would wait forever unless the test has made the reading end non-blocking.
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
  // Declared last, since it is built from the descriptors and the screen above; it is also
  // destroyed first, before they are closed.
  PosixOperatingSystem System{StandardStreams{Input.Fd, Output.Ends[1], false, false}, Screen,
                              nullptr};
};

TEST_F(StreamsFixture, ReadsAFileInBlocksAndGivesBackWhatItDidNotTake) {
  EXPECT_EQ(System.readStdinByte(), 'a');
  EXPECT_EQ(System.readStdinByte(), 'b');
  EXPECT_EQ(System.readStdinByte(), '\n');
  System.giveBackStreams();
  EXPECT_EQ(::lseek(Input.Fd, 0, SEEK_CUR), 3);
  // Nothing is left to give back now. Stepping back by the two unread bytes again would put the
  // offset at 1.
  System.giveBackStreams();
  EXPECT_EQ(::lseek(Input.Fd, 0, SEEK_CUR), 3);
}

TEST_F(StreamsFixture, AFileStartsWhereItsOffsetStood) {
  ::lseek(Input.Fd, 3, SEEK_SET);
  // Made after the seek, so it starts at offset 3, the 'c'. The 4 expected below counts from the
  // start of the file, not from there.
  PosixOperatingSystem fromTheMiddle{StandardStreams{Input.Fd, Output.Ends[1], false, false},
                                     Screen, nullptr};
  EXPECT_TRUE(fromTheMiddle.stdinIsFile());
  EXPECT_EQ(fromTheMiddle.readStdinByte(), 'c');
  fromTheMiddle.giveBackStreams();
  EXPECT_EQ(::lseek(Input.Fd, 0, SEEK_CUR), 4);
}

TEST_F(StreamsFixture, EndOfInputIsNothing) {
  std::string all;
  while (const auto byte = System.readStdinByte()) all += static_cast<char>(*byte);
  EXPECT_EQ(all, "ab\ncd");
  EXPECT_EQ(System.readStdinByte(), std::nullopt);
}

// The operating system reading `input`, with no output and no terminal.
struct Reading {
  explicit Reading(int input) : System{StandardStreams{input, -1, false, false}, Screen, {}} {}
  TerminalDisplay Screen{-1, {80, 25}, {25, 80}, {}};
  PosixOperatingSystem System;
};

// On a file, a CR takes the LF right after it at once, and that LF is
// still the next byte read; any other byte after a CR stays in the file.
// The offset is the one an end would leave (the file is read in blocks).
TEST(ReadStdinByte, CarriageReturnOnAFileTakesItsLineFeedAtOnce) {
  struct Case {
    const char* Name;
    std::string_view Content;
    // One entry for each byte of Content, since the loop reads exactly as many bytes as there are
    // offsets.
    std::vector<off_t> OffsetAfterEachByte;
  };
  // In "a\r\nb" the 'a' leaves offset 1, the CR takes the LF along and leaves 3, the LF then comes
  // from memory and leaves 3, and 'b' leaves 4. In "a\r\r\nb" the first CR leaves 2, as a CR and
  // not an LF follows it.
  const Case cases[] = {
      {"CR LF", "a\r\nb", {1, 3, 3, 4}},
      {"LF only", "a\nb", {1, 2, 3}},
      {"CR only", "a\rb", {1, 2, 3}},
      {"CR at the end", "a\r", {1, 2}},
      {"CR CR LF", "a\r\r\nb", {1, 2, 4, 4, 5}},
      {"CR LF LF", "a\r\n\nb", {1, 3, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    InputFile file(c.Content);
    Reading reading(file.Fd);
    std::string bytes;
    for (const off_t offset : c.OffsetAfterEachByte) {
      const auto byte = reading.System.readStdinByte();
      ASSERT_TRUE(byte.has_value());
      bytes += static_cast<char>(*byte);
      // An LF already taken with its CR has to survive this call: the offset is past it, yet the
      // next read must return it.
      reading.System.giveBackStreams();
      EXPECT_EQ(::lseek(file.Fd, 0, SEEK_CUR), offset) << "after " << bytes.size() << " bytes";
    }
    EXPECT_EQ(bytes, c.Content);
    EXPECT_EQ(reading.System.readStdinByte(), std::nullopt);
  }
}

TEST(ReadStdinByte, CarriageReturnOnAPipeReadsNoFurther) {
  OutputPipe pipe;
  ASSERT_EQ(::write(pipe.Ends[1], "a\r\nb", 4), 4);
  Reading reading(pipe.Ends[0]);
  EXPECT_EQ(reading.System.readStdinByte(), 'a');
  EXPECT_EQ(reading.System.readStdinByte(), '\r');
  char rest[4] = {};
  // The LF is still in the pipe. Looking for it after the CR could have meant waiting for a writer
  // with nothing more to send.
  ASSERT_EQ(::read(pipe.Ends[0], rest, sizeof rest), 2);
  EXPECT_EQ(std::string_view(rest, 2), "\nb");
}

TEST_F(StreamsFixture, RedirectedOutputWaitsUntilTheProgramWaitsOrEnds) {
  ::fcntl(Output.Ends[0], F_SETFL, O_NONBLOCK);
  System.writeStdout("*Break*");
  // A flush by the program does not push out redirected output; the wait below does.
  System.flushStdout();
  EXPECT_EQ(written(), "");
  System.writeOutBeforeWait();
  EXPECT_EQ(written(), "*Break*");
  System.writeStdout("\r\n");
  // A read of a file never waits: the output stays held.
  EXPECT_EQ(System.readStdinByte(), 'a');
  EXPECT_EQ(written(), "");
  System.giveBackStreams();
  EXPECT_EQ(written(), "\r\n");
}

// Standard input from a pipe: each read may wait for the writer.
TEST(PipeStreams, ReadsOneByteAtATimeAndWritesTheOutputBeforeEachRead) {
  OutputPipe input;
  OutputPipe output;
  ASSERT_EQ(::write(input.Ends[1], "xy", 2), 2);
  ::fcntl(output.Ends[0], F_SETFL, O_NONBLOCK);
  TerminalDisplay screen{-1, {80, 25}, {25, 80}, {}};
  PosixOperatingSystem system{StandardStreams{input.Ends[0], output.Ends[1], false, false}, screen,
                              nullptr};
  EXPECT_FALSE(system.stdinIsFile());
  system.writeStdout("? ");
  EXPECT_EQ(system.readStdinByte(), 'x');
  char got[8] = {};
  EXPECT_EQ(::read(output.Ends[0], got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "? ");
  char rest = 0;
  // Were 'y' already taken, this read would wait forever, as the writing end is still open.
  EXPECT_EQ(::read(input.Ends[0], &rest, 1), 1);
  EXPECT_EQ(rest, 'y');
}

TEST(BufferedOutputs, AFullBufferIsWrittenInOrder) {
  OutputPipe output;
  ::fcntl(output.Ends[0], F_SETFL, O_NONBLOCK);
  BufferedOutput held{output.Ends[1]};
  // Leaves room for one byte, so "bc" does not fit: the held bytes go out first and "bc" stays
  // whole in the buffer, not split after 'b'.
  const std::string first(BufferedOutput::Capacity - 1, 'a');
  held.append(first);
  held.append("bc");
  std::string got(BufferedOutput::Capacity + 8, '\0');
  const ssize_t length = ::read(output.Ends[0], got.data(), got.size());
  EXPECT_EQ(length, static_cast<ssize_t>(first.size()));
  held.emergencyWriteOut(std::chrono::milliseconds{100});
  // The second call must not write "bc" again; the read below finds 2 bytes, not 4.
  held.emergencyWriteOut(std::chrono::milliseconds{100});
  EXPECT_EQ(::read(output.Ends[0], got.data(), got.size()), 2);
  EXPECT_EQ(got.substr(0, 2), "bc");
  held.writeOut();
  // -1 and not 0, because the pipe is empty but its writing end is still open.
  EXPECT_EQ(::read(output.Ends[0], got.data(), got.size()), -1);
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
