// The double nearest to a decimal number: the one hard step of reading a
// number entry. Pure: no state, no library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace qv {

// The exact way of nearestDouble, for any digits and power (nearest_double.cpp).
double nearestDoubleExactly(std::uint64_t digits, std::int64_t power);

// The double nearest to `digits` x 10^`power` (digits from 1 to
// 10^19 - 1, power any), ties to the one with the even last bit, with
// denormals below 2^-1022 and 0 below half the smallest of them; infinity
// from 2^1024 - 2^970 up, halfway between the largest double and 2^1024,
// from where the value rounds to it.
//
// The quick way, here where the caller can have it inline: when the digits
// and the power of ten are both exact doubles, one multiplication or
// division, which the machine rounds correctly, gives the nearest double.
// It follows the floating-point rounding mode, which must be
// round-to-nearest (the default).
inline double nearestDouble(std::uint64_t digits, std::int64_t power) {
  static constexpr std::array<double, 23> ExactPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (digits > (std::uint64_t{1} << 53) || power < -22 || power > 22) {
    return nearestDoubleExactly(digits, power);
  }
  const auto exact = static_cast<double>(digits);
  const double scale = ExactPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
  return power < 0 ? exact / scale : exact * scale;
}

}  // namespace qv
