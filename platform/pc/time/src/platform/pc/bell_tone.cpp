#include "platform/pc/bell_tone.h"

#include <cstddef>

namespace qv::platform::pc {

std::vector<std::int16_t> squareWave(int sampleRate, int frequency,
                                     std::chrono::milliseconds length, std::int16_t amplitude) {
  const auto count =
      static_cast<std::size_t>(static_cast<long long>(sampleRate) * length.count() / 1000);
  std::vector<std::int16_t> samples(count);
  const auto low = static_cast<std::int16_t>(-amplitude);
  for (std::size_t i = 0; i < count; ++i) {
    // Which half period sample i falls in, in whole numbers: i * 2f / rate.
    const auto half = static_cast<long long>(i) * 2 * frequency / sampleRate;
    samples[i] = half % 2 == 0 ? amplitude : low;
  }
  return samples;
}

}  // namespace qv::platform::pc
