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
  std::optional<std::uint8_t> readStdinByte() override;
  void writeStdout(std::string_view bytes) override { Pending += bytes; }
  void flushStdout() override;

  void bell() override { Display.bell(); }
  void ignoreBreakSignal() override;
  void pause(std::chrono::milliseconds length) override;
  [[noreturn]] void endProcess(int status) override;

 private:
  StandardStreams Streams;
  TerminalDisplay& Display;
  std::function<void()> GiveBack;
  std::string Pending;
};

}  // namespace qv::platform::posix
