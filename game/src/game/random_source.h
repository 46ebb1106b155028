// The game's pseudo-random generator: a 24-bit linear congruential
// generator that starts from the same state at every program start and is
// never reseeded, so every run meets the same sequence of secrets.
#pragma once

#include <cstdint>

namespace qv {

class RandomSource {
 public:
  static constexpr std::uint32_t StartState = 327680;    // 0x050000
  static constexpr std::uint32_t Multiplier = 16598013;  // 0xFD43FD
  static constexpr std::uint32_t Increment = 12820163;   // 0xC39EC3
  static constexpr std::uint32_t Modulus = 1U << 24;

  // A generator at the start state.
  RandomSource() = default;
  // A generator that stands at `state` (taken modulo 2^24).
  explicit RandomSource(std::uint32_t state) : State(state % Modulus) {}

  // Advances the state; returns the new state / 2^24, in [0, 1).
  float next();
  // A whole number 0..9: the whole part of next() * 10.
  float drawDigit();

  std::uint32_t state() const { return State; }

 private:
  std::uint32_t State = StartState;
};

}  // namespace qv
