#include "game/random_source.h"

#include <cmath>

namespace qv {

float RandomSource::next() {
  // The product needs 48 bits; only the low 24 are kept.
  const std::uint64_t product = std::uint64_t{State} * Multiplier + Increment;
  State = static_cast<std::uint32_t>(product % Modulus);
  // Exact: the state has at most 24 significant bits.
  return static_cast<float>(State) / static_cast<float>(Modulus);
}

float RandomSource::drawDigit() {
  // A 24-bit fraction times 10 is exact in single precision.
  return std::floor(next() * 10.0F);
}

}  // namespace qv
