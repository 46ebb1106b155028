#include "platform/window/break_signal.h"

#include <cstdlib>

namespace qv::platform::window {
namespace {

sigset_t interruptSet() {
  sigset_t set;
  ::sigemptyset(&set);
  ::sigaddset(&set, SIGINT);
  return set;
}

// SIGINT before the console took it: the process ends by it, as it would
// have without the waiting thread.
[[noreturn]] void endAsInterrupted() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(SIGINT, &fallback, nullptr);
  const sigset_t interrupt = interruptSet();
  ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
  ::raise(SIGINT);
  std::_Exit(128 + SIGINT);  // not reached: SIGINT's default action ends the process
}

}  // namespace

BreakSignal::BreakSignal() {
  // A SIGINT that was ignored when the program started (a job started in
  // the background by a shell without job control) stays ignored.
  struct sigaction earlier {};
  if (::sigaction(SIGINT, nullptr, &earlier) != 0 || earlier.sa_handler == SIG_IGN) return;
  EventType = SDL_RegisterEvents(1);
  if (EventType == static_cast<Uint32>(-1)) return;
  // Blocked here, and so in every thread started from now on (SDL's, the
  // waiting one): only sigwait takes it.
  const sigset_t interrupt = interruptSet();
  if (::pthread_sigmask(SIG_BLOCK, &interrupt, &EarlierMask) != 0) return;
  if (::pthread_create(&Thread, nullptr, wait, this) != 0) {
    ::pthread_sigmask(SIG_SETMASK, &EarlierMask, nullptr);
    return;
  }
  Waiting = true;
}

BreakSignal::~BreakSignal() {
  stop();
}

void BreakSignal::take() {
  if (Waiting) {
    Taken.store(true);
    return;
  }
  ::signal(SIGINT, SIG_IGN);
}

bool BreakSignal::isInterrupt(const SDL_Event& event) const {
  return Waiting && event.type == EventType;
}

void BreakSignal::stop() {
  if (!Waiting) return;
  Waiting = false;
  Stopping.store(true);
  ::pthread_kill(Thread, SIGINT);
  ::pthread_join(Thread, nullptr);
  // Once the console has taken it, SIGINT ends nothing until the process
  // does, as where it is ignored instead: one that comes while the
  // program ends (a second Ctrl+C) is dropped, not its end by the signal.
  if (Taken.load()) ::signal(SIGINT, SIG_IGN);
  ::pthread_sigmask(SIG_SETMASK, &EarlierMask, nullptr);
}

void* BreakSignal::wait(void* self) {
  auto& signal = *static_cast<BreakSignal*>(self);
  const sigset_t interrupt = interruptSet();
  int got = 0;
  while (::sigwait(&interrupt, &got) == 0) {
    if (signal.Stopping.load()) break;
    if (!signal.Taken.load()) endAsInterrupted();
    SDL_Event event{};
    event.type = signal.EventType;
    // SDL wakes its waiting event loop for a pushed event. In a full queue
    // it is lost, as a key pressed then would be.
    SDL_PushEvent(&event);
  }
  return nullptr;
}

}  // namespace qv::platform::window
