// Every finite single through formatNumber, against a slow reference built
// on the exact decimal value of the single; every text read back through
// parseNumber, against what the text's own decimal value reads as: the
// single nearest to the double nearest to it (not always the original:
// seven digits do not identify every single).
//
// The reference shares nothing with the implementation: the exact value
// comes from big-integer arithmetic in base 10^9 (a single is m x 2^e, and
// 2^-n = 5^n x 10^-n), its 16 digits are always taken and rounded as the
// text rule says, and the nearest single (or double) to a text is checked
// by comparing the text's value exactly with the midpoints between the
// result and its neighbours. So the implementation's quicker way to its
// digits is checked against taking 16 digits for every single.
//
// The work is spread over every core; it takes minutes, so it is built and
// registered only on request (see docs/testing.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/number_entry.h"
#include "console/number_text.h"

namespace qv {
namespace {

// ---------------------------------------------------------------------------
// Exact values

constexpr std::uint64_t LimbBase = 1'000'000'000;
using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first

// Binary exponents that the exact values below need. Singles: the smallest
// denormal is 2^-149, the midpoint under it 2^-150, and a midpoint at the
// bottom of a binade takes one more halving; the largest single is below
// 2^128 (a significand of 24 bits times 2^104). Doubles near the values of
// number texts (1.401298E-45 to 3.402823E+38): from 2^-150 (a significand
// of 53 bits times 2^-202, midpoints two halvings lower) to below 2^128.
constexpr int LowestPower = -204;
constexpr int HighestPower = 104;

// For each binary exponent e, 2^e when e >= 0 and 5^-e when e < 0, so that
// 2^e is that number times 10^min(e, 0).
class PowerTable {
 public:
  PowerTable() {
    Powers.resize(HighestPower - LowestPower + 1);
    Limbs value{1};
    for (int e = 0; e <= HighestPower; ++e) {
      Powers[index(e)] = value;
      multiply(value, 2);
    }
    value = Limbs{1};
    for (int e = 0; e >= LowestPower; --e) {
      Powers[index(e)] = value;
      multiply(value, 5);
    }
  }

  const Limbs& of(int e) const { return Powers[index(e)]; }

  static void multiply(Limbs& limbs, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % LimbBase);
      carry = product / LimbBase;
    }
    while (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry % LimbBase));
      carry /= LimbBase;
    }
  }

 private:
  static std::size_t index(int e) { return static_cast<std::size_t>(e - LowestPower); }
  std::vector<Limbs> Powers;
};

// A positive value as its leading decimal digits: Digits[0] stands at
// 10^Lead, and Sticky says whether any digit after the ones held is not 0.
struct ExactDecimal {
  static constexpr int Held = 24;
  std::array<char, Held> Digits;
  int Lead = 0;
  bool Sticky = false;
};

__extension__ typedef unsigned __int128 Wide;

// The exact decimal value of significand x 2^exponent (significand > 0,
// below 2^55).
ExactDecimal exactValue(std::uint64_t significand, int exponent, const PowerTable& powers) {
  const Limbs& power = powers.of(exponent);
  std::array<std::uint32_t, 24> product{};  // 5^204 x 2^55 has 160 digits: 18 limbs
  std::size_t count = 0;
  Wide carry = 0;
  for (const std::uint32_t limb : power) {
    const Wide next = Wide{limb} * significand + carry;
    product[count++] = static_cast<std::uint32_t>(next % LimbBase);
    carry = next / LimbBase;
  }
  while (carry != 0) {
    product[count++] = static_cast<std::uint32_t>(carry % LimbBase);
    carry /= LimbBase;
  }

  // The leading digits, from the most significant limb down; the limbs
  // below them only say whether anything follows.
  ExactDecimal exact;
  std::size_t held = 0;
  std::size_t length = 0;  // digits of the whole product
  const auto take = [&](std::uint32_t limb, int width) {
    std::array<char, 9> digits;
    for (int d = width - 1; d >= 0; --d) {
      digits[static_cast<std::size_t>(d)] = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
    for (int d = 0; d < width; ++d) {
      if (held < ExactDecimal::Held) {
        exact.Digits[held++] = digits[static_cast<std::size_t>(d)];
      } else if (digits[static_cast<std::size_t>(d)] != '0') {
        exact.Sticky = true;
      }
    }
    length += static_cast<std::size_t>(width);
  };
  int topWidth = 1;
  for (std::uint32_t rest = product[count - 1] / 10; rest != 0; rest /= 10) ++topWidth;
  take(product[count - 1], topWidth);
  for (std::size_t i = count - 1; i-- > 0;) {
    if (held < ExactDecimal::Held) {
      take(product[i], 9);
    } else {
      length += 9;
      if (product[i] != 0) exact.Sticky = true;
    }
  }
  std::fill(exact.Digits.begin() + static_cast<std::ptrdiff_t>(held), exact.Digits.end(), '0');
  exact.Lead = static_cast<int>(length) - 1 + std::min(exponent, 0);
  return exact;
}

// A binary floating-point format: significand bits (the hidden one
// included) and the exponent of the last significand bit of a denormal.
struct BinaryFormat {
  int Precision;
  int DenormalExponent;
};
constexpr BinaryFormat Single{24, -149};
constexpr BinaryFormat Double{53, -1074};

// A magnitude as significand x 2^exponent; Normal says whether the
// significand has its hidden bit (else it is a denormal or 0).
struct BinaryValue {
  std::uint64_t Significand;
  int Exponent;
  bool Normal;
};

// The magnitude of the bits (sign cleared) of a finite value.
BinaryValue binaryValue(std::uint64_t magnitudeBits, BinaryFormat format) {
  const int fractionBits = format.Precision - 1;
  const std::uint64_t field = magnitudeBits >> fractionBits;
  const std::uint64_t fraction = magnitudeBits & ((std::uint64_t{1} << fractionBits) - 1);
  if (field == 0) return {fraction, format.DenormalExponent, false};
  return {fraction | (std::uint64_t{1} << fractionBits),
          static_cast<int>(field) - 1 + format.DenormalExponent, true};
}

// ---------------------------------------------------------------------------
// The reference text of a number

// Adds one to the last of `count` digits, carrying through 9s. A carry out
// of the first digit leaves the digit 1 one place higher.
void roundUp(char* digits, int count, int& lead) {
  int i = count - 1;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  if (i < 0) {
    digits[0] = '1';
    ++lead;
  } else {
    ++digits[i];
  }
}

int withoutTrailingZeros(const char* digits, int count) {
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

// The text of a single, from its exact value and the rule as written:
// 16 significant digits to nearest, the 8th alone deciding the 7th, then
// fixed or scientific notation.
std::string referenceText(float value, const PowerTable& powers) {
  if (value == 0) return " 0";
  std::string text(1, value < 0 ? '-' : ' ');
  const std::uint32_t magnitudeBits = std::bit_cast<std::uint32_t>(value) & 0x7FFF'FFFFU;
  const BinaryValue binary = binaryValue(magnitudeBits, Single);
  const ExactDecimal exact = exactValue(binary.Significand, binary.Exponent, powers);

  // To nearest at 16 digits: the 17th digit decides, 5 going up. A tie
  // (a 17th digit of exactly 5 and nothing after it) cannot change the
  // text: only a carry into the 8th digit would, and that needs a 16th
  // digit of 9, which goes up under either tie rule.
  std::array<char, 17> digits;
  std::copy_n(exact.Digits.begin(), 17, digits.begin());
  int lead = exact.Lead;
  if (digits[16] >= '5') roundUp(digits.data(), 16, lead);
  int n = withoutTrailingZeros(digits.data(), 16);
  if (n > 7) {
    const bool up = digits[7] >= '5';
    n = 7;
    if (up) roundUp(digits.data(), 7, lead);
    n = withoutTrailingZeros(digits.data(), n);
  }

  const int k = lead - (n - 1);  // the power of ten of the last digit
  if (k >= -7 && k <= 7 && n + k <= 7) {
    const int p = n + k;
    if (p <= 0) {
      text += '.';
      text.append(static_cast<std::size_t>(-p), '0');
      text.append(digits.data(), static_cast<std::size_t>(n));
    } else if (p < n) {
      text.append(digits.data(), static_cast<std::size_t>(p));
      text += '.';
      text.append(digits.data() + p, static_cast<std::size_t>(n - p));
    } else {
      text.append(digits.data(), static_cast<std::size_t>(n));
      text.append(static_cast<std::size_t>(p - n), '0');
    }
    return text;
  }
  const int e = k + n - 1;
  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits.data() + 1, static_cast<std::size_t>(n - 1));
  }
  text += 'E';
  text += e < 0 ? '-' : '+';
  const int magnitude = e < 0 ? -e : e;
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// ---------------------------------------------------------------------------
// The nearest single to a text

// A number text read back as decimal digits: Digits[0] stands at 10^Lead.
struct TextValue {
  bool Negative = false;
  std::string Digits;  // significant digits, no leading zeros; empty for 0
  int Lead = 0;
};

// Reads a number text ("-", blank, fixed or scientific body) by hand.
TextValue textValue(std::string_view text) {
  TextValue value;
  value.Negative = text[0] == '-';
  int exponent = 0;
  int digitsBeforePoint = 0;
  bool point = false;
  std::string all;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
    } else if (c == 'E') {
      exponent = std::stoi(std::string(text.substr(i + 2)));
      if (text[i + 1] == '-') exponent = -exponent;
      break;
    } else {
      all += c;
      if (!point) ++digitsBeforePoint;
    }
  }
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return value;
  const std::size_t last = all.find_last_not_of('0');
  value.Digits = all.substr(first, last - first + 1);
  value.Lead = digitsBeforePoint - 1 - static_cast<int>(first) + exponent;
  return value;
}

// -1, 0 or 1 as the text's magnitude is below, equal to or above `exact`.
int compare(const TextValue& text, const ExactDecimal& exact) {
  if (text.Lead != exact.Lead) return text.Lead < exact.Lead ? -1 : 1;
  for (std::size_t i = 0; i < ExactDecimal::Held; ++i) {
    const char digit = i < text.Digits.size() ? text.Digits[i] : '0';
    if (digit != exact.Digits[i]) return digit < exact.Digits[i] ? -1 : 1;
  }
  return exact.Sticky ? -1 : 0;
}

// Whether the text's magnitude lies within a few units of the 16th
// significant digit of `exact` (half a unit in the last place of a double
// is at most 1.2 of them), or both lie near a power of ten.
bool isClose(const TextValue& text, const ExactDecimal& exact) {
  if (text.Lead != exact.Lead) return text.Lead - exact.Lead == 1 || exact.Lead - text.Lead == 1;
  std::int64_t difference = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    const char digit = i < text.Digits.size() ? text.Digits[i] : '0';
    difference = difference * 10 + (digit - exact.Digits[i]);
  }
  return difference >= -3 && difference <= 3;
}

// Whether `value` of the format is the magnitude nearest to the text's,
// ties to the even significand. `nearMidpoint`, when given, tells whether
// the text lies close to one of the two midpoints around `value`.
bool isNearest(const TextValue& text, const BinaryValue& value, BinaryFormat format,
               const PowerTable& powers, bool* nearMidpoint = nullptr) {
  if (text.Digits.empty()) return value.Significand == 0;
  const bool even = value.Significand % 2 == 0;
  const auto within = [even](int side) { return side < 0 || (side == 0 && even); };
  // Halfway to the next value up (for the largest single, the point from
  // which a value would round to infinity).
  const ExactDecimal above = exactValue(2 * value.Significand + 1, value.Exponent - 1, powers);
  if (nearMidpoint != nullptr) *nearMidpoint = isClose(text, above);
  if (!within(compare(text, above))) return false;
  if (value.Significand == 0) return true;  // nothing below 0
  // Halfway to the next value down, which at the bottom of a normal binade
  // (not the lowest) lies half as far away.
  const bool binadeBottom = value.Normal &&
                            value.Significand == std::uint64_t{1} << (format.Precision - 1) &&
                            value.Exponent > format.DenormalExponent;
  const ExactDecimal below =
      binadeBottom ? exactValue(4 * value.Significand - 1, value.Exponent - 2, powers)
                   : exactValue(2 * value.Significand - 1, value.Exponent - 1, powers);
  if (nearMidpoint != nullptr) *nearMidpoint = *nearMidpoint || isClose(text, below);
  return within(-compare(text, below));
}

// Whether `read` is what the text reads as: its decimal value goes to the
// nearest double, and that double to the nearest single, ties to even both
// times, with the text's sign. Mostly that is the single nearest to the
// text itself; it is another only where the nearest double is exactly
// halfway between two singles, with the text's value off that midpoint
// (and so within half a unit in the last place of a double of it).
// `twoRoundings` tells whether `read` is right only by the two roundings.
bool readsAs(const TextValue& text, std::string_view characters, float read,
             const PowerTable& powers, bool& twoRoundings) {
  twoRoundings = false;
  if (std::signbit(read) != text.Negative || !std::isfinite(read)) return false;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(read) & 0x7FFF'FFFFU;
  bool nearMidpoint = false;
  const bool nearestSingle =
      isNearest(text, binaryValue(bits, Single), Single, powers, &nearMidpoint);
  if (!nearMidpoint) return nearestSingle;
  // The double nearest to the text: the C library's reading, checked exactly.
  const std::string terminated(characters);
  const double wide = std::fabs(std::strtod(terminated.c_str(), nullptr));
  const BinaryValue nearestDouble =
      binaryValue(std::bit_cast<std::uint64_t>(wide) & 0x7FFF'FFFF'FFFF'FFFFU, Double);
  if (!isNearest(text, nearestDouble, Double, powers)) return false;
  // Singles near the double stand 2^unit apart; the double is halfway
  // between two when it is an odd multiple of 2^(unit - 1). (Every value
  // here is a normal double below 2^128, so that multiple has at most 25
  // bits: the shift is 28 or more.)
  const int unit = std::max(nearestDouble.Exponent + Double.Precision - Single.Precision,
                            Single.DenormalExponent);
  const int shift = unit - 1 - nearestDouble.Exponent;
  const bool halfway = shift < 64 && nearestDouble.Significand % (std::uint64_t{1} << shift) == 0 &&
                       (nearestDouble.Significand >> shift) % 2 == 1;
  if (halfway) {
    // The even one of the two singles.
    const std::uint64_t low = (nearestDouble.Significand >> shift) / 2;
    const std::uint64_t even = low % 2 == 0 ? low : low + 1;
    const bool right = std::fabs(read) == std::ldexp(static_cast<float>(even), unit);
    twoRoundings = right && !nearestSingle;
    return right;
  }
  return nearestSingle;
}

// ---------------------------------------------------------------------------
// The sweep

struct Finding {
  std::uint32_t Bits;
  std::string What;
};

struct Tally {
  std::uint64_t Checked = 0;
  std::uint64_t FormatFaults = 0;
  std::uint64_t ParseFaults = 0;
  std::uint64_t TwoRoundings = 0;  // texts off the nearest single by the rule
  std::vector<Finding> Examples;   // the first few faults of each thread
  std::vector<Finding> Notes;      // the first few texts of two roundings

  void add(std::uint32_t bits, std::string what) {
    if (Examples.size() < 20) Examples.push_back({bits, std::move(what)});
  }
  void note(std::uint32_t bits, std::string what) {
    if (Notes.size() < 20) Notes.push_back({bits, std::move(what)});
  }
};

void checkText(std::uint32_t bits, const std::string& text, Tally& tally,
               const PowerTable& powers) {
  const auto parsed = parseNumber(text, 0);
  if (!parsed || parsed->end != text.size()) {
    ++tally.ParseFaults;
    tally.add(bits, "\"" + text + "\" does not read as one whole number");
    return;
  }
  bool twoRoundings = false;
  if (readsAs(textValue(text), text, parsed->value, powers, twoRoundings)) {
    if (twoRoundings) {
      ++tally.TwoRoundings;
      tally.note(bits, "\"" + text + "\" reads as the single nearest to its nearest double");
    }
    return;
  }
  ++tally.ParseFaults;
  char read[48];
  std::snprintf(read, sizeof read, "%.9g (bits %08x)", static_cast<double>(parsed->value),
                std::bit_cast<std::uint32_t>(parsed->value));
  tally.add(bits, "\"" + text + "\" reads as " + read + ", not what its value reads as");
}

void checkMagnitude(std::uint32_t bits, Tally& tally, const PowerTable& powers) {
  for (const std::uint32_t sign : {0U, 0x8000'0000U}) {
    const float value = std::bit_cast<float>(bits | sign);
    const std::string expected = referenceText(value, powers);
    const std::string text = formatNumber(value);
    ++tally.Checked;
    if (text != expected) {
      ++tally.FormatFaults;
      tally.add(bits | sign, "formatNumber gives \"" + text + "\", the rule \"" + expected + "\"");
    }
    checkText(bits | sign, text, tally, powers);
  }
}

TEST(NumberTextExhaustive, EverySingleFormatsByTheRuleAndReadsBackToTheNearest) {
  const PowerTable powers;
  constexpr std::uint32_t FirstNonFinite = 0x7F80'0000;  // infinity, then the NaNs
  constexpr std::uint32_t Chunk = 1U << 18;
  std::atomic<std::uint32_t> nextChunk{0};
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  std::vector<Tally> tallies(threads);
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        Tally& tally = tallies[t];
        for (;;) {
          const std::uint32_t first = nextChunk.fetch_add(Chunk);
          if (first >= FirstNonFinite) break;
          const std::uint32_t last = std::min(first + Chunk, FirstNonFinite);
          for (std::uint32_t bits = first; bits < last; ++bits) checkMagnitude(bits, tally, powers);
        }
      });
    }
  }

  Tally total;
  for (const Tally& tally : tallies) {
    total.Checked += tally.Checked;
    total.FormatFaults += tally.FormatFaults;
    total.ParseFaults += tally.ParseFaults;
    total.TwoRoundings += tally.TwoRoundings;
    for (const Finding& finding : tally.Notes) {
      std::printf("bits %08x: %s\n", finding.Bits, finding.What.c_str());
    }
    for (const Finding& finding : tally.Examples) {
      ADD_FAILURE() << "bits " << std::hex << finding.Bits << ": " << finding.What;
    }
  }
  std::printf(
      "%llu singles on %u threads; %llu texts read as the single nearest to their nearest "
      "double, not to themselves\n",
      static_cast<unsigned long long>(total.Checked), threads,
      static_cast<unsigned long long>(total.TwoRoundings));
  EXPECT_EQ(total.Checked, 2ULL * FirstNonFinite);
  EXPECT_EQ(total.FormatFaults, 0U);
  EXPECT_EQ(total.ParseFaults, 0U);
}

}  // namespace
}  // namespace qv
