// The operating system's services on POSIX: standard input and output,
// the terminal's modes as break checking, the bell, SIGINT, job control.
#pragma once

#include <functional>
#include <string>

#include "platform/operating_system.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_modes.h"

namespace qv::platform::posix {

struct StandardStreams {
  int Input = 0;
  int Output = 1;
  bool InputIsTerminal = false;
  bool OutputIsTerminal = false;
};

class PosixOperatingSystem final : public OperatingSystem {
 public:
  // `suspend`: stops the process with the terminal given back and takes it
  // over again when resumed.
  PosixOperatingSystem(StandardStreams streams, TerminalModes& modes, TerminalDisplay& display,
                       std::function<void()> suspend);

  bool stdinIsConsole() const override { return Streams.InputIsTerminal; }
  bool stdoutIsConsole() const override { return Streams.OutputIsTerminal; }
  // On a regular file, a carriage return takes the line feed right after
  // it at once, so that a reader after the program starts on the next
  // line; that line feed is still the next byte returned. A pipe or a
  // terminal is never read ahead.
  std::optional<std::uint8_t> readStdinByte() override;
  void writeStdout(std::string_view bytes) override { Pending += bytes; }
  void flushStdout() override;

  void bell() override { Screen.bell(); }
  void ignoreBreakSignal() override;
  void takeOverBreakChecking() override { Modes.takeOver(); }
  void restoreBreakChecking() override { Modes.giveBack(); }
  void suspend() override;
  void pause(std::chrono::milliseconds length) override;

 private:
  StandardStreams Streams;
  bool InputIsRegularFile = false;
  bool LineFeedTaken = false;
  TerminalModes& Modes;
  TerminalDisplay& Screen;
  std::function<void()> Suspend;
  std::string Pending;
};

}  // namespace qv::platform::posix
