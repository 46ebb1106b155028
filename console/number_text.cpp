// The system's own text of a number, and the reading of a number entry.
//
// Both directions lean on the standard library for the one hard step, the
// correctly rounded change of base: std::to_chars gives the leading decimal
// digits of a single, std::strtod gives the double nearest to a decimal
// string (written as digits and a power of ten with no decimal point, so
// that no locale can change how it reads). Everything around that step
// (which digits count, where the text ends, which suffix is allowed, which
// limit gives Overflow) is done here, on the characters as written. Both conversions follow the
// floating-point rounding mode, which must be round-to-nearest (the
// default).

#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace qv {

std::string_view messageText(NumberError error) {
  switch (error) {
    case NumberError::Overflow:
      return "Overflow";
    case NumberError::TypeMismatch:
      return "Type mismatch";
  }
  return "Overflow";
}

namespace {

// ---------------------------------------------------------------------------
// The text of a number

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

// ---------------------------------------------------------------------------
// The reading of a number entry

// The characters of an entry from a position on; the end of the text ends
// any number.
struct EntryText {
  const char* First;  // the text's first character, for `end`
  const char* At;
  const char* Last;

  bool atEnd() const { return At == Last; }
  // The code at the position, or 0 at the end (0 is none of the characters
  // that a number uses).
  unsigned char code() const { return At != Last ? static_cast<unsigned char>(*At) : 0; }
  std::size_t index() const { return static_cast<std::size_t>(At - First); }
};

bool isBlank(unsigned char code) {
  return code == ' ' || code == '\t' || code == '\n' || code == '\r';
}
bool isDigit(unsigned char code) {
  return code >= '0' && code <= '9';
}
bool isSuffix(unsigned char code) {
  return code == '!' || code == '#' || code == '%' || code == '&' || code == '@';
}

void skipBlanks(EntryText& text) {
  while (!text.atEnd() && isBlank(text.code())) ++text.At;
}

// The digits that count for a decimal number's value.
constexpr int MaxSignificantDigits = 19;

// Exponents are accepted at any length; past this they cannot change the
// outcome (every value is then out of range either way).
constexpr std::int64_t ExponentCeiling = 1'000'000'000;

// A decimal number as written, after its scan. Its magnitude is
// Significant x 10^(Scale + Exponent).
struct DecimalNumber {
  bool HasSign = false;
  bool Negative = false;
  bool HasDigit = false;
  bool HasPoint = false;
  bool HasExponentLetter = false;
  std::size_t DigitsAfterPoint = 0;
  std::array<char, MaxSignificantDigits> Digits;  // the first significant digits, at most 19
  int SignificantCount = 0;
  std::uint64_t Significant = 0;  // the same digits as a number
  bool DigitsDropped = false;     // there were more than 19
  std::int64_t Scale = 0;         // power of ten of the last digit kept
  std::int64_t Exponent = 0;      // as written, held at ExponentCeiling

  // Whether a sign, a digit, a point or an exponent letter was used.
  bool usedAnything() const { return HasSign || HasDigit || HasPoint || HasExponentLetter; }
};

// Whether the eight characters from `at` are all digits: each byte has the
// high nibble 3, and keeps it when 6 is added.
bool areEightDigits(const char* at) {
  std::uint64_t block = 0;
  std::memcpy(&block, at, sizeof block);
  constexpr std::uint64_t HighNibbles = 0xF0F0'F0F0'F0F0'F0F0;
  constexpr std::uint64_t Threes = 0x3030'3030'3030'3030;
  return (block & HighNibbles) == Threes &&
         ((block + 0x0606'0606'0606'0606) & HighNibbles) == Threes;
}

// Scans the mantissa: digits, blanks and at most one point. Returns false
// when a second point ended the number, so that no exponent can follow.
bool scanMantissa(EntryText& text, DecimalNumber& number) {
  // Counts in locals for the loop, which runs once a character (or once for
  // eight digits in a row); the places follow from them at the end.
  const char* at = text.At;
  std::uint64_t significant = 0;
  int kept = 0;
  std::size_t digits = 0;
  std::size_t leadingZeros = 0;
  std::size_t digitsBeforePoint = 0;
  bool hasPoint = false;
  bool exponentMayFollow = true;
  for (; at != text.Last; ++at) {
    const auto code = static_cast<unsigned char>(*at);
    if (isDigit(code)) {
      // Past the leading zeros, eight digits in a row go at once, unless
      // the 19th significant digit falls among them.
      if (kept != 0 && (kept <= MaxSignificantDigits - 8 || kept == MaxSignificantDigits) &&
          text.Last - at >= 8 && areEightDigits(at)) {
        if (kept != MaxSignificantDigits) {
          for (int i = 0; i < 8; ++i) {
            number.Digits[static_cast<std::size_t>(kept++)] = at[i];
            significant = significant * 10 + static_cast<std::uint64_t>(at[i] - '0');
          }
        }
        digits += 8;
        at += 7;
        continue;
      }
      ++digits;
      if (kept < MaxSignificantDigits) {
        const unsigned digit = code - unsigned{'0'};
        if (digit != 0 || kept != 0) {
          number.Digits[static_cast<std::size_t>(kept++)] = static_cast<char>(code);
          significant = significant * 10 + digit;
        } else {
          ++leadingZeros;
        }
      }
    } else if (code == '.' && !hasPoint) {
      hasPoint = true;
      digitsBeforePoint = digits;
    } else if (!isBlank(code)) {
      if (code == '.' && digits == 0) {
        // A second point ends the number; with no digit before it, it is
        // used too, so that ".." is a number and of "..." one point is left
        // over.
        ++at;
        exponentMayFollow = false;
      }
      break;
    }
  }
  text.At = at;
  number.Significant = significant;
  number.SignificantCount = kept;
  number.HasDigit = digits != 0;
  number.HasPoint = hasPoint;
  number.DigitsAfterPoint = hasPoint ? digits - digitsBeforePoint : 0;
  // Digits past the 19th significant one are not used; those before the
  // point still count for its place.
  const std::size_t dropped = digits - leadingZeros - static_cast<std::size_t>(kept);
  number.DigitsDropped = dropped != 0;
  number.Scale =
      static_cast<std::int64_t>(dropped) - static_cast<std::int64_t>(number.DigitsAfterPoint);
  return exponentMayFollow;
}

// Scans sign, mantissa and exponent from the first non-blank character.
// Blanks anywhere inside and after the number are used with it; the text is
// left at the first character that the number does not use.
DecimalNumber scanDecimal(EntryText& text) {
  DecimalNumber number;
  if (const unsigned char sign = text.code(); sign == '+' || sign == '-') {
    number.HasSign = true;
    number.Negative = sign == '-';
    ++text.At;
  }
  if (!scanMantissa(text, number)) {
    skipBlanks(text);
    return number;
  }
  if (const unsigned char letter = text.code();
      letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    number.HasExponentLetter = true;
    ++text.At;
    skipBlanks(text);
    bool negative = false;
    if (const unsigned char sign = text.code(); sign == '+' || sign == '-') {
      negative = sign == '-';
      ++text.At;
    }
    std::int64_t exponent = 0;
    for (; !text.atEnd(); ++text.At) {
      const unsigned char code = text.code();
      if (isDigit(code)) {
        if (exponent < ExponentCeiling) exponent = exponent * 10 + (code - '0');
      } else if (!isBlank(code)) {
        break;
      }
    }
    number.Exponent = negative ? -exponent : exponent;
  }
  return number;
}

// Whether Significant x 10^`scale` is at most `positiveLimit`, or
// `positiveLimit` + 1 when the number is negative.
bool lastsWithin(const DecimalNumber& number, std::int64_t scale, std::uint64_t positiveLimit) {
  if (number.DigitsDropped) return false;  // 20 or more significant digits
  const std::uint64_t limit = positiveLimit + (number.Negative ? 1U : 0U);
  std::uint64_t value = number.Significant;
  for (std::int64_t i = 0; i < scale; ++i) {
    if (value > limit / 10) return false;
    value *= 10;
  }
  return value <= limit;
}

// Whether a whole-number suffix ("%" or "&") is allowed after the number.
bool allowsWholeSuffix(const DecimalNumber& number, std::uint64_t positiveLimit) {
  if (!number.usedAnything()) return true;
  if (!number.HasDigit || number.HasPoint || number.HasExponentLetter) return false;
  return lastsWithin(number, number.Scale, positiveLimit);
}

// "@" allows four places after the point and a magnitude up to
// 922337203685477.5807 (.5808 when negative): in ten-thousandths, exactly
// the range of a signed 64-bit whole number.
bool allowsCurrencySuffix(const DecimalNumber& number) {
  if (number.HasExponentLetter || number.DigitsAfterPoint > 4) return false;
  // In ten-thousandths the number is Significant x 10^(4 - DigitsAfterPoint)
  // (leading zeros after the point are among DigitsAfterPoint).
  return lastsWithin(number, 4 - static_cast<std::int64_t>(number.DigitsAfterPoint),
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

bool allowsDecimalSuffix(const DecimalNumber& number, unsigned char suffix) {
  switch (suffix) {
    case '%':
      return allowsWholeSuffix(number, 32767);
    case '&':
      return allowsWholeSuffix(number, 2147483647);
    case '@':
      return allowsCurrencySuffix(number);
    default:  // '!' and '#'
      return true;
  }
}

// Half-way between the largest single and 2^128, a double: from here up a
// value would round to infinity.
constexpr double SingleOverflow = 0x1.ffffffp+127;

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> ExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the number's magnitude, or Overflow. The number has
// at least one significant digit.
std::expected<double, NumberError> nearestDouble(const DecimalNumber& number) {
  const std::int64_t power = number.Scale + number.Exponent;
  // When both the digits and the power of ten are exact doubles, one
  // multiplication or division, correctly rounded, gives the nearest double.
  if (number.Significant <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const auto significant = static_cast<double>(number.Significant);
    const double scale = ExactPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
    return power < 0 ? significant / scale : significant * scale;
  }
  // The digits, 'e', and the power held where it still decides the outcome:
  // with at most 19 digits, 10^9999 is past every double and 10^-9999 below
  // them.
  // 19 digits, 'e', a sign with 4 digits and the terminating zero.
  std::array<char, 32> normalized;
  char* out = std::copy_n(number.Digits.data(), number.SignificantCount, normalized.data());
  *out = 'e';
  out = std::to_chars(out + 1, normalized.data() + normalized.size() - 1,
                      std::clamp<std::int64_t>(power, -9999, 9999))
            .ptr;
  *out = '\0';
  // Past the largest double strtod gives infinity; below the smallest it
  // gives 0, which is what such an entry reads as.
  const double value = std::strtod(normalized.data(), nullptr);
  if (std::isinf(value)) return std::unexpected(NumberError::Overflow);
  return value;
}

std::expected<ParsedNumber, NumberError> parseDecimal(EntryText& text) {
  const DecimalNumber number = scanDecimal(text);
  if (const unsigned char suffix = text.code(); isSuffix(suffix)) {
    if (!allowsDecimalSuffix(number, suffix)) return std::unexpected(NumberError::TypeMismatch);
    ++text.At;
  }
  if (number.SignificantCount == 0) return ParsedNumber{0.0F, text.index()};  // +0, any sign
  const auto magnitude = nearestDouble(number);
  if (!magnitude) return std::unexpected(magnitude.error());
  if (*magnitude >= SingleOverflow) return std::unexpected(NumberError::Overflow);
  const double value = number.Negative ? -*magnitude : *magnitude;
  return ParsedNumber{static_cast<float>(value), text.index()};
}

int radixDigit(unsigned char code, unsigned base) {
  int digit = 16;
  if (isDigit(code)) {
    digit = code - '0';
  } else if (code >= 'A' && code <= 'F') {
    digit = code - 'A' + 10;
  } else if (code >= 'a' && code <= 'f') {
    digit = code - 'a' + 10;
  }
  return digit < static_cast<int>(base) ? digit : -1;
}

// The text is at the "&". No blanks are used from here on.
std::expected<ParsedNumber, NumberError> parseRadix(EntryText& text) {
  ++text.At;
  unsigned base = 8;
  if (const unsigned char letter = text.code(); letter == 'H' || letter == 'h') {
    base = 16;
    ++text.At;
  } else if (letter == 'O' || letter == 'o') {
    ++text.At;
  }
  bool negative = false;
  if (const unsigned char sign = text.code(); sign == '+' || sign == '-') {
    negative = sign == '-';
    ++text.At;
  }
  std::uint64_t digits = 0;  // held to 32 bits: a digit that would go past is not used
  bool hasDigits = false;
  for (int digit = radixDigit(text.code(), base); digit >= 0;
       ++text.At, digit = radixDigit(text.code(), base)) {
    const std::uint64_t next = digits * base + static_cast<std::uint64_t>(digit);
    if (next > 0xFFFF'FFFFU) break;
    digits = next;
    hasDigits = true;
  }
  const std::int64_t signedValue =
      negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
  // Outside the signed 32-bit range the value is taken modulo 2^32.
  const auto wrappedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(signedValue));
  const bool wrapped = wrappedValue != signedValue;

  const unsigned char suffix = text.code();
  // Without an "&" suffix a value of 0 to 65535 is read as a signed 16-bit
  // number.
  std::int32_t value = wrappedValue;
  if (suffix != '&' && value >= 32768 && value <= 65535) value -= 65536;
  if (isSuffix(suffix)) {
    bool allowed = true;
    if (suffix == '%') allowed = !hasDigits || (!wrapped && value >= -32768 && value <= 32767);
    if (suffix == '&') allowed = !hasDigits || !wrapped;
    // A radix number has no places after a point and every 32-bit value
    // lies within the limits of "@", so "@" is allowed like "!" and "#".
    if (!allowed) return std::unexpected(NumberError::TypeMismatch);
    ++text.At;
  }
  return ParsedNumber{static_cast<float>(value), text.index()};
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

std::expected<ParsedNumber, NumberError> parseNumber(std::string_view text, std::size_t start) {
  EntryText entry{text.data(), text.data() + std::min(start, text.size()),
                  text.data() + text.size()};
  skipBlanks(entry);
  if (entry.code() == '&') return parseRadix(entry);
  return parseDecimal(entry);
}

}  // namespace qv
