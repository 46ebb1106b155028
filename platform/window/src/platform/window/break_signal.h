// SIGINT in the window program: Ctrl+C in the terminal that started it, or
// kill -INT. Once the console takes it, it is the break key, as Ctrl+C in
// the window is. The window waits in SDL's event loop, which a signal
// handler cannot wake safely, so SIGINT is blocked in every thread and
// taken by a thread of its own (sigwait), which pushes an SDL event that
// ends the wait: no polling. Until the console takes it, SIGINT ends the
// process as it would without this; one that was ignored when the program
// started stays ignored.
//
//   BreakSignal interrupts;  // before SDL starts a thread of its own
//   ...
//   interrupts.take();
//   if (interrupts.isInterrupt(event)) queue.push_back(keys::CtrlC);
#pragma once

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>

namespace qv::platform::window {

class BreakSignal {
 public:
  BreakSignal();
  ~BreakSignal();
  BreakSignal(const BreakSignal&) = delete;
  BreakSignal& operator=(const BreakSignal&) = delete;

  // From now on each SIGINT is an event that isInterrupt() names, instead
  // of the process's end. Where no thread could wait for it, SIGINT is
  // ignored: Ctrl+C in the window is still the break key.
  void take();
  bool isInterrupt(const SDL_Event& event) const;
  // Ends the waiting thread; SIGINT is then as it was before, or ignored
  // once taken (the program is ending). Before SDL stops, to which the
  // thread pushes its events. Safe to call twice.
  void stop();

 private:
  static void* wait(void* self);

  pthread_t Thread{};
  sigset_t EarlierMask{};
  Uint32 EventType = 0;
  bool Waiting = false;
  std::atomic<bool> Taken{false};
  std::atomic<bool> Stopping{false};
};

}  // namespace qv::platform::window
