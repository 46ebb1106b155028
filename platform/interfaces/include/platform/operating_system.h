// The operating system's services that the console needs.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::platform {

class OperatingSystem {
 public:
  virtual ~OperatingSystem() = default;

  // Whether standard input and standard output are the console (the
  // terminal), noted once at start.
  virtual bool stdinIsConsole() const = 0;
  virtual bool stdoutIsConsole() const = 0;

  // One byte of standard input; nothing at the end of the input. What the
  // program did not take stays for the next reader: a platform that reads
  // ahead gives it back before the process ends.
  virtual std::optional<std::uint8_t> readStdinByte() = 0;
  // Queues bytes for standard output; a failed write is ignored.
  virtual void writeStdout(std::string_view bytes) = 0;
  // Hands what writeStdout queued on; the console calls it at the end of
  // each operation. A platform may hold the bytes of a redirected output
  // until the program waits for input or ends, never reordering them.
  virtual void flushStdout() = 0;

  virtual void bell() = 0;
  // Makes the break signal do nothing for the rest of the run.
  virtual void ignoreBreakSignal() = 0;
  // A pause that costs no CPU.
  virtual void pause(std::chrono::milliseconds length) = 0;

  // Gives back everything the platform took over (the terminal's modes,
  // the cursor, a window) and ends the process with `status`. Every end of
  // the program comes through here; nothing unwinds.
  [[noreturn]] virtual void endProcess(int status) = 0;
};

}  // namespace qv::platform
