#include "platform/dos/dos_operating_system.h"

#include <chrono>
#include <cstdint>
#include <ratio>

#include "platform/dos/dos_keyboard.h"
#include "platform/dos/machine_state.h"
#include "platform/dos/pc_services.h"
#include "platform/pc/bell_tone.h"

namespace qv::platform::dos {
namespace {

// DOS's IOCTL "get device information": bit 7, a character device; bit 0
// the console's input, bit 1 its output.
bool isConsoleDevice(std::uint32_t handle, std::uint32_t consoleBit) {
  const Registers info = dos({.Ax = 0x4400, .Bx = handle});
  return !info.Carry && (info.Dx & 0x80) != 0 && (info.Dx & consoleBit) != 0;
}

// The BIOS's clock: 1573040 ticks a day (about 18.2 a second), back to 0
// at midnight.
constexpr std::uint32_t TicksPerDay = 0x1800B0;
std::uint32_t ticks() {
  return peekDoubleWord(bios_data::Segment, bios_data::TimerTicks);
}

// The BIOS clock's tick: the timer's 65536 periods of 1/1193182 s, about
// 54.925 ms.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<65536, 1193182>>;

// The whole ticks that `length` takes at the least (std::chrono::ceil
// would do the same with a division more).
std::uint32_t tickCount(std::chrono::milliseconds length) {
  constexpr std::int64_t Num = Ticks::period::num * 1000;
  constexpr std::int64_t Den = Ticks::period::den;
  return static_cast<std::uint32_t>((length.count() * Den + Num - 1) / Num);
}

// Waits at least `length`, in whole ticks.
void waitTicks(std::chrono::milliseconds length) {
  const std::uint32_t count = tickCount(length);
  const std::uint32_t start = ticks();
  for (;;) {
    const std::uint32_t now = ticks();
    const std::uint32_t passed = now >= start ? now - start : now + TicksPerDay - start;
    if (passed >= count) return;
    releaseTimeSlice();
  }
}

}  // namespace

DosOperatingSystem::DosOperatingSystem()
    : InputIsConsole(isConsoleDevice(0, 0x01)), OutputIsConsole(isConsoleDevice(1, 0x02)) {}

std::optional<std::uint8_t> DosOperatingSystem::readStdinByte() {
  std::uint8_t byte = 0;
  const Registers read = dos({.Ax = 0x3F00, .Bx = 0, .Cx = 1, .Dx = offsetOf(&byte)});
  if (read.Carry || (read.Ax & 0xFFFF) == 0) return std::nullopt;
  return byte;
}

void DosOperatingSystem::writeStdout(std::string_view bytes) {
  for (const char byte : bytes) {
    if (PendingCount == Pending.size()) flushStdout();
    Pending[PendingCount++] = byte;
  }
}

void DosOperatingSystem::flushStdout() {
  if (PendingCount == 0) return;
  // A failed or short write to a redirected output (a full disk) is
  // ignored, as printing never fails for the game.
  dos({.Ax = 0x4000,
       .Bx = 1,
       .Cx = static_cast<std::uint32_t>(PendingCount),
       .Dx = offsetOf(Pending.data())});
  PendingCount = 0;
}

void DosOperatingSystem::bell() {
  // The BIOS's clock in milliseconds.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Ticks{ticks()});
  if (!Bells.ring(now)) return;
  startTone(static_cast<std::uint16_t>(1193182 / pc::BellFrequency),
            static_cast<std::uint16_t>(tickCount(pc::BellLength)));
}

void DosOperatingSystem::ignoreBreakSignal() {
  takeOverBreak();
}

void DosOperatingSystem::pause(std::chrono::milliseconds length) {
  waitTicks(length);
}

void DosOperatingSystem::endProcess(int status) {
  flushStdout();
  exitProcess(static_cast<std::uint8_t>(status));
}

}  // namespace qv::platform::dos
