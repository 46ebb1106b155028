// The bell: a short square-wave tone through the audio device, which is
// opened for the tone and closed once it has played (an open device keeps
// the desktop's sound server busy). Without an audio device, silence.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "platform/pc/bell_gate.h"

namespace qv::platform::window {

class WindowBell {
 public:
  using Clock = std::chrono::steady_clock;

  WindowBell() = default;
  ~WindowBell();
  WindowBell(const WindowBell&) = delete;
  WindowBell& operator=(const WindowBell&) = delete;

  // Plays the tone when the bell's rule (pc::BellGate) sounds one, after
  // what the device still has queued; a bell merged into the tone that
  // sounds plays nothing.
  void ring();
  // Closes the device once its tone has played; call when the deadline
  // comes.
  void service();
  // When service() has work: a little after the tone's end.
  std::optional<Clock::time_point> deadline() const;
  void close();

 private:
  bool open();

  // Audio was tried and is not there: stay silent without asking again.
  bool Unavailable = false;
  bool AudioStarted = false;
  SDL_AudioDeviceID Device = 0;
  Clock::time_point CloseAt;
  pc::BellGate Gate;
};

}  // namespace qv::platform::window
