// The double nearest to a decimal number, the exact way (the quick one is
// in the header). In whole numbers, the value is
//   digits x 5^power x 2^power                       for power >= 0,
//   digits x 2^s / 5^-power  x  2^(power - s)        for power < 0,
// where the first factor is a whole number, or a quotient of 54 or 55 bits
// (long division) with a sticky bit for its remainder. Those bits, rounded
// to 53 (fewer for a denormal) to nearest with ties to even, and the power
// of two make the double's bits.

#include "console/nearest_double.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "console/big_unsigned.h"

namespace qv {
namespace {

// Decimal exponents of the leading digit that decide the outcome alone:
// from 10^309 up every value is past the largest double (about 1.8 x
// 10^308), and below 10^-324 every value is under half the smallest
// denormal (2^-1075, about 2.5 x 10^-324), so it reads as 0.
constexpr std::int64_t OverflowLead = 309;
constexpr std::int64_t ZeroLead = -325;

// Within those, with at most 19 digits, the power lies from -342 to 308.
// The largest whole numbers of the exact way: digits x 5^308, below
// 2^64 x 2^715.2, so 780 bits; and for power -342 the divisor 5^342
// (795 bits) with the dividend taken to 54 bits more, 849 bits, and 854
// once the long division has shifted both to fill the divisor's top 16-bit
// digit. 27 limbs of 32 bits hold 864.
using Exact = BigUnsigned<27>;

constexpr int SignificandBits = 53;      // the hidden bit included
constexpr int DenormalExponent = -1074;  // of the last bit of a denormal
constexpr std::uint64_t HiddenBit = std::uint64_t{1} << (SignificandBits - 1);
constexpr int ExponentBias = 1075;  // biased exponent = exponent of the last bit + 1075
constexpr std::uint64_t InfiniteExponent = 2047;

// The value lies in [bits, bits + 1) x 2^exponent, strictly above bits x
// 2^exponent when `sticky`; `bits` is below 2^64. When the rounding drops
// no bit, sticky must be false (the callers give 54 bits or more whenever
// there is a remainder). Returns the nearest double, infinity from 2^1024
// on.
double roundToDouble(std::uint64_t bits, bool sticky, int exponent) {
  // The exponent of the last kept bit: 53 bits kept, fewer for a denormal.
  int last = exponent + static_cast<int>(std::bit_width(bits)) - SignificandBits;
  if (last < DenormalExponent) last = DenormalExponent;
  const int dropped = last - exponent;
  std::uint64_t significand = 0;
  if (dropped <= 0) {
    significand = bits << -dropped;  // exact
  } else if (dropped <= 64) {
    significand = dropped < 64 ? bits >> dropped : 0;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = bits & (half - 1);
    const bool halfOrMore = (bits & half) != 0;
    if (halfOrMore && (rest != 0 || sticky || (significand & 1) != 0)) ++significand;
  }
  // Beyond 64 dropped bits the value lies below a quarter of the last
  // bit's place: 0.
  if (significand == HiddenBit << 1) {  // rounded up to the next power of two
    significand = HiddenBit;
    ++last;
  }
  if (significand < HiddenBit) return std::bit_cast<double>(significand);  // denormal or 0
  const auto biased = static_cast<std::uint64_t>(last + ExponentBias);
  if (biased >= InfiniteExponent) return std::numeric_limits<double>::infinity();
  return std::bit_cast<double>((biased << (SignificandBits - 1)) | (significand - HiddenBit));
}

int decimalDigitCount(std::uint64_t digits) {
  int count = 1;
  for (std::uint64_t power = 10; count < 19 && digits >= power; power *= 10) ++count;
  return count;
}

}  // namespace

double nearestDoubleExactly(std::uint64_t digits, std::int64_t power) {
  const std::int64_t lead = decimalDigitCount(digits) - 1 + power;
  if (lead >= OverflowLead) return std::numeric_limits<double>::infinity();
  if (lead <= ZeroLead) return 0.0;
  const auto exponent = static_cast<int>(power);  // -342 to 308

  if (exponent >= 0) {
    Exact whole(digits);
    whole.multiplyByPowerOfFive(exponent);
    // Its top 64 bits, and whether any below them is 1.
    const int excess = whole.bitLength() - 64;
    const bool sticky = excess > 0 && whole.shiftRight(excess);
    return roundToDouble(whole.low64(), sticky, exponent + (excess > 0 ? excess : 0));
  }

  Exact divisor(1);
  divisor.multiplyByPowerOfFive(-exponent);
  // A dividend 54 bits longer than the divisor: the quotient lies in
  // (2^53, 2^55). Where the digits are longer than that already, the
  // divisor is lengthened instead.
  const int lengthen = divisor.bitLength() + 54 - static_cast<int>(std::bit_width(digits));
  Exact dividend(digits);
  if (lengthen >= 0) {
    dividend.shiftLeft(lengthen);
  } else {
    divisor.shiftLeft(-lengthen);
  }
  const Exact::Quotient quotient = divideLong(dividend, divisor);
  return roundToDouble(quotient.Whole, quotient.Remainder, exponent - lengthen);
}

}  // namespace qv
