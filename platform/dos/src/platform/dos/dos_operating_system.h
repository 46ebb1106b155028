// MS-DOS's services: the standard handles, the bell on the PC speaker, the
// break handling, the BIOS's clock for a pause and the end of the process.
#pragma once

#include <array>
#include <cstddef>

#include "platform/operating_system.h"
#include "platform/pc/bell_gate.h"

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
  // waiting for it: a tone for each that the bell's rule sounds, timed by
  // the BIOS's clock. The tone ends on the fourth tick after it starts,
  // the tick from which the rule lets the next one sound.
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
  pc::BellGate Bells;
};

}  // namespace qv::platform::dos
