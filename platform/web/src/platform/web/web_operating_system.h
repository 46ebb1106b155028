// The operating system's services on the page. Standard input and output
// are the console (the page's keyboard and canvas); there is no break
// signal to ignore and no process but the page's running call.
#pragma once

#include "platform/operating_system.h"
#include "platform/pc/bell_gate.h"

namespace qv::platform::web {

class WebOperatingSystem final : public OperatingSystem {
 public:
  bool stdinIsConsole() const override { return true; }
  bool stdoutIsConsole() const override { return true; }
  // Never asked: standard input is the console.
  std::optional<std::uint8_t> readStdinByte() override { return std::nullopt; }
  // Never asked: standard output is the console.
  void writeStdout(std::string_view) override {}
  void flushStdout() override {}

  // The page plays a tone for each that the bell's rule sounds, on the
  // page's monotonic clock (the C library's, from performance.now()).
  void bell() override;
  void ignoreBreakSignal() override {}
  // Yields to the page for the whole pause.
  void pause(std::chrono::milliseconds length) override;
  // The page keeps its last screen; the call stops here for good.
  [[noreturn]] void endProcess(int status) override;

 private:
  pc::BellGate Bells;
};

}  // namespace qv::platform::web
