#include "platform/window/window_bell.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "platform/pc/bell_tone.h"

namespace qv::platform::window {
namespace {

constexpr std::int16_t Amplitude = 6000;

// Runs `action` with standard error on /dev/null: the sound libraries
// under SDL print their complaints there when there is no sound device,
// and no sound is not an error here.
template <typename Action>
auto quietly(Action action) {
  const int saved = ::dup(2);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) ::dup2(null, 2);
  auto result = action();
  if (saved >= 0) {
    ::dup2(saved, 2);
    ::close(saved);
  }
  if (null >= 0) ::close(null);
  return result;
}

}  // namespace

WindowBell::~WindowBell() {
  close();
}

bool WindowBell::open() {
  if (Unavailable) return false;
  if (!AudioStarted) {
    AudioStarted = quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; });
    if (!AudioStarted) {
      Unavailable = true;
      return false;
    }
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  Device = quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); });
  if (Device == 0) {
    Unavailable = true;
    return false;
  }
  return true;
}

void WindowBell::ring() {
  const Clock::time_point now = Clock::now();
  if (!Gate.ring(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()))) {
    return;
  }
  // The device may still be open for the last tone's end.
  if (Device == 0 && !open()) return;
  const std::vector<std::int16_t> tone =
      pc::squareWave(44100, pc::BellFrequency, pc::BellLength, Amplitude);
  SDL_QueueAudio(Device, tone.data(), static_cast<Uint32>(tone.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(Device, 0);
  // The device's own buffer plays out after the queue empties.
  CloseAt = now + pc::BellLength + std::chrono::milliseconds(50);
}

std::optional<WindowBell::Clock::time_point> WindowBell::deadline() const {
  if (Device == 0) return std::nullopt;
  return CloseAt;
}

void WindowBell::service() {
  if (Device == 0) return;
  const Clock::time_point now = Clock::now();
  if (now < CloseAt) return;
  if (SDL_GetQueuedAudioSize(Device) > 0) {
    CloseAt = now + std::chrono::milliseconds(50);
    return;
  }
  SDL_CloseAudioDevice(Device);
  Device = 0;
}

void WindowBell::close() {
  if (Device != 0) SDL_CloseAudioDevice(Device);
  Device = 0;
}

}  // namespace qv::platform::window
