// The operating system's services on POSIX: standard input and output,
// the terminal's modes as break checking, the bell, SIGINT, job control.
#pragma once

#include <functional>

#include "platform/operating_system.h"
#include "platform/posix/buffered_output.h"
#include "platform/posix/standard_input.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_modes.h"

namespace qv::platform::posix {

struct StandardStreams {
  int Input = 0;
  int Output = 1;
  bool InputIsTerminal = false;
  bool OutputIsTerminal = false;
};

// Standard output that is not the terminal is held in a buffer: written
// when it fills, before every wait for input (writeOutBeforeWait(), and
// before a read of standard input that may wait) and at the end
// (giveBackStreams(), or the emergency path of a fatal signal). Output to
// the terminal is written at each flush.
class PosixOperatingSystem final : public OperatingSystem {
 public:
  // `suspend`: stops the process with the terminal given back and takes it
  // over again when resumed.
  PosixOperatingSystem(StandardStreams streams, TerminalModes& modes, TerminalDisplay& display,
                       std::function<void()> suspend);
  ~PosixOperatingSystem() override;
  PosixOperatingSystem(const PosixOperatingSystem&) = delete;
  PosixOperatingSystem& operator=(const PosixOperatingSystem&) = delete;

  bool stdinIsConsole() const override { return Streams.InputIsTerminal; }
  bool stdoutIsConsole() const override { return Streams.OutputIsTerminal; }
  std::optional<std::uint8_t> readStdinByte() override {
    if (Input.mayWait()) writeOutBeforeWait();
    return Input.readByte();
  }
  void writeStdout(std::string_view bytes) override { Output.append(bytes); }
  void flushStdout() override;

  void bell() override { Screen.bell(); }
  void ignoreBreakSignal() override;
  void takeOverBreakChecking() override { Modes.takeOver(); }
  void restoreBreakChecking() override { Modes.giveBack(); }
  void suspend() override;
  void pause(std::chrono::milliseconds length) override;

  // Whether standard input is a regular file.
  bool stdinIsFile() const { return Input.regularFile(); }
  // The next byte of standard input if it is already read: never waits.
  std::optional<std::uint8_t> bufferedStdinByte() { return Input.bufferedByte(); }

  // Writes the held output: the program is about to wait for input.
  void writeOutBeforeWait() {
    if (Output.holding()) Output.writeOut();
  }
  // Writes the held output and leaves the unread input for the next reader.
  void giveBackStreams();

 private:
  StandardStreams Streams;
  TerminalModes& Modes;
  TerminalDisplay& Screen;
  std::function<void()> Suspend;
  StandardInput Input;
  BufferedOutput Output;
};

}  // namespace qv::platform::posix
