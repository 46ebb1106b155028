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
  // A 24-bit fraction times 10 needs up to 28 bits: a single would round
  // it (up to the next whole number for two states), a double holds it
  // exactly.
  return static_cast<float>(std::floor(static_cast<double>(next()) * 10.0));
}

}  // namespace qv
