#include "game/random_source.h"

namespace qv {

float RandomSource::next() {
  // The product needs 48 bits; only the low 24 are kept.
  const std::uint64_t product = std::uint64_t{State} * Multiplier + Increment;
  State = static_cast<std::uint32_t>(product % Modulus);
  // Exact: the state has at most 24 significant bits.
  return static_cast<float>(State) / static_cast<float>(Modulus);
}

float RandomSource::drawDigit() {
  // The whole part of State / 2^24 x 10, in whole numbers: the product needs
  // up to 28 bits, which a single would round (up to the next whole number
  // for two states).
  next();
  return static_cast<float>((State * 10) >> 24);
}

}  // namespace qv
