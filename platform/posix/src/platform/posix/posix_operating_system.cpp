/*
 * Joins the standard streams, the bell and SIGINT into the program's operating system services. A
 * slow read looks for a pending interrupt, then writes out held output before it may wait. Both
 * ways of ending the process here give back the unread input before calling GiveBack, but only the
 * normal end writes the held output first.
 */
#include "platform/posix/posix_operating_system.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/monotonic_clock.h"
#include "platform/posix/signal_state.h"

namespace qv::platform::posix {
// Publishes the addresses of Output and Input, so this object must stay in place until the
// destructor withdraws them. The callback handed to Input turns false once the interrupt flag is
// set.
PosixOperatingSystem::PosixOperatingSystem(StandardStreams streams, TerminalDisplay& display,
                                           std::function<void()> giveBack)
    : Streams(streams),
      Display(display),
      GiveBack(std::move(giveBack)),
      Interrupted(signals::interruptFlag()),
      Input(streams.Input,
            [] { return !signals::interruptFlag().load(std::memory_order_relaxed); }),
      Output(streams.Output) {
  signals::publishStreams(&Output, &Input);
}

// The body runs before the members are destroyed, so the published pointers are withdrawn while
// they still point to live objects.
PosixOperatingSystem::~PosixOperatingSystem() {
  signals::publishStreams(nullptr, nullptr);
}

void PosixOperatingSystem::bell() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      MonotonicClock::now().time_since_epoch());
  if (Bells.ring(now)) Display.bell();
}

std::optional<std::uint8_t> PosixOperatingSystem::readStdinSlowly() {
  if (signals::takeInterrupt()) return BreakByte;
  if (Input.mayWait()) writeOutBeforeWait();
  const std::optional<std::uint8_t> byte = Input.readByte();
  // Without a byte, the wait may have been cut short by SIGINT, so the flag is checked again. If a
  // byte did arrive, it is returned and the interrupt stays pending for the next call.
  if (!byte && signals::takeInterrupt()) return BreakByte;
  return byte;
}

void PosixOperatingSystem::flushStdout() {
  // On the terminal the output shows when each operation ends; elsewhere it
  // waits in the buffer (see the class).
  if (Streams.OutputIsTerminal) Output.writeOut();
  if (Output.readerGone()) endForGoneReader();
}

void PosixOperatingSystem::writeLineEndsOnce(std::string_view bytes) {
  for (std::size_t end = bytes.find("\r\n"); end != std::string_view::npos;
       end = bytes.find("\r\n")) {
    Output.append(bytes.substr(0, end));
    // Drops the text and the CR but keeps the LF: "a\r\nb" appends "a", then "\nb".
    bytes.remove_prefix(end + 1);
  }
  Output.append(bytes);
  if (Output.readerGone()) endForGoneReader();
}

void PosixOperatingSystem::endForGoneReader() {
  Input.giveBack();
  if (GiveBack) GiveBack();
  signals::endByBrokenPipe();
}

void PosixOperatingSystem::giveBackStreams() {
  Output.writeOut();
  Input.giveBack();
}

void PosixOperatingSystem::ignoreBreakSignal() {
  // SIGINT becomes the break key; without the platform's signal handling
  // (a test's), it is ignored.
  if (signals::takeInterrupts()) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, nullptr);
}

void PosixOperatingSystem::endProcess(int status) {
  giveBackStreams();
  if (GiveBack) GiveBack();
  // std::exit does not destroy the caller's local objects, so everything is given back before it.
  std::exit(status);
}

void PosixOperatingSystem::pause(std::chrono::milliseconds length) {
  timespec until{};
  ::clock_gettime(CLOCK_MONOTONIC, &until);
  const auto count = length.count();
  until.tv_sec += static_cast<time_t>(count / 1000);
  until.tv_nsec += static_cast<long>(count % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  // The absolute end time lets an interrupted sleep resume without growing longer. clock_nanosleep
  // returns the error number itself and does not set errno.
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace qv::platform::posix
