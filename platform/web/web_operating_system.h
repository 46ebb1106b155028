// The operating system's services on the page. Standard input and output
// are the console (the page's keyboard and canvas); there is no break
// signal to ignore and no process but the page's running call.
#pragma once

#include "platform/operating_system.h"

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

  void bell() override;
  void ignoreBreakSignal() override {}
  // Yields to the page for the whole pause.
  void pause(std::chrono::milliseconds length) override;
  // The page keeps its last screen; the call stops here for good.
  [[noreturn]] void endProcess(int status) override;
};

}  // namespace qv::platform::web
