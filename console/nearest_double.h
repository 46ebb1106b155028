// The double nearest to a decimal number: the one hard step of reading a
// number entry. Pure: no state, no library, no floating-point mode.
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

// The double nearest to `digits` x 10^`power` (digits from 1 to
// 10^19 - 1, power any), ties to the one with the even last bit, with
// denormals below 2^-1022 and 0 below half the smallest of them. None when
// the value lies at or above 2^1024 - 2^970, halfway between the largest
// double and 2^1024, from where it would round to infinity.
std::optional<double> nearestDouble(std::uint64_t digits, std::int64_t power);

}  // namespace qv
