// The bell's sound: a square wave like the PC speaker's.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace qv::platform::pc {

inline constexpr int BellFrequency = 800;  // Hz
inline constexpr std::chrono::milliseconds BellLength{200};

// Signed 16-bit mono samples at `sampleRate`: `length` of a square wave
// of `frequency`, every half period a whole number of samples or as near
// as the rate allows, between +amplitude and -amplitude.
std::vector<std::int16_t> squareWave(int sampleRate, int frequency,
                                     std::chrono::milliseconds length, std::int16_t amplitude);

}  // namespace qv::platform::pc
