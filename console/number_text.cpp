// The system's own text of a number.
//
// The one hard step, the correctly rounded change of base, is the standard
// library's: std::to_chars gives the leading decimal digits of a single.
// Which digits count and how the text is laid out is done here. The
// conversion follows the floating-point rounding mode, which must be
// round-to-nearest (the default).

#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

// Longest number text: sign, d.dddddd, E, exponent sign, two digits.
constexpr std::size_t MaxNumberText = 13;

// Significant digits of a magnitude: Digits[0..Count) stand for
// d1.d2d3... x 10^Exponent. They lie in a buffer of the caller's.
struct DecimalDigits {
  char* Digits;
  int Count;
  int Exponent;
};

// What std::to_chars wrote in scientific format, "d[.ddd]e[+-]dd[d]",
// read in place: the first digit moves onto the point.
DecimalDigits readScientific(char* first, char* last) {
  char* letter = last - 3;  // the exponent has two or three digits
  while (*letter != 'e') --letter;
  DecimalDigits decimal{first, 1, 0};
  if (first[1] == '.') {
    first[1] = first[0];
    decimal.Digits = first + 1;
    decimal.Count = static_cast<int>(letter - decimal.Digits);
  }
  int exponent = 0;
  for (const char* c = letter + 2; c < last; ++c) exponent = exponent * 10 + (*c - '0');
  decimal.Exponent = letter[1] == '-' ? -exponent : exponent;
  return decimal;
}

void dropTrailingZeros(DecimalDigits& decimal) {
  while (decimal.Count > 1 && decimal.Digits[decimal.Count - 1] == '0') --decimal.Count;
}

// Whether digits 8 to 17 (zeros where there are none) lie within
// `margin` of 4999999995.
bool nearTheEighthDigitStep(const DecimalDigits& decimal, std::uint64_t margin) {
  if (decimal.Count < 8 || (decimal.Digits[7] != '4' && decimal.Digits[7] != '5')) return false;
  std::uint64_t afterSeventh = 0;
  for (int i = 7; i < 17; ++i) {
    const char digit = i < decimal.Count ? decimal.Digits[i] : '0';
    afterSeventh = afterSeventh * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  constexpr std::uint64_t Step = 4'999'999'995;
  return afterSeventh + margin >= Step && afterSeventh <= Step + margin;
}

// The text keeps the first seven of the magnitude's 16 significant digits
// (to nearest) and lets the 8th alone say whether the 7th goes up. Along
// the exact value the text therefore changes only where its digits 8 to 17
// pass 4999999995: from there on the 16 digits round up to an 8th digit of
// 5. (Where they pass 9999999995 the 7th digit goes up either way.)
//
// The shortest digits that identify the double equal to the magnitude are
// quicker to get. They differ from the exact value by at most half a unit
// in the last place of a double, less than 12 units of the 17th digit, so
// wherever their digits 8 to 17 stand farther than that from 4999999995
// they give the same text, their own 8th digit deciding. Near it, the 16
// digits are taken after all.
DecimalDigits significantDigits(float magnitude, std::array<char, 32>& buffer) {
  const auto wide = static_cast<double>(magnitude);
  char* const first = buffer.data();
  char* const end = first + buffer.size();
  DecimalDigits decimal =
      readScientific(first, std::to_chars(first, end, wide, std::chars_format::scientific).ptr);
  if (nearTheEighthDigitStep(decimal, 13)) {
    decimal = readScientific(
        first, std::to_chars(first, end, wide, std::chars_format::scientific, 15).ptr);
  }

  dropTrailingZeros(decimal);
  if (decimal.Count > 7) {
    const bool roundUp = decimal.Digits[7] >= '5';
    decimal.Count = 7;
    if (roundUp) {
      int i = 6;
      while (i >= 0 && decimal.Digits[i] == '9') decimal.Digits[i--] = '0';
      if (i < 0) {
        // 9999999 went up to 10000000: one digit, one place higher.
        decimal.Digits[0] = '1';
        ++decimal.Exponent;
      } else {
        ++decimal.Digits[i];
      }
    }
    dropTrailingZeros(decimal);
  }
  return decimal;
}

// Writes the body for the digits; returns the end of what it wrote.
char* writeBody(const DecimalDigits& decimal, char* out) {
  const int n = decimal.Count;
  const int k = decimal.Exponent - (n - 1);  // power of ten of the last digit
  const char* digits = decimal.Digits;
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
  if (value == 0) {  // either sign
    *out++ = ' ';
    *out++ = '0';
    return out;
  }
  *out++ = value < 0 ? '-' : ' ';
  const float magnitude = std::fabs(value);
  if (magnitude < 1e7F && magnitude == std::trunc(magnitude)) {
    // A whole number of at most seven digits: its 16 digits are exact and
    // its text is those digits, without a point.
    return std::to_chars(out, out + 7, static_cast<std::uint32_t>(magnitude)).ptr;
  }
  if (!std::isfinite(magnitude)) {
    // Entries never give one and the game never makes one; should one come,
    // the text says what it is (a NaN is not below zero: a blank sign).
    const std::string_view body = std::isnan(magnitude) ? "NAN" : "INF";
    return std::copy(body.begin(), body.end(), out);
  }
  std::array<char, 32> digits;
  return writeBody(significantDigits(magnitude, digits), out);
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
