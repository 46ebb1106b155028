// Fuzz target: the reading of a number entry, and the text of what it read.
//
// The first input byte picks the start index, the rest is the entry text.
// Invariants:
//   - a value comes back finite, and `end` lies within [start, size];
//   - a non-zero value used at least one character;
//   - reading from `start` equals reading the text that begins there (the
//     reader never looks behind its start);
//   - the value's text has the number text's form, reads back whole and
//     without failure, and the value read back lies within the rounding
//     to seven digits (plus half a step of the single); seven digits do
//     not carry every single, and at a power of ten even the text need not
//     come back (1.0000003E28 prints 1E+28, which reads back as the single
//     just below 1E28, printed 9.999999E+27);
//   - the text of -v is the text of v with "-" in the sign position;
//   - a plain decimal entry (a sign, digits with one point, an exponent of
//     up to three digits, at most 19 significant digits) reads as the C
//     library reads it, taken to the nearest single; Overflow exactly where
//     that single is infinite.
// And on the same bytes taken as numbers:
//   - bytes 1 to 8 as digits (modulo 10^19) and bytes 9 and 10 as a power
//     of ten from -360 to 340: nearestDouble gives the C library's double
//     for them, bit for bit (infinity included);
//   - bytes 1 to 4 as a single: its text stands for the digits that the
//     rule makes of the C library's 16 digits to nearest (printf's %.15e),
//     and is in scientific notation exactly where the rule says.
#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/nearest_double.h"
#include "console/number_entry.h"
#include "console/number_text.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, std::size_t start) {
  std::fprintf(stderr, "invariant broken: %s (start %zu, %zu bytes)\n", what, start, text.size());
  std::abort();
}

void check(bool ok, const char* what, std::string_view text, std::size_t start) {
  if (!ok) fail(what, text, start);
}

bool hasNumberTextForm(const std::string& text) {
  if (text.size() < 2 || text.size() > 13) return false;
  if (text[0] != ' ' && text[0] != '-') return false;
  if (text.back() == ' ') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

void checkText(float value, std::string_view input, std::size_t start) {
  const std::string text = qv::formatNumber(value);
  check(hasNumberTextForm(text), "number text form", input, start);
  const auto back = qv::parseNumber(text, 0);
  check(back.has_value(), "number text reads back", input, start);
  check(back->end == text.size(), "number text reads back whole", input, start);
  check(std::isfinite(back->value), "number text reads back finite", input, start);
  const double v = value;
  const double tolerance = 6e-7 * std::fabs(v) + std::ldexp(1.0, -149);
  check(std::fabs(static_cast<double>(back->value) - v) <= tolerance,
        "number text reads back near the value", input, start);
  check(hasNumberTextForm(qv::formatNumber(back->value)), "read-back text form", input, start);
  check(value == 0.0F || (value < 0.0F) == (text[0] == '-'), "sign position", input, start);
  if (value != 0.0F) {
    const std::string negated = qv::formatNumber(-value);
    check(negated.substr(1) == text.substr(1) && negated[0] != text[0], "text of -v", input, start);
  }
}

// Digits with at most one point (at least one digit), after an optional
// sign, then an optional exponent letter E or e with a sign and 1 to 3
// digits; at most 19 significant digits.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  int significant = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      ++digits;
      if (significant > 0 || c != '0') ++significant;
    } else {
      break;
    }
  }
  if (digits == 0 || significant > 19) return false;
  if (i == text.size()) return true;
  if (text[i] != 'E' && text[i] != 'e') return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t exponentStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  const std::size_t exponentDigits = i - exponentStart;
  return i == text.size() && exponentDigits >= 1 && exponentDigits <= 3;
}

void checkAgainstTheCLibrary(std::string_view text, std::size_t start) {
  const std::string_view entry = text.substr(start);
  if (!isPlainDecimal(entry)) return;
  const std::string copy(entry);
  const auto nearest = static_cast<float>(std::strtod(copy.c_str(), nullptr));
  const auto parsed = qv::parseNumber(entry, 0);
  if (std::isinf(nearest)) {
    check(!parsed && parsed.error() == qv::NumberError::Overflow, "Overflow as the C library", text,
          start);
    return;
  }
  check(parsed.has_value(), "a plain decimal reads", text, start);
  check(parsed->end == entry.size(), "a plain decimal reads whole", text, start);
  check(parsed->value == nearest, "a plain decimal reads as the C library", text, start);
}

void checkNearestDouble(const std::uint8_t* bytes, std::size_t size) {
  if (size < 10) return;
  std::uint64_t digits = 0;
  std::memcpy(&digits, bytes, sizeof digits);
  digits %= 10'000'000'000'000'000'000U;
  if (digits == 0) return;
  const std::int64_t power = (bytes[8] | bytes[9] << 8) % 701 - 360;
  char text[48];
  std::snprintf(text, sizeof text, "%llue%lld", static_cast<unsigned long long>(digits),
                static_cast<long long>(power));
  const double library = std::strtod(text, nullptr);
  const double nearest = qv::nearestDouble(digits, power);
  check(std::bit_cast<std::uint64_t>(nearest) == std::bit_cast<std::uint64_t>(library),
        "the C library's double", text, 0);
}

// Drops trailing zeros, leaving one digit at least.
void dropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

void checkTextAgainstTheCLibrary(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return;
  std::uint32_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  const auto value = std::bit_cast<float>(bits);
  if (!std::isfinite(value) || value == 0) return;
  // "d.ddddddddddddddde+dd": the 16 digits, then the power of ten of the first.
  char sixteen[32];
  std::snprintf(sixteen, sizeof sixteen, "%.15e", std::fabs(static_cast<double>(value)));
  std::string digits = sixteen[0] + std::string(sixteen + 2, 15);
  int exponent = std::atoi(sixteen + 18);
  dropTrailingZeros(digits);
  if (digits.size() > 7) {
    const bool up = digits[7] >= '5';
    digits.resize(7);
    std::size_t i = 7;
    while (up && i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (up && i == 0) {
      digits = "1";
      ++exponent;
    } else if (up) {
      ++digits[i - 1];
    }
    dropTrailingZeros(digits);
  }
  const int n = static_cast<int>(digits.size());
  const int k = exponent - (n - 1);
  const bool scientific = !(k >= -7 && k <= 7 && n + k <= 7);

  const std::string text = qv::formatNumber(value);
  const std::string_view input(sixteen);
  check(scientific == (text.find('E') != std::string::npos), "notation by the rule", input, 0);
  const std::string rule = digits + "e" + std::to_string(k);
  const double expected = std::strtod(rule.c_str(), nullptr);
  const double shown = std::strtod(text.c_str() + 1, nullptr);
  check(shown == expected && (text[0] == '-') == (value < 0), "the rule's digits", input, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t start = data[0] % (text.size() + 1);

  checkAgainstTheCLibrary(text, start);
  checkNearestDouble(data + 1, size - 1);
  checkTextAgainstTheCLibrary(data + 1, size - 1);
  const auto parsed = qv::parseNumber(text, start);
  const auto fromStart = qv::parseNumber(text.substr(start), 0);
  check(parsed.has_value() == fromStart.has_value(), "same outcome from the start", text, start);
  if (!parsed) {
    const qv::NumberError error = parsed.error();
    check(error == qv::NumberError::Overflow || error == qv::NumberError::TypeMismatch,
          "known error", text, start);
    check(fromStart.error() == error, "same error from the start", text, start);
    check(!qv::messageText(error).empty(), "error has a message", text, start);
    return 0;
  }

  const float value = parsed->value;
  check(std::isfinite(value), "finite value", text, start);
  check(parsed->end >= start && parsed->end <= text.size(), "end within bounds", text, start);
  check(value == 0.0F || parsed->end > start, "a value used characters", text, start);
  check(fromStart->end == parsed->end - start, "same end from the start", text, start);
  check(std::signbit(fromStart->value) == std::signbit(value) && fromStart->value == value,
        "same value from the start", text, start);
  checkText(value, text, start);
  return 0;
}
