// The operating system's services on POSIX: standard input and output,
// the bell, SIGINT, the end of the process.
#pragma once

#include <functional>
#include <string>

#include "platform/operating_system.h"
#include "platform/posix/terminal_display.h"

namespace qv::platform::posix {

struct StandardStreams {
  int Input = 0;
  int Output = 1;
  bool InputIsTerminal = false;
  bool OutputIsTerminal = false;
};

class PosixOperatingSystem final : public OperatingSystem {
 public:
  // `giveBack`: gives the terminal back before the process ends.
  PosixOperatingSystem(StandardStreams streams, TerminalDisplay& display,
                       std::function<void()> giveBack);

  bool stdinIsConsole() const override { return Streams.InputIsTerminal; }
  bool stdoutIsConsole() const override { return Streams.OutputIsTerminal; }
  // On a regular file, a carriage return takes the line feed right after
  // it at once, so that a reader after the program starts on the next
  // line; that line feed is still the next byte returned. A pipe or a
  // terminal is never read ahead.
  std::optional<std::uint8_t> readStdinByte() override;
  void writeStdout(std::string_view bytes) override { Pending += bytes; }
  void flushStdout() override;

  void bell() override { Display.bell(); }
  void ignoreBreakSignal() override;
  void pause(std::chrono::milliseconds length) override;
  [[noreturn]] void endProcess(int status) override;

 private:
  StandardStreams Streams;
  bool InputIsRegularFile = false;
  bool LineFeedTaken = false;
  TerminalDisplay& Display;
  std::function<void()> GiveBack;
  std::string Pending;
};

}  // namespace qv::platform::posix
