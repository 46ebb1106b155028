#include "tests/dos/x87/x87_proof.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/number_entry.h"
#include "console/number_text.h"
#include "game/guess_game.h"
#include "game/random_source.h"
#include "game/secret.h"

namespace qv::x87_proof {
namespace {

// Entries whose reading depends on how each step rounds. An entry goes to
// the nearest double first and then to the nearest single, which is not
// always the single nearest to the entry itself: where the nearest double
// is the halfway point between two singles, its tie goes to the even one
// whatever side the entry lies on. A machine that rounds differently
// anywhere on the way (to 64 bits instead of 53, or twice below the
// double's exponent range) reads some of these differently.
//
// "h" below is a halfway point between two singles. "Ties to even" rows
// lie a few units of their 19th digit from h, on the side away from the
// even single: their nearest double is h itself. "Step" rows lie three
// quarters of a double's last place from h: their nearest double is the
// one beside h, and their single is the one on their own side.
constexpr std::string_view Entries[] = {
    // h = 1 + 3 x 2^-24: ties to even (up), a step below, a step above.
    "1.000000178813934324",
    "1.000000178813934159",
    "1.000000178813934492",
    // The same h in full, longer than the 19 digits that count.
    "1.000000178813934326171875",
    // h = 1 + 5 x 2^-24: ties to even (down), a step below, a step above.
    "1.000000298023223879",
    "1.000000298023223710",
    "1.000000298023224043",
    // h beside 0.1: ties to even (down), a step below, a step above.
    "9.999999776482582095E-2",
    "9.999999776482580426E-2",
    "9.999999776482583757E-2",
    // h beside 1E10, 1E30 and 1E-30: ties to even, then a step on each side.
    "1.000000051199999998E10",
    "1.000000051199999833E10",
    "1.000000051200000166E10",
    "9.999999772685343567E29",
    "9.999999772685341903E29",
    "9.999999772685345234E29",
    "9.999999561513028178E-31",
    "9.999999561513026515E-31",
    "9.999999561513029846E-31",
    // h just under the largest single: ties to even (down), a step each side.
    "3.402823364973240582E38",
    "3.402823364973240013E38",
    "3.402823364973241146E38",
    // Exactly halfway, few digits: the tie alone decides.
    "16777217",
    "16777219",
    "33554434",
    "8388608.5",
    "8388609.5",
    "-8388609.5",

    // Single denormals: 2^-150 (between 0 and the smallest denormal),
    // 3 x 2^-150, 5 x 2^-150, the middle of the denormals, and the halfway
    // point between the largest denormal and the smallest normal; each with
    // ties to even, then a step below and a step above.
    "7.006492321624085357E-46",
    "7.006492321624084187E-46",
    "7.006492321624086521E-46",
    "2.101947696487225604E-45",
    "2.101947696487225256E-45",
    "2.101947696487225956E-45",
    "3.503246160812042680E-45",
    "3.503246160812042093E-45",
    "3.503246160812043260E-45",
    "5.877472454760669705E-39",
    "5.877472454760668723E-39",
    "5.877472454760670681E-39",
    "1.175494280757364289E-38",
    "1.175494280757364095E-38",
    "1.175494280757364487E-38",
    // The smallest denormal and the smallest normal, as usually written.
    "1.4E-45",
    "1.401298464324817E-45",
    "1.17549435E-38",
    "-1.4E-45",

    // Double denormals: every one is 0 as a single, with its sign.
    "4.9406564584124654E-324",
    "2.4703282292062327E-324",
    "2.4703282292062328E-324",
    "1E-310",
    "-1E-310",
    "2.2250738585072014E-308",
    "1E-400",

    // The single's overflow edge. H, halfway between the largest single and
    // 2^128, is a double: an entry whose nearest double is H or more gives
    // Overflow. Its first 19 digits; one unit more; the two entries either
    // side of the halfway point between H and the double below it (the one
    // below reads as the largest single, the one above as H); the largest
    // single in 19 digits and as usually written; a little past H.
    "3.402823567797336616E38",
    "3.402823567797336617E38",
    "3.402823567797336427E38",
    "3.402823567797336428E38",
    "3.402823466385288598E38",
    "3.4028234663852886E38",
    "3.4028235E38",
    "-3.4028235E38",
    "3.40282357E38",
    "1E39",
    // The double's own overflow edge.
    "1.7976931348623157E308",
    "1.797693134862315807E308",
    "2E308",

    // 19 digits and more: only the first 19 count, the rest for their place.
    "1234567890123456789",
    "9999999999999999999",
    "12345678901234567890123",
    "1234567890.123456789012",
    ".1000000000000000055511151231257827",
    "0000000000001.000000119209289550781",
    "9007199254740993",

    // The quick way: digits and power of ten both exact doubles, one
    // multiplication or division.
    "1.5E-22",
    "1.5E-21",
    "123456789E10",
    "1E22",
    "1E23",
    ".0000000000000000000001",
    "9007199254740992E22",
    "9007199254740993E22",
    "4503599627370497E-22",
    // Quick-way entries whose product or quotient, rounded to the x87's 64
    // bits and then stored as a single, differs from the double's single:
    // the double lies on h, the 64-bit value beside it.
    "7346331202916391E10",
    "8017667369131232E-21",
    "6616152466036141E19",
    // ... and quick-way entries whose 64-bit value lies exactly halfway
    // between two doubles, so that storing it as a double rounds a second
    // time, onto h.
    "4274680350135895E-21",
    "6220626946853099E10",
    "4300829332567785E7",

    // A few of the ordinary ones.
    "5",
    "-3",
    ".5",
    "1E-50",
    "&HFFFF",
    "1.5%",
};

// Values given by their bits, so that no conversion of the compiler's
// stands between the table and the text.
struct NamedValue {
  std::uint32_t Bits;
  std::string_view Name;
};
constexpr NamedValue Values[] = {
    {0x00000000, "0"},
    {0x80000000, "-0"},
    {0x41000000, "8"},
    {0xBF800000, "-1"},
    {0x3F000000, "0.5"},
    {0xBF000000, "-0.5"},
    {0x3F2AAAAB, "the single nearest 2/3"},
    {0x4B18967F, "9999999, a step below 1E7"},
    {0x4996B43E, "1234567.75"},
    {0x4B189680, "1E7"},
    {0x4B189681, "a step above 1E7"},
    {0x4B3C614E, "12345678"},
    {0x4B3C6141, "12345665: an 8th digit of exactly 5"},
    {0x4B3C6140, "12345664"},
    {0x4996B434, "1234566.5: an 8th digit of exactly 5"},
    {0x4996B433, "1234566.375"},
    {0x3F810000, "1.0078125: an 8th digit of exactly 5"},
    {0x4B7FFFFF, "16777215"},
    {0x33D6BF95, "the single nearest 0.0000001"},
    {0x34210FB0, "the single nearest 0.00000015"},
    {0x3C4A457E, "the single nearest 0.01234567"},
    {0x3DCCCCCD, "the single nearest 0.1"},
    {0x3DCCCCCC, "a step below it"},
    {0x3F7FFFFF, "a step below 1"},
    {0x3F800001, "a step above 1"},
    {0x1AF1C900, "a step below 1E-22: the 8th digit carries through seven 9s"},
    // The 16 digits to nearest decide, not the exact value's 8th digit:
    // digits 8 to 17 of the exact value are 5000000020, 4999999989,
    // 5000000024 and 4999999981.
    {0x5E9FD92D, "5.759143500000002E18"},
    {0x614DE861, "2.373954499999999E20"},
    {0x19F4614B, "2.526830500000002E-23"},
    {0x36AFC14F, "5.237910499999998E-06"},
    {0x00000001, "2^-149, the smallest denormal"},
    {0x00000002, "2^-148"},
    {0x00000003, "3 x 2^-149"},
    {0x00400000, "2^-127"},
    {0x007FFFFF, "the largest denormal"},
    {0x00800000, "2^-126, the smallest normal"},
    {0x80000001, "-2^-149"},
    {0x7F7FFFFF, "the largest single"},
    {0xFF7FFFFF, "minus the largest single"},
    {0x7F000000, "2^127"},
};

constexpr int Games = 10000;
constexpr int GamesPerLine = 16;

constexpr std::string_view LineEnd = "\r\n";

void appendHex(std::string& line, std::uint32_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    line += "0123456789ABCDEF"[(value >> shift) & 0xF];
  }
}

void appendDecimal(std::string& line, std::uint32_t value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) line += digits[--count];
}

// The value's bits and its number text in quotes.
void appendValue(std::string& line, float value) {
  appendHex(line, std::bit_cast<std::uint32_t>(value), 8);
  line += " \"";
  line += formatNumber(value);
  line += '"';
}

void writeEntries(ProofOutput& out) {
  out.write("Entries: the text, the single's bits, its number text, the end");
  out.write(LineEnd);
  for (const std::string_view entry : Entries) {
    std::string line(entry);
    line += "  ";
    const auto parsed = parseNumber(entry, 0);
    if (parsed) {
      appendValue(line, parsed->value);
      line += ' ';
      appendDecimal(line, static_cast<std::uint32_t>(parsed->end));
    } else {
      line += messageText(parsed.error());
    }
    line += LineEnd;
    out.write(line);
  }
}

void writeValues(ProofOutput& out) {
  out.write("Values: the single's bits, its number text, what it is");
  out.write(LineEnd);
  for (const NamedValue& value : Values) {
    std::string line;
    appendValue(line, std::bit_cast<float>(value.Bits));
    line += "  ";
    line += value.Name;
    line += LineEnd;
    out.write(line);
  }
}

// Each secret as its four digits, a line of them at a time, and at the end
// the generator's state, which counts the rejected draws too.
void writeSecrets(ProofOutput& out) {
  out.write("Secrets of the first 10000 games");
  out.write(LineEnd);
  RandomSource random;
  GuessGame game;
  std::string line;
  for (int played = 1; played <= Games; ++played) {
    drawSecret(game, random);
    for (const float digit : game.Secret) line += static_cast<char>('0' + static_cast<int>(digit));
    if (played % GamesPerLine == 0 || played == Games) {
      line += LineEnd;
      out.write(line);
      line.clear();
    } else {
      line += ' ';
    }
  }
  line = "State after them: ";
  appendHex(line, random.state(), 6);
  line += LineEnd;
  out.write(line);
}

}  // namespace

void writeProof(ProofOutput& out) {
  writeEntries(out);
  writeValues(out);
  writeSecrets(out);
}

}  // namespace qv::x87_proof
