// The operating system's services in the window program. Its console is
// always the window: standard input is never read and standard output
// never written (from a desktop menu they are /dev/null); the bell is a
// tone; the break signal (SIGINT) is the break key once the console takes
// it.
#pragma once

#include <functional>

#include "platform/operating_system.h"
#include "platform/window/break_signal.h"
#include "platform/window/window_bell.h"
#include "platform/window/window_event_loop.h"

namespace qv::platform::window {

class WindowOperatingSystem final : public OperatingSystem {
 public:
  // `end`: gives back what the platform holds and ends the process.
  WindowOperatingSystem(WindowEventLoop& events, WindowBell& bell, BreakSignal& interrupts,
                        std::function<void(int)> end);

  bool stdinIsConsole() const override { return true; }
  bool stdoutIsConsole() const override { return true; }
  std::optional<std::uint8_t> readStdinByte() override { return std::nullopt; }
  // Never reached with the console on the window; nothing goes to the
  // standard output stream of a window program.
  void writeStdout(std::string_view) override {}
  void flushStdout() override {}

  void bell() override { Bell.ring(); }
  // SIGINT becomes the break key, whoever sends it: the terminal that
  // started the program (its Ctrl+C), or kill -INT.
  void ignoreBreakSignal() override;
  // Keeps the window alive while it pauses.
  void pause(std::chrono::milliseconds length) override;
  // Closes the window and the audio, then ends the process.
  [[noreturn]] void endProcess(int status) override;

 private:
  WindowEventLoop& Events;
  WindowBell& Bell;
  BreakSignal& Interrupts;
  std::function<void(int)> End;
};

}  // namespace qv::platform::window
