// The operating system's services on POSIX: standard input and output,
// the bell, SIGINT, the end of the process.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/operating_system.h"
#include "platform/pc/bell_gate.h"
#include "platform/posix/buffered_output.h"
#include "platform/posix/standard_input.h"
#include "platform/posix/terminal_display.h"

namespace qv::platform::posix {

struct StandardStreams {
  int Input = 0;
  int Output = 1;
  bool InputIsTerminal = false;
  bool OutputIsTerminal = false;
  // The terminal puts a carriage return before each line feed (OPOST and
  // ONLCR, which raw mode keeps).
  bool OutputAddsCarriageReturns = false;
};

// Standard output that is not the terminal is held in a buffer: written
// when it fills, before every wait for input (writeOutBeforeWait(), and
// before a read of standard input that may wait) and at every end
// (giveBackStreams(), or the emergency path of a fatal signal). Output to
// the terminal is written at each flush.
class PosixOperatingSystem final : public OperatingSystem {
 public:
  // `giveBack`: gives the terminal back before the process ends.
  PosixOperatingSystem(StandardStreams streams, TerminalDisplay& display,
                       std::function<void()> giveBack);
  ~PosixOperatingSystem() override;
  PosixOperatingSystem(const PosixOperatingSystem&) = delete;
  PosixOperatingSystem& operator=(const PosixOperatingSystem&) = delete;

  bool stdinIsConsole() const override { return Streams.InputIsTerminal; }
  bool stdoutIsConsole() const override { return Streams.OutputIsTerminal; }
  // A regular file is read in blocks (see StandardInput); a carriage
  // return there takes the line feed right after it at once, so that a
  // reader after the program starts on the next line; that line feed is
  // still the next byte returned. A pipe or a terminal is never read ahead.
  // SIGINT is the break key: byte 3 (at an entry the break, at the opening
  // pause the key that ends it), even while a read waits.
  std::optional<std::uint8_t> readStdinByte() override {
    // A byte of the block read from a regular file, when no SIGINT came.
    if (Input.holdsAByte() && !Interrupted.load(std::memory_order_relaxed)) {
      return Input.readByte();
    }
    return readStdinSlowly();
  }
  // A redirected output whose reader has gone away ends the program (see
  // endForGoneReader), as a write to it would end a Unix program.
  void writeStdout(std::string_view bytes) override {
    if (Streams.OutputAddsCarriageReturns && bytes.find("\r\n") != std::string_view::npos) {
      return writeLineEndsOnce(bytes);
    }
    Output.append(bytes);
    if (Output.readerGone()) endForGoneReader();
  }
  void flushStdout() override;

  // A BEL for each tone that the bell's rule sounds, out with the next
  // flush; the bells merged into it send nothing (a long line from a pipe,
  // whose dropped characters ring at once, sends one).
  void bell() override;
  void ignoreBreakSignal() override;
  void pause(std::chrono::milliseconds length) override;
  [[noreturn]] void endProcess(int status) override;

  // Whether standard input is a regular file.
  bool stdinIsFile() const { return Input.regularFile(); }

  // Writes the held output: the program is about to wait for input.
  void writeOutBeforeWait() {
    if (Output.holding()) Output.writeOut();
    if (Output.readerGone()) endForGoneReader();
  }
  // Writes the held output and leaves the unread input for the next reader.
  void giveBackStreams();

 private:
  // Nobody can read the output any more: the terminal and the unread input
  // are given back, and the process ends as SIGPIPE's default action ends
  // it (or with status 1 where SIGPIPE was ignored when it started).
  [[noreturn]] void endForGoneReader();
  std::optional<std::uint8_t> readStdinSlowly();
  static constexpr std::uint8_t BreakByte = 3;
  // On a terminal that adds the carriage return itself (a dumb terminal,
  // to which the dialogue goes as a stream), each CR LF as its LF alone:
  // every line end reaches the screen once.
  void writeLineEndsOnce(std::string_view bytes);

  StandardStreams Streams;
  TerminalDisplay& Display;
  std::function<void()> GiveBack;
  const std::atomic<bool>& Interrupted;  // set by SIGINT's handler
  StandardInput Input;
  BufferedOutput Output;
  pc::BellGate Bells;
};

}  // namespace qv::platform::posix
