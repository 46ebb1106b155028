#include "platform/window/window_operating_system.h"

#include <csignal>
#include <cstdlib>
#include <utility>

namespace qv::platform::window {

WindowOperatingSystem::WindowOperatingSystem(WindowEvents& keys, WindowBell& bell,
                                             std::function<void(int)> end)
    : Keys(keys), Bell(bell), End(std::move(end)) {}

void WindowOperatingSystem::ignoreBreakSignal() {
  // Started from a terminal, the terminal's Ctrl+C must not end the game:
  // in the window, Ctrl+C is a key.
  std::signal(SIGINT, SIG_IGN);
}

void WindowOperatingSystem::pause(std::chrono::milliseconds length) {
  Keys.waitUntil(std::chrono::steady_clock::now() + length);
}

void WindowOperatingSystem::endProcess(int status) {
  End(status);
  std::exit(status);  // End does not return; this tells the compiler so
}

}  // namespace qv::platform::window
