#include "console/number_text.h"
#include "console/nearest_double.h"
#include "console/number_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}
std::uint32_t bitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

constexpr float SmallestDenormal = std::numeric_limits<float>::denorm_min();
constexpr float SmallestNormal = std::numeric_limits<float>::min();
constexpr float LargestSingle = std::numeric_limits<float>::max();

TEST(MessageText, NamesEachError) {
  EXPECT_EQ(messageText(NumberError::Overflow), "Overflow");
  EXPECT_EQ(messageText(NumberError::TypeMismatch), "Type mismatch");
}

TEST(FormatNumber, Table) {
  struct Case {
    const char* Name;
    float Value;
    std::string_view Text;
  };
  const Case cases[] = {
      {"zero", 0.0F, " 0"},
      {"zero with the sign bit set", -0.0F, " 0"},
      {"8", 8.0F, " 8"},
      {"-1", -1.0F, "-1"},
      {"0.5", 0.5F, " .5"},
      {"-0.5", -0.5F, "-.5"},
      {"the single nearest 2/3", 2.0F / 3.0F, " .6666667"},
      {"9999999", 9999999.0F, " 9999999"},
      {"-9999999", -9999999.0F, "-9999999"},
      {"1234567.75: the 8th digit rounds up", 1234567.75F, " 1234568"},
      {"10000000", 10000000.0F, " 1E+07"},
      {"12345678", 12345678.0F, " 1.234568E+07"},
      {"12345665: an 8th digit of exactly 5 goes up", 12345665.0F, " 1.234567E+07"},
      {"12345664", 12345664.0F, " 1.234566E+07"},
      {"the single nearest 0.0000001", 0.0000001F, " .0000001"},
      {"the single nearest 0.00000015", 0.00000015F, " 1.5E-07"},
      {"the single nearest 0.01234567", 0.01234567F, " 1.234567E-02"},
      {"the single nearest 0.1234567", 0.1234567F, " .1234567"},
      {"the single nearest -0.001234567", -0.001234567F, "-1.234567E-03"},
      {"the single nearest 0.0012345", 0.0012345F, " .0012345"},
      {"1234.5", 1234.5F, " 1234.5"},
      {"123456.7: six digits before the point", 123456.7F, " 123456.7"},
      {"1E+08", 1e8F, " 1E+08"},
      {"1.5E+10", 1.5e10F, " 1.5E+10"},
      // 1.000000476837158...: the 8th digit is 4. The shortest digits that
      // identify the single (1.0000005) would go up.
      {"1 and four units in the last place", fromBits(0x3F80'0004), " 1"},
      // 9.9999997473787516E-06: seven nines, then a 7 that carries them
      // over into a single digit one place higher.
      {"the single nearest 0.00001", 0.00001F, " .00001"},
      {"the single nearest 1E-37 (nines carry over)", 1e-37F, " 1E-37"},
      {"the single nearest 1E+38 (nines carry over)", 1e38F, " 1E+38"},
      {"99999992: seven nines, 8th digit 2", 99999992.0F, " 9.999999E+07"},
      {"the largest single", LargestSingle, " 3.402823E+38"},
      {"the negative largest single", -LargestSingle, "-3.402823E+38"},
      {"the smallest normal single", SmallestNormal, " 1.175494E-38"},
      {"the largest denormal single", fromBits(0x007F'FFFF), " 1.175494E-38"},
      {"the smallest denormal single", SmallestDenormal, " 1.401298E-45"},
      {"the negative smallest denormal single", -SmallestDenormal, "-1.401298E-45"},
      {"two smallest denormals", fromBits(2), " 2.802597E-45"},
      // Around powers of ten where singles are spaced more widely than
      // seven digits just under the power.
      {"6E013F3A, just over 1E+28", fromBits(0x6E01'3F3A), " 1E+28"},
      {"6E013F39, the single nearest 1E+28", fromBits(0x6E01'3F39), " 9.999999E+27"},
      {"006CE3EF, just over 1E-38", fromBits(0x006C'E3EF), " 1E-38"},
      {"006CE3EE, the single nearest 1E-38", fromBits(0x006C'E3EE), " 9.999999E-39"},
      {"1.1015625: 8th digit exactly 5", 1.1015625F, " 1.101563"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(formatNumber(c.Value), c.Text);
  }
}

// One entry and what reading it gives.
struct ParseCase {
  std::string_view Entry;
  float Value = 0;            // when read
  std::string_view LeftOver;  // the text from `end` on, when read
  std::optional<NumberError> Error;
  std::size_t Start = 0;
};

constexpr ParseCase reads(std::string_view entry, float value, std::string_view leftOver = "") {
  return {entry, value, leftOver, std::nullopt};
}
constexpr ParseCase readsFrom(std::string_view entry, std::size_t start, float value) {
  return {entry, value, "", std::nullopt, start};
}
constexpr ParseCase fails(std::string_view entry, NumberError error) {
  return {entry, 0, "", error};
}

constexpr NumberError Overflow = NumberError::Overflow;
constexpr NumberError TypeMismatch = NumberError::TypeMismatch;

void expectParse(const ParseCase& c) {
  SCOPED_TRACE(testing::Message() << "entry \"" << c.Entry << "\" from " << c.Start);
  const auto result = parseNumber(c.Entry, c.Start);
  if (c.Error) {
    ASSERT_FALSE(result.has_value()) << "read " << result->value;
    EXPECT_EQ(result.error(), *c.Error) << messageText(result.error());
    return;
  }
  ASSERT_TRUE(result.has_value()) << messageText(result.error());
  // Bit for bit, so that the sign of a zero counts too.
  EXPECT_EQ(bitsOf(result->value), bitsOf(c.Value))
      << "read " << result->value << ", want " << c.Value;
  ASSERT_LE(result->end, c.Entry.size());
  EXPECT_EQ(c.Entry.substr(result->end), c.LeftOver);
}

TEST(ParseNumber, DecimalForm) {
  const ParseCase cases[] = {
      reads("5", 5),
      reads("  5  ", 5),
      reads("005", 5),
      reads("5.", 5),
      reads("+5", 5),
      reads("-3", -3),
      reads("", 0),
      reads("   ", 0),
      reads("\t5\r\n", 5),
      reads("1 2", 12),
      reads("- 1 2 . 5", -12.5F),
      reads(".5", 0.5F),
      reads("-0", 0.0F),
      reads("-0.000", 0.0F),
      reads("0.25", 0.25F),
      reads("5A", 5, "A"),
      reads("5 A", 5, "A"),
      reads("abc", 0, "abc"),
      reads("5,6", 5, ",6"),
      reads("12:45678901", 12, ":45678901"),
      reads("1234567?90123", 1234567, "?90123"),
      reads("1+2", 1, "+2"),
      reads("1 +2", 1, "+2"),
      reads("+-1", 0, "-1"),
      reads("-", 0),
      reads(".", 0),
      readsFrom("A=12", 2, 12),
      readsFrom("A= -1.5E+2 ", 2, -150),
      reads("1.5", 1.5F),
      reads("16777217", 16777216.0F),  // the tie goes to the even neighbour
      reads("16777219", 16777220.0F),
      reads("16777217.0000000001", 16777216.0F),  // the double is 16777217 exactly
      reads("16777217.01", 16777218.0F),
      reads("-16777217", -16777216.0F),
      reads("3.14159265358979323846264338327950288", 3.14159265358979323846F),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, TwoPoints) {
  const ParseCase cases[] = {
      reads("..", 0),       reads(". .", 0),         reads("...", 0, "."),
      reads("-..", 0),      reads("..5", 0, "5"),    reads("..E5", 0, "E5"),
      reads("5..", 5, "."), reads(".5.", 0.5F, "."), reads("1.2.3", 1.2F, ".3"),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, Exponent) {
  const ParseCase cases[] = {
      reads("1E3", 1000),
      reads("1e3", 1000),
      reads("1D3", 1000),
      reads("1d3", 1000),
      reads("1E 3", 1000),
      reads("1 E + 3", 1000),
      reads("1E+3", 1000),
      reads("1E-3", 0.001F),
      reads("25E-1", 2.5F),
      reads("1E", 1),
      reads("1E+", 1),
      reads("1E-", 1),
      reads("E", 0),
      reads("E5", 0),
      reads("-E5", 0),
      reads(".E5", 0),
      reads("1E3.5", 1000, ".5"),
      reads("1E+-3", 1, "-3"),
      reads("1EE", 1, "E"),
      reads("1E3E", 1000, "E"),
      reads("1E0000000000000000000000000003", 1000),
      reads("0E99999999999999999999", 0),  // no significant digit: +0
      reads("-0E-99999999999999999999", 0),
      reads("1E-99999999999999999999", 0),
      fails("1E99999999999999999999", Overflow),
      reads("0.0000000000000000000000000000000000000000000000000001E50", 0.01F),
      reads("100000000000000000000000000000000000000000000000000E-49", 10),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, SignificantDigits) {
  const ParseCase cases[] = {
      // Digits after the 19th count only for their place before the point.
      reads("1234567890123456789", 1.234567890123456789e18F),
      reads("1234567890123456789012345", 1.234567890123456789e24F),
      reads("0000000000000000000001234567890123456789012", 1.234567890123456789e21F),
      reads("123456789012.3456789012345", 123456789012.3456789F),
      reads("12345678901234567890123.45", 1.234567890123456789e22F),
      reads("0.00000000000000000000000000012345", 1.2345e-28F),
      reads("100000000000000000000000000000000000000", 1e38F),
      fails("1000000000000000000000000000000000000000", Overflow),
      // 16777217 + 2^-29 (16777217.00000000186264515...) lies half-way
      // between two doubles. The first entry lies above it, but its first
      // 19 digits (...00186) below, so the double is 16777217 and the
      // single ties to even; 20 digits, or 19 rounded, would give the
      // double above and 16777218. The second has ...00187 in 19 digits.
      reads("16777217.000000001863", 16777216.0F),
      reads("16777217.0000000018700000", 16777218.0F),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, LimitsAndDenormals) {
  const ParseCase cases[] = {
      fails("1E39", Overflow),
      fails("1E39!", Overflow),
      fails("-1E39", Overflow),
      fails("2E308", Overflow),
      fails("-2E308", Overflow),
      fails("1E400", Overflow),
      fails("1.797693134862315807E308", Overflow),
      // Half-way between the largest single and 2^128, and the doubles that
      // round to it.
      fails("3.402823567797336616E38", Overflow),
      fails("-3.402823567797336616E38", Overflow),
      fails("3.4028235677973366E38", Overflow),
      fails("340282356779733661637539395458142568447", Overflow),
      reads("3.4028235677973362E38", LargestSingle),
      reads("-3.4028235677973362E38", -LargestSingle),
      reads("3.4028235E38", LargestSingle),
      reads("1.1754943508222875E-38", SmallestNormal),
      reads("1.1754942106924411E-38", fromBits(0x007F'FFFF)),
      reads("1.401298464324817E-45", SmallestDenormal),
      reads("1E-45", SmallestDenormal),    // nearer to it than to 0
      reads("7.1E-46", SmallestDenormal),  // just over half of it
      reads("7E-46", 0),                   // just under half of it
      reads("-7E-46", -0.0F),
      // Half of it, 2^-150, is a tie between 0 and it, and goes to 0; any
      // double above goes up, any below goes down. Its 19 digits read as
      // the double 2^-150, and so do 16 digits that stand nearer to it than
      // to the next double.
      reads("7.006492321624085354E-46", 0),
      reads("-7.006492321624085354E-46", -0.0F),
      reads("7.006492321624086E-46", 0),
      reads("7.006492321624087E-46", SmallestDenormal),
      reads("-7.006492321624087E-46", -SmallestDenormal),
      reads("7.0064923216240846E-46", 0),
      reads("1.401298E-45", SmallestDenormal),
      reads("-1.401298E-45", -SmallestDenormal),
      // 1.5 and 2.5 smallest denormals: ties go to the even one, 2.
      reads("2.101947696487255606E-45", fromBits(2)),
      reads("3.503246160812042677E-45", fromBits(2)),
      reads("1E28", fromBits(0x6E01'3F39)),
      reads("1E-38", fromBits(0x006C'E3EE)),
      reads("1E-50", 0),
      reads("-1E-50", -0.0F),
      reads("1E-310", 0),  // a denormal double
      reads("1E-400", 0),  // below every double
      reads("-1E-400", -0.0F),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

// Entries that are hard to read right, against the C library's reading of
// the same decimal value (strtod, to the nearest double) taken to the
// nearest single; Overflow where that single is infinite. An entry of more
// than 19 significant digits is read by the library as its first 19
// (LibraryText).
TEST(ParseNumber, HardEntriesReadAsTheCLibraryReadsThemToASingle) {
  struct Case {
    std::string_view Entry;
    const char* Name;
    std::string_view LibraryText = {};
  };
  // Most of them lie just off a point halfway between two singles, within
  // half a unit of a double of it: the nearest double is that point, which
  // then goes to the even single, although the entry itself is nearer to
  // the other one.
  const Case cases[] = {
      {"1.0000000596046448", "over 1 + 2^-24 by less than half a double's unit: 1"},
      {"-1.0000000596046448", "the same, negative: -1"},
      {"1.0000000596046449", "over 1 + 2^-24 by more: the single above 1"},
      {"1.0000000596046448865", "20 digits: the 20th would take the double past the midpoint",
       "1.000000059604644886"},
      {"1.267650675786093128E30", "over 2^100 + 2^76: 2^100"},
      {"3.503246160812042678E-45", "over 2.5 smallest denormals: two of them"},
      {"3.402823567797336615E38", "under the single overflow edge, whose double it reads as"},
      {"3.402823567797336427E38", "under the double halfway to that edge: the largest single"},
      {"3.402823567797336428E38", "over it: Overflow"},
  };
  for (const Case& c : cases) {
    const std::string library(c.LibraryText.empty() ? c.Entry : c.LibraryText);
    SCOPED_TRACE(testing::Message() << "entry \"" << c.Entry << "\": " << c.Name);
    const auto nearest = static_cast<float>(std::strtod(library.c_str(), nullptr));
    const auto result = parseNumber(c.Entry, 0);
    if (std::isinf(nearest)) {
      ASSERT_FALSE(result.has_value()) << "read " << result->value;
      EXPECT_EQ(result.error(), NumberError::Overflow);
      continue;
    }
    ASSERT_TRUE(result.has_value()) << messageText(result.error());
    EXPECT_EQ(bitsOf(result->value), bitsOf(nearest))
        << "read " << std::hexfloat << result->value << ", the library " << nearest;
    EXPECT_EQ(result->end, c.Entry.size());
  }
}

// nearestDouble(digits, power) against the C library's reading of
// "<digits>e<power>": the same double, bit for bit (infinity included).
void expectNearestDoubleAsTheLibrary(std::uint64_t digits, std::int64_t power) {
  const std::string text = std::to_string(digits) + "e" + std::to_string(power);
  SCOPED_TRACE(text);
  const double library = std::strtod(text.c_str(), nullptr);
  const double nearest = nearestDouble(digits, power);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(nearest), std::bit_cast<std::uint64_t>(library))
      << "gives " << std::hexfloat << nearest << ", the library " << library;
}

// Where a double's rounding is hard: exact ties, the denormal boundary,
// the ends of the range. Most of these read as 0 or Overflow as entries,
// so they are checked on the double itself.
TEST(NearestDouble, HardCasesAsTheCLibrary) {
  struct Case {
    std::uint64_t Digits;
    std::int64_t Power;
    const char* Name;
  };
  const Case cases[] = {
      {9007199254740993, 0, "2^53 + 1, halfway between two doubles: to the even 2^53"},
      {9007199254740995, 0, "2^53 + 3, halfway: to the even 2^53 + 4"},
      {18014398509481986, 0, "2^54 + 2, halfway: to the even 2^54"},
      {9007199254740993000, -3, "2^53 + 1 in 19 digits, a quotient without remainder"},
      {9007199254740993001, -3, "just over 2^53 + 1: up"},
      {45035996273704965, -1, "2^52 + 1/2, halfway: to the even 2^52"},
      // Past 64 bits the digits times 5^power show a tie in their top bits,
      // with a 1 further down, in the last limb kept or in a limb below it.
      {6466147605252357489, 3, "a tie in the top 64 bits, a 1 below: up"},
      {9855609445811077857U, 16, "a tie in the top 64 bits, a 1 whole limbs below: up"},
      {22250738585072011, -324, "under the midpoint of the largest denormal and 2^-1022"},
      {22250738585072012, -324, "over it: 2^-1022"},
      {2225073858507201136, -326, "that midpoint, 19 digits under it"},
      {2225073858507201137, -326, "that midpoint, 19 digits over it"},
      {49406564584124654, -340, "the smallest denormal"},
      {24703282292062327, -340, "under half the smallest denormal: 0"},
      {24703282292062328, -340, "over half the smallest denormal: the smallest denormal"},
      {9999999999999999999U, -343, "the largest 19 digits below 10^-324: 0"},
      {17976931348623157, 292, "the largest double"},
      {17976931348623158, 292, "under the midpoint of the largest double and 2^1024"},
      {1797693134862315807, 290, "that midpoint, 19 digits under it: the largest double"},
      {1797693134862315808, 290, "that midpoint, 19 digits over it: infinity"},
      {1, 308, "10^308"},
      {1, 309, "10^309: infinity"},
      {1234567890123456789, -330, "19 digits among the denormals"},
      {4503599627370497, 22, "the quick way's largest power, past 2^52 digits"},
      {9007199254740993, -22, "the quick way's smallest power, past 2^53 digits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    expectNearestDoubleAsTheLibrary(c.Digits, c.Power);
  }
}

// Every power of ten that the exact way can meet, with the shortest and the
// longest digits and some between: the whole numbers at their largest
// (19 digits times 10^308, or over 5^342) must fit.
TEST(NearestDouble, EveryPowerAsTheCLibrary) {
  constexpr std::uint64_t DigitsCases[] = {1,       9999999999999999999U, 9007199254740993,
                                           1234567, 4999999999999999999U, 7205759403792793};
  for (std::int64_t power = -350; power <= 320; ++power) {
    for (const std::uint64_t digits : DigitsCases) expectNearestDoubleAsTheLibrary(digits, power);
  }
}

// The texts of the smallest denormals, which print with seven digits that
// lie off their values, read back as the same singles, of either sign.
TEST(ParseNumber, SmallestDenormalsTextsReadBack) {
  for (std::uint32_t bits = 1; bits <= 16; ++bits) {
    for (const float value : {fromBits(bits), -fromBits(bits)}) {
      const std::string text = formatNumber(value);
      SCOPED_TRACE(testing::Message() << bits << " smallest denormals: \"" << text << "\"");
      const auto read = parseNumber(text, 0);
      ASSERT_TRUE(read.has_value()) << messageText(read.error());
      EXPECT_EQ(read->end, text.size());
      EXPECT_EQ(bitsOf(read->value), bitsOf(value)) << "read " << read->value;
    }
  }
}

TEST(ParseNumber, RadixForm) {
  const ParseCase cases[] = {
      reads("&H1F", 31),
      reads("&h1f", 31),
      reads("  &H1F", 31),
      reads("&O17", 15),
      reads("&o17", 15),
      reads("&17", 15),
      reads("&", 0),
      reads("&H", 0),
      reads("&O", 0),
      reads("&H-", 0),
      reads("&-", 0),
      reads("&Z", 0, "Z"),
      reads("&8", 0, "8"),
      reads("&O8", 0, "8"),
      reads("&HG", 0, "G"),
      reads("&H 1", 0, " 1"),
      reads("&H1 2", 1, " 2"),
      reads("&H+1F", 31),
      reads("&H-1", -1),
      reads("&H-8000", -32768),
      reads("&HFFFF", -1),
      reads("&H8000", -32768),
      reads("&H7FFF", 32767),
      reads("&HFFFF&", 65535),
      reads("&H8000&", 32768),
      reads("&H10000", 65536),
      reads("&HFFFFFFFF", -1),
      reads("&H80000000", -2147483648.0F),
      reads("&H7FFFFFFF", 2147483647.0F),
      reads("&H-80000000", -2147483648.0F),
      reads("&H-80000001", 2147483647.0F),  // taken modulo 2^32
      reads("&H-FFFF0001", -1),             // 65535 after the modulo, then 16 bits
      reads("&H000000000001", 1),
      // A digit that would take the value past 32 bits is not used.
      reads("&H100000000", 268435456, "0"),
      reads("&HFFFFFFFFF", -1, "F"),
      reads("&O37777777777", -1),
      reads("&O40000000000", 536870912, "0"),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, TypeSuffix) {
  const ParseCase cases[] = {
      reads("5%", 5),
      reads("5!", 5),
      reads("5#", 5),
      reads("5&", 5),
      reads("5 %", 5),
      reads("5%%", 5, "%"),
      reads("1.5!", 1.5F),
      reads("1E3#", 1000),
      fails("1.5%", TypeMismatch),
      fails("70000%", TypeMismatch),
      fails("1E39%", TypeMismatch),  // the suffix is tested before the limits
      fails("1E2%", TypeMismatch),
      fails("5.%", TypeMismatch),
      fails("5.&", TypeMismatch),
      reads("%", 0),  // nothing used before it
      reads("&H%", 0),
      reads("&H&", 0),
      reads("!", 0),
      fails("-%", TypeMismatch),
      fails(".%", TypeMismatch),
      fails("..&", TypeMismatch),
      reads("-0%", 0),
      reads("32767%", 32767),
      fails("32768%", TypeMismatch),
      reads("-32768%", -32768),
      fails("-32769%", TypeMismatch),
      reads("000000000000000000000032767%", 32767),
      fails("99999999999999999999%", TypeMismatch),
      reads("2147483647&", 2147483647.0F),
      fails("2147483648&", TypeMismatch),
      reads("-2147483648&", -2147483648.0F),
      fails("-2147483649&", TypeMismatch),
      fails("12345678901234567890&", TypeMismatch),
      // Radix numbers: "%" holds for the value as read, "&" for one not
      // taken modulo 2^32.
      reads("&H1F%", 31),
      reads("&HFFFF%", -1),
      reads("&H8000%", -32768),
      fails("&H10000%", TypeMismatch),
      fails("&HFFFFFFFF%", TypeMismatch),
      fails("&HFFFFFFFF&", TypeMismatch),
      fails("&H80000000&", TypeMismatch),
      reads("&H7FFFFFFF&", 2147483647.0F),
      reads("&H-1&", -1),
      reads("&H-80000000&", -2147483648.0F),
      reads("&HFFFF!", -1),
      reads("&HFFFF#", -1),
      reads("&HFFFF@", -1),
      reads("&HFFFFFFFF@", -1),
      reads("&H1F %", 31, " %"),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

TEST(ParseNumber, CurrencySuffix) {
  const ParseCase cases[] = {
      reads("@", 0),
      reads("-@", 0),
      reads("5@", 5),
      reads("5.@", 5),
      reads("1.2345@", 1.2345F),
      reads("1.2 3 4 5@", 1.2345F),
      fails("1.23456@", TypeMismatch),
      fails("1.23450@", TypeMismatch),  // five places, even if the last is 0
      fails("0.00001@", TypeMismatch),
      fails("1E2@", TypeMismatch),
      fails("E@", TypeMismatch),
      reads("922337203685477@", 922337203685477.0F),
      fails("922337203685478@", TypeMismatch),
      // The limit holds for the number as written, although both of these
      // are the same double.
      reads("922337203685477.5807@", 922337203685477.5807F),
      fails("922337203685477.5808@", TypeMismatch),
      reads("-922337203685477.5808@", -922337203685477.5808F),
      fails("-922337203685477.5809@", TypeMismatch),
      reads("00000922337203685477.580@", 922337203685477.58F),
      fails("9223372036854775807@", TypeMismatch),
      fails("12345678901234567890.1@", TypeMismatch),
  };
  for (const ParseCase& c : cases) expectParse(c);
}

// Blanks inside a decimal number and before its suffix are ignored: with a
// blank (of each kind in turn) at any place, an entry reads the same.
TEST(ParseNumber, BlanksInsideADecimalNumberChangeNothing) {
  const std::string_view entries[] = {
      "3.14159265358979323846264338327950288",
      "-0.000000000000000000001234567890123456789E+10",
      "123456789012345678901234567890",
      "00000000000000000000000012345678901234567890123",
      "16777217.000000001863",
      "16777217.0000000018700000",
      "922337203685477.5807@",
      "922337203685477.5808@",
      "-1.5D-3",
      "1234567890123456789012%",
      "-32768%",
      "1E39",
  };
  constexpr std::string_view Blanks = " \t\n\r";
  for (const std::string_view entry : entries) {
    const auto plain = parseNumber(entry, 0);
    for (std::size_t at = 0; at < entry.size(); ++at) {
      std::string spaced(entry);
      spaced.insert(at, 1, Blanks[at % Blanks.size()]);
      SCOPED_TRACE(testing::Message() << "entry \"" << spaced << "\"");
      const auto read = parseNumber(spaced, 0);
      ASSERT_EQ(read.has_value(), plain.has_value());
      if (plain) {
        EXPECT_EQ(bitsOf(read->value), bitsOf(plain->value));
        EXPECT_EQ(read->end, plain->end + 1);
      } else {
        EXPECT_EQ(read.error(), plain.error());
      }
    }
  }
}

// The text of every whole number the game can show is its own digits.
TEST(FormatNumber, WholeNumbersShowAllTheirDigits) {
  std::array<char, 16> expected;
  for (std::int32_t i = -9'999'999; i <= 9'999'999; ++i) {
    expected[0] = i < 0 ? '-' : ' ';
    const char* end =
        std::to_chars(expected.data() + 1, expected.data() + expected.size(), i < 0 ? -i : i).ptr;
    const std::string_view want(expected.data(), static_cast<std::size_t>(end - expected.data()));
    const std::string text = formatNumber(static_cast<float>(i));
    if (text != want) {
      ADD_FAILURE() << i << " gives \"" << text << "\"";
      return;
    }
  }
}

// A sample of singles: a stride through the finite bit patterns, of either
// sign in turn, and the neighbours of every power of two among the
// denormals and of every power of ten, of both signs.
std::vector<float> sampleOfSingles() {
  std::vector<float> sample;
  const auto add = [&](std::uint32_t bits) {
    const float value = fromBits(bits);
    if (std::isfinite(value)) {
      sample.push_back(value);
      sample.push_back(-value);
    }
  };
  bool negative = false;
  for (std::uint64_t bits = 0; bits < 0x7F80'0000; bits += 7919) {
    const float value = fromBits(static_cast<std::uint32_t>(bits));
    sample.push_back(negative ? -value : value);
    negative = !negative;
  }
  for (std::uint32_t bit = 0; bit <= 23; ++bit) {
    const std::uint32_t power = std::uint32_t{1} << bit;
    add(power - 1);
    add(power);
    add(power + 1);
  }
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const auto nearest = static_cast<float>(std::pow(10.0, exponent));
    const std::int64_t bits = bitsOf(nearest);
    for (std::int64_t near = std::max<std::int64_t>(bits - 2, 0); near <= bits + 2; ++near) {
      add(static_cast<std::uint32_t>(near));
    }
  }
  add(0x7F7F'FFFF);
  return sample;
}

TEST(FormatNumber, TextHasItsShape) {
  for (const float value : sampleOfSingles()) {
    const std::string text = formatNumber(value);
    SCOPED_TRACE(testing::Message()
                 << "bits " << std::hex << bitsOf(value) << ": \"" << text << "\"");
    ASSERT_GE(text.size(), 2U);
    ASSERT_LE(text.size(), 13U);
    ASSERT_EQ(text[0], value < 0 ? '-' : ' ');
    ASSERT_EQ(text.find_first_of(" \t\r\n", 1), std::string::npos);
  }
}

// Reads back the entry that a number text makes: sign and body, no blanks.
std::expected<ParsedNumber, NumberError> readBack(std::string_view text) {
  return parseNumber(text[0] == ' ' ? text.substr(1) : text, 0);
}

// Whether `below` is the text of seven nines right under the power of ten
// `power` (" 1E+28" and " 9.999999E+27", say).
bool isSevenNinesUnder(std::string_view power, std::string_view below) {
  const auto exponentOf = [](std::string_view text) {
    int exponent = 0;
    const std::size_t letter = text.find('E');
    if (letter == std::string_view::npos) return 99;
    const std::size_t digits = letter + (text[letter + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + digits, text.data() + text.size(), exponent);
    return exponent;
  };
  return power.size() > 2 && power.substr(1, 2) == "1E" && below.substr(1, 9) == "9.999999E" &&
         power[0] == below[0] && exponentOf(below) == exponentOf(power) - 1;
}

// Typed back in, a number text reads as a value with the same text, with
// one exception: the single nearest a power of ten can lie under it, where
// singles are spaced more widely than seven digits, and then shows as seven
// nines (" 1E+28" reads back as " 9.999999E+27"). The value read back is
// settled either way: its own text reads back to it.
TEST(FormatNumber, TextReadsBackToItself) {
  for (const float value : sampleOfSingles()) {
    const std::string text = formatNumber(value);
    SCOPED_TRACE(testing::Message()
                 << "bits " << std::hex << bitsOf(value) << ": \"" << text << "\"");
    const auto read = readBack(text);
    ASSERT_TRUE(read.has_value()) << messageText(read.error());
    ASSERT_EQ(read->end + (text[0] == ' ' ? 1 : 0), text.size());
    const std::string back = formatNumber(read->value);
    if (back != text) {
      ASSERT_TRUE(isSevenNinesUnder(text, back)) << "reads back as " << back;
    }
    const auto again = readBack(back);
    ASSERT_TRUE(again.has_value()) << messageText(again.error());
    ASSERT_EQ(bitsOf(again->value), bitsOf(read->value)) << "reads back as " << back;
  }
}

}  // namespace
}  // namespace qv
