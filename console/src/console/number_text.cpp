// The system's own text of a number.
//
// Every step is exact arithmetic of our own on the single's bits: no
// library conversion and no floating-point operation. A single is m x 2^e
// (m below 2^24), so its exact value times a power of ten is a whole
// number times a power of two, or one over a power of five; BigUnsigned
// (big_unsigned.h) holds it. From the whole part of the value scaled to 17
// significant digits come the 16 digits to nearest, then the 7 that the
// text shows; which digits count and how the text is laid out is done
// below.

#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "console/big_unsigned.h"

namespace qv {
namespace {

// Longest number text: sign, d.dddddd, E, exponent sign, two digits.
constexpr std::size_t MaxNumberText = 13;

// The significant digits of a text: Digits[0..Count) stand for
// d1.d2d3... x 10^Exponent, with no trailing zero.
struct DecimalDigits {
  std::array<char, 7> Digits;
  int Count;
  int Exponent;
};

// A finite non-zero magnitude as Significand x 2^Exponent.
struct BinaryValue {
  std::uint32_t Significand;
  int Exponent;
};

BinaryValue binaryValue(std::uint32_t magnitudeBits) {
  const std::uint32_t field = magnitudeBits >> 23;
  const std::uint32_t fraction = magnitudeBits & 0x7F'FFFF;
  if (field == 0) return {fraction, -149};  // a denormal
  return {fraction | 0x80'0000, static_cast<int>(field) - 150};
}

// The largest whole number below: a significand below 2^24 times 5^61 (the
// scale of the smallest values), below 2^166. Six limbs of 32 bits hold
// 192.
using Exact = BigUnsigned<6>;

// The whole part of value x 10^`scale`, which must lie below 2^64.
std::uint64_t scaledWhole(BinaryValue value, int scale) {
  Exact whole(value.Significand);
  if (scale >= 0) {
    whole.multiplyByPowerOfFive(scale);
    const int twos = value.Exponent + scale;
    if (twos >= 0) {
      whole.shiftLeft(twos);
    } else {
      whole.shiftRight(-twos);
    }
  } else {
    // 10^scale is 2^scale / 5^-scale. Only values of 10^17 and more come
    // here (e at least 34, -scale at most 22), so 2^(e + scale) is whole;
    // the whole part of the quotient is taken a few fives at a time, as
    // floor(floor(a / b) / c) = floor(a / (b c)).
    whole.shiftLeft(value.Exponent + scale);
    constexpr std::uint32_t FiveToThe6 = 15625;
    int fives = -scale;
    for (; fives >= 6; fives -= 6) whole.divide(FiveToThe6);
    std::uint32_t rest = 1;
    for (; fives > 0; --fives) rest *= 5;
    whole.divide(rest);
  }
  return whole.low64();
}

// The whole part of `value` / `divisor` (1 to 65535), without a 64-bit
// division.
std::uint64_t dividedBy(std::uint64_t value, std::uint32_t divisor) {
  BigUnsigned<2> whole(value);
  whole.divide(divisor);
  return whole.low64();
}

constexpr std::uint64_t TenToThe17 = 100'000'000'000'000'000;

// The whole part of `value` / 10^9 for a value below 2^57, as the whole
// part of value x M / 2^87 with M = 10^9's reciprocal 2^87 / 10^9 rounded
// up: exact there, since M x 10^9 - 2^87 (637609472) is below 2^(87 - 57).
// The product is taken in 32-bit pieces, without a 64-bit division.
std::uint32_t dividedByTenToThe9(std::uint64_t value) {
  constexpr std::uint64_t Reciprocal = 154'742'504'910'672'535;
  const auto value0 = static_cast<std::uint32_t>(value);
  const auto value1 = static_cast<std::uint32_t>(value >> 32);
  constexpr auto Reciprocal0 = static_cast<std::uint32_t>(Reciprocal);
  constexpr auto Reciprocal1 = static_cast<std::uint32_t>(Reciprocal >> 32);
  const std::uint64_t low = std::uint64_t{value0} * Reciprocal0;
  const std::uint64_t middle0 = std::uint64_t{value1} * Reciprocal0;
  const std::uint64_t middle1 = std::uint64_t{value0} * Reciprocal1;
  const std::uint64_t high = std::uint64_t{value1} * Reciprocal1;
  const std::uint64_t carry =
      ((low >> 32) + (middle0 & 0xFFFF'FFFF) + (middle1 & 0xFFFF'FFFF)) >> 32;
  return static_cast<std::uint32_t>((high + (middle0 >> 32) + (middle1 >> 32) + carry) >>
                                    (87 - 64));
}

// The text keeps the first seven of the magnitude's 16 significant digits
// (to nearest) and lets the 8th alone say whether the 7th goes up.
//
// D17, the first 17 significant digits of the exact value (cut off, not
// rounded), decide both steps. The 16 digits are D17 / 10 with 5 and more
// in the 17th digit going up, which is rounding to nearest; only an exact
// tie (a 17th digit of 5 and nothing after it) would go down instead under
// ties to even, by one unit in the 16th digit of an even 16th digit, which
// therefore carries no further: the first eight digits, all the text
// looks at, stay the same. Then, with the 16 digits R16:
//   first eight digits  floor(R16 / 10^8) = floor((D17 + 5) / 10^9),
//   seven digits        floor((first eight + 5) / 10),
// where 9999999 going up gives 10000000: one digit, one place higher.
DecimalDigits significantDigits(std::uint32_t magnitudeBits) {
  const BinaryValue value = binaryValue(magnitudeBits);
  // With 2^t <= value < 2^(t + 1), the power of ten of the first digit is
  // floor(t log10 2) or one more. (t x 78913) >> 18 is floor(t log10 2)
  // for every |t| below 1651; here t lies from -149 to 127.
  const int t = static_cast<int>(std::bit_width(value.Significand)) - 1 + value.Exponent;
  int exponent = (t * 78913) >> 18;
  std::uint64_t first17 = scaledWhole(value, 16 - exponent);  // below 10^18
  if (first17 >= TenToThe17) {
    ++exponent;
    first17 = dividedBy(first17, 10);
  }

  const std::uint32_t firstEight = dividedByTenToThe9(first17 + 5);  // 10^7 to 10^8
  std::uint32_t seven = (firstEight + 5) / 10;
  if (seven == 10'000'000) {
    seven = 1'000'000;
    ++exponent;
  }

  DecimalDigits decimal{{}, 7, exponent};
  for (int i = 6; i >= 0; --i) {
    decimal.Digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + seven % 10);
    seven /= 10;
  }
  while (decimal.Count > 1 && decimal.Digits[static_cast<std::size_t>(decimal.Count - 1)] == '0') {
    --decimal.Count;
  }
  return decimal;
}

// Writes the body for the digits; returns the end of what it wrote.
char* writeBody(const DecimalDigits& decimal, char* out) {
  const int n = decimal.Count;
  const int k = decimal.Exponent - (n - 1);  // power of ten of the last digit
  const char* digits = decimal.Digits.data();
  if (k >= -7 && k <= 7 && n + k <= 7) {
    const int beforePoint = n + k;
    if (beforePoint <= 0) {
      *out++ = '.';
      for (int i = 0; i < -beforePoint; ++i) *out++ = '0';
      for (int i = 0; i < n; ++i) *out++ = digits[i];
    } else if (beforePoint < n) {
      for (int i = 0; i < beforePoint; ++i) *out++ = digits[i];
      *out++ = '.';
      for (int i = beforePoint; i < n; ++i) *out++ = digits[i];
    } else {
      for (int i = 0; i < n; ++i) *out++ = digits[i];
      for (int i = n; i < beforePoint; ++i) *out++ = '0';
    }
    return out;
  }
  const int exponent = decimal.Exponent;
  *out++ = digits[0];
  if (n > 1) {
    *out++ = '.';
    for (int i = 1; i < n; ++i) *out++ = digits[i];
  }
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 45 for a single
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// Writes the number text of `value` from `out`; returns the end of what it
// wrote, at most MaxNumberText characters on.
char* writeNumberText(float value, char* out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t magnitudeBits = bits & 0x7FFF'FFFF;
  if (magnitudeBits == 0) {  // either sign
    *out++ = ' ';
    *out++ = '0';
    return out;
  }
  constexpr std::uint32_t InfinityBits = 0x7F80'0000;
  if (magnitudeBits >= InfinityBits) {
    // Entries never give one and the game never makes one; should one come,
    // the text says what it is (a NaN is not below zero: a blank sign).
    const bool isNan = magnitudeBits > InfinityBits;
    *out++ = !isNan && bits != magnitudeBits ? '-' : ' ';
    const std::string_view body = isNan ? "NAN" : "INF";
    return std::copy(body.begin(), body.end(), out);
  }
  *out++ = bits != magnitudeBits ? '-' : ' ';

  // A whole number of at most seven digits: its 16 digits are exact and its
  // text is those digits, without a point. Below 10^7 (so below 2^24) a
  // single of 1 or more is (2^23 + fraction) / 2^shift, shift from 0 to 23.
  const std::uint32_t field = magnitudeBits >> 23;
  if (magnitudeBits < std::bit_cast<std::uint32_t>(1e7F) && field >= 127) {
    const std::uint32_t significand = (magnitudeBits & 0x7F'FFFF) | 0x80'0000;
    const std::uint32_t shift = 150 - field;
    if ((significand & ((std::uint32_t{1} << shift) - 1)) == 0) {
      return std::to_chars(out, out + 7, significand >> shift).ptr;
    }
  }
  return writeBody(significantDigits(magnitudeBits), out);
}

}  // namespace

std::string formatNumber(float value) {
  std::string text;
  // At most 13 characters: the text stays within the string's own buffer.
  text.resize_and_overwrite(MaxNumberText, [value](char* out, std::size_t) {
    return static_cast<std::size_t>(writeNumberText(value, out) - out);
  });
  return text;
}

}  // namespace qv
