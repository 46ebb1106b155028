// The reading of a number entry.
//
// Everything is done here, on the characters as written: which digits
// count, where the number ends, which suffix is allowed, which limit gives
// Overflow; and the one hard step, the correctly rounded change of base,
// by nearestDouble (nearest_double.cpp) on the first 19 significant digits
// and the power of ten. No locale, no library conversion.

#include "console/number_entry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "console/nearest_double.h"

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

// The blanks that a number may hold inside it and after it: space, tab,
// line feed and carriage return (the blanks around an item of an entry
// line, in entry_item.cpp, have no carriage return).
bool isNumberBlank(unsigned char code) {
  return code == ' ' || code == '\t' || code == '\n' || code == '\r';
}
bool isDigit(unsigned char code) {
  return code >= '0' && code <= '9';
}
bool isSuffix(unsigned char code) {
  return code == '!' || code == '#' || code == '%' || code == '&' || code == '@';
}

void skipNumberBlanks(EntryText& text) {
  while (!text.atEnd() && isNumberBlank(text.code())) ++text.At;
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
  int SignificantCount = 0;       // the first significant digits, at most 19
  std::uint64_t Significant = 0;  // those digits as a number
  bool DigitsDropped = false;     // there were more than 19
  std::int64_t Scale = 0;         // power of ten of the last digit kept
  std::int64_t Exponent = 0;      // as written, held at ExponentCeiling

  // Whether a sign, a digit, a point or an exponent letter was used.
  bool usedAnything() const { return HasSign || HasDigit || HasPoint || HasExponentLetter; }
};

// The digits of a mantissa counted so far.
struct MantissaDigits {
  std::uint64_t Significant = 0;  // the digits kept, as a number
  int Kept = 0;                   // significant digits kept, at most 19
  std::size_t Digits = 0;         // every digit, kept or not
  std::size_t LeadingZeros = 0;
};

// Takes one digit.
void takeDigit(unsigned char code, MantissaDigits& count) {
  ++count.Digits;
  if (count.Kept >= MaxSignificantDigits) return;
  const unsigned digit = code - unsigned{'0'};
  if (digit == 0 && count.Kept == 0) {
    ++count.LeadingZeros;
    return;
  }
  ++count.Kept;
  count.Significant = count.Significant * 10 + digit;
}

// Scans the mantissa: digits, blanks and at most one point. Returns false
// when a second point ended the number, so that no exponent can follow.
bool scanMantissa(EntryText& text, DecimalNumber& number) {
  // Counts in locals for the loop, which runs once a character; the places
  // follow from them at the end.
  const char* at = text.At;
  MantissaDigits count;
  std::size_t digitsBeforePoint = 0;
  bool hasPoint = false;
  bool exponentMayFollow = true;
  for (; at != text.Last; ++at) {
    const auto code = static_cast<unsigned char>(*at);
    if (isDigit(code)) {
      takeDigit(code, count);
    } else if (code == '.' && !hasPoint) {
      hasPoint = true;
      digitsBeforePoint = count.Digits;
    } else if (!isNumberBlank(code)) {
      if (code == '.' && count.Digits == 0) {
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
  number.Significant = count.Significant;
  number.SignificantCount = count.Kept;
  number.HasDigit = count.Digits != 0;
  number.HasPoint = hasPoint;
  number.DigitsAfterPoint = hasPoint ? count.Digits - digitsBeforePoint : 0;
  // Digits past the 19th significant one are not used; those before the
  // point still count for its place.
  const std::size_t dropped =
      count.Digits - count.LeadingZeros - static_cast<std::size_t>(count.Kept);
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
    skipNumberBlanks(text);
    return number;
  }
  if (const unsigned char letter = text.code();
      letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    number.HasExponentLetter = true;
    ++text.At;
    skipNumberBlanks(text);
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
      } else if (!isNumberBlank(code)) {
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
  // value x 10 > limit, asked without a division.
  constexpr std::uint64_t TimesTenFits = std::numeric_limits<std::uint64_t>::max() / 10;
  std::uint64_t value = number.Significant;
  for (std::int64_t i = 0; i < scale; ++i) {
    if (value > TimesTenFits || value * 10 > limit) return false;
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

std::expected<ParsedNumber, NumberError> parseDecimal(EntryText& text) {
  const DecimalNumber number = scanDecimal(text);
  if (const unsigned char suffix = text.code(); isSuffix(suffix)) {
    if (!allowsDecimalSuffix(number, suffix)) return std::unexpected(NumberError::TypeMismatch);
    ++text.At;
  }
  if (number.SignificantCount == 0) return ParsedNumber{0.0F, text.index()};  // +0, any sign
  // Past the largest double the magnitude is infinity; from SingleOverflow
  // up it would be an infinite single.
  const double magnitude = nearestDouble(number.Significant, number.Scale + number.Exponent);
  if (magnitude >= SingleOverflow) return std::unexpected(NumberError::Overflow);
  const double value = number.Negative ? -magnitude : magnitude;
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

}  // namespace

std::expected<ParsedNumber, NumberError> parseNumber(std::string_view text, std::size_t start) {
  EntryText entry{text.data(), text.data() + std::min(start, text.size()),
                  text.data() + text.size()};
  skipNumberBlanks(entry);
  if (entry.code() == '&') return parseRadix(entry);
  return parseDecimal(entry);
}

}  // namespace qv
