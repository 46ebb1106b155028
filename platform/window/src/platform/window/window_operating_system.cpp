/*
 * Carries out operating system services through the window's parts: a pause runs the event loop,
 * and ending the process goes through the handler given at construction.
 */
#include "platform/window/window_operating_system.h"

#include <cstdlib>
#include <utility>

namespace qv::platform::window {

WindowOperatingSystem::WindowOperatingSystem(WindowEventLoop& events, WindowBell& bell,
                                             BreakSignal& interrupts, std::function<void(int)> end)
    : Events(events), Bell(bell), Interrupts(interrupts), End(std::move(end)) {}

void WindowOperatingSystem::ignoreBreakSignal() {
  Interrupts.take();
}

void WindowOperatingSystem::pause(std::chrono::milliseconds length) {
  // A length of zero or less returns at once, without handling events.
  Events.waitUntil(std::chrono::steady_clock::now() + length);
}

void WindowOperatingSystem::endProcess(int status) {
  End(status);
  std::exit(status);  // End does not return; this tells the compiler so
}

}  // namespace qv::platform::window
