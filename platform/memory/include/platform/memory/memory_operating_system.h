// An in-memory operating system: scripted standard input, captured
// standard output, a record of the console's requests, and the process
// that a test runs the console in.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/memory/memory_process.h"
#include "platform/operating_system.h"

namespace qv::platform {

class MemoryOperatingSystem final : public OperatingSystem {
 public:
  MemoryOperatingSystem(bool stdinIsConsole = true, bool stdoutIsConsole = true)
      : StdinConsole(stdinIsConsole), StdoutConsole(stdoutIsConsole) {}

  bool stdinIsConsole() const override { return StdinConsole; }
  bool stdoutIsConsole() const override { return StdoutConsole; }
  std::optional<std::uint8_t> readStdinByte() override;
  void writeStdout(std::string_view bytes) override { Pending += bytes; }
  void flushStdout() override;
  void bell() override { ++Bells; }
  void ignoreBreakSignal() override { BreakSignalIgnored = true; }
  void pause(std::chrono::milliseconds length) override { Paused += length; }
  // Flushes standard output and ends the run of Process: the test that
  // started it gets the status back.
  [[noreturn]] void endProcess(int status) override;

  MemoryProcess Process;

  // The script of standard input.
  std::string Stdin;
  std::size_t StdinRead = 0;
  // What reached standard output, and what waits for the next flush.
  std::string Stdout;
  std::string Pending;

  int Bells = 0;
  bool BreakSignalIgnored = false;
  std::chrono::milliseconds Paused{0};

 private:
  bool StdinConsole;
  bool StdoutConsole;
};

}  // namespace qv::platform
