// MS-DOS's services: the standard handles, the bell on the PC speaker, the
// break handling, the BIOS's clock for a pause and the end of the process.
#pragma once

#include <array>
#include <cstddef>

#include "platform/operating_system.h"

namespace qv::platform::dos {

class DosOperatingSystem final : public OperatingSystem {
 public:
  DosOperatingSystem();

  bool stdinIsConsole() const override { return InputIsConsole; }
  bool stdoutIsConsole() const override { return OutputIsConsole; }
  // One byte a call, nothing read ahead: what the program does not take
  // stays in the file for the next reader.
  std::optional<std::uint8_t> readStdinByte() override;
  void writeStdout(std::string_view bytes) override;
  void flushStdout() override;

  // The PC speaker, as the BIOS's beep sounds it (DOSBox's DOS, among
  // others, gives no sound for a BEL written to the console), without
  // waiting for it: a bell while one sounds is dropped.
  void bell() override;
  // Takes over INT 23h and INT 1Bh and switches break checking off, until
  // the end of the process.
  void ignoreBreakSignal() override;
  // Counts the BIOS's timer ticks, giving the time slice away meanwhile.
  void pause(std::chrono::milliseconds length) override;
  [[noreturn]] void endProcess(int status) override;

 private:
  bool InputIsConsole = true;
  bool OutputIsConsole = true;
  std::array<char, 512> Pending{};
  std::size_t PendingCount = 0;
};

}  // namespace qv::platform::dos
