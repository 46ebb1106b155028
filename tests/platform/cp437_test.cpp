#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qv::platform {
namespace {

// Decodes one UTF-8 character that fills all of `bytes`; U+FFFFFFFF when
// `bytes` is not exactly one well-formed character.
char32_t decodeOne(std::string_view bytes) {
  constexpr char32_t Bad = 0xFFFFFFFF;
  if (bytes.empty()) return Bad;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // Bytes 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start an overlong
  // one, so all of these give length 0.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || length != bytes.size()) return Bad;
  // Strips the length marker from the lead byte. For E2 96 88 the mask is 0x0F and leaves 2; the
  // loop then makes 0x96 and at last 0x2588, the full block.
  char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0u) != 0x80u) return Bad;
    value = (value << 6) | (b & 0x3Fu);
  }
  // Turns down overlong forms: E0 81 81 decodes to 0x41, which is below 0x800 and belongs in one
  // byte.
  const char32_t smallest = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  return value < smallest ? Bad : value;
}

TEST(Cp437, GlyphsOfSpotCodes) {
  struct Spot {
    std::uint8_t Code;
    const char* Utf8;
  };
  const Spot spots[] = {
      {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x07, "•"}, {0x0A, "◙"},
      {0x0D, "♪"}, {0x1B, "←"}, {0x1F, "▼"}, {0x20, " "}, {0x41, "A"}, {0x7E, "~"},
      {0x7F, "⌂"}, {0x80, "Ç"}, {0x82, "é"}, {0x9B, "¢"}, {0x9E, "₧"}, {0xA9, "⌐"},
      {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"},
      {0xE6, "µ"}, {0xEA, "Ω"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(cp437::utf8Glyph(s.Code), s.Utf8) << "code " << int{s.Code};
  }
}

TEST(Cp437, NoGlyphIsAControlCharacter) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const std::string_view glyph = cp437::utf8Glyph(c);
    const char32_t decoded = decodeOne(glyph);
    // Stops here on a bad glyph, since the checks below need a decoded character.
    ASSERT_NE(decoded, 0xFFFFFFFFu) << "code " << code << " is not one UTF-8 character";
    EXPECT_EQ(decoded, cp437::codePoint(c)) << "code " << code;
    EXPECT_FALSE(decoded < 0x20 || decoded == 0x7F) << "C0 control for code " << code;
    // Needs the decoded value: U+0085 is the bytes C2 85, and neither of them is caught by the
    // byte check below.
    EXPECT_FALSE(decoded >= 0x80 && decoded <= 0x9F) << "C1 control for code " << code;
    for (const char byte : glyph) {
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte in the glyph of code " << code;
    }
    // Code 0 shows a blank just as 0x20 does, so it is left out of the search for duplicates.
    if (code != 0) {
      EXPECT_TRUE(seen.insert(decoded).second) << "code " << code << " twice";
    }
  }
}

TEST(Cp437, AsciiGlyphsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    const char glyph = cp437::asciiGlyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(glyph >= 0x20 && glyph < 0x7F) << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(glyph, static_cast<char>(code));
    }
  }
  EXPECT_EQ(cp437::asciiGlyph(0x82), 'e');
  EXPECT_EQ(cp437::asciiGlyph(0xC4), '-');
  EXPECT_EQ(cp437::asciiGlyph(0xB3), '|');
}

TEST(Cp437, TypedCharactersFindTheirCodes) {
  // The way there and back can only work if no two codes from 0x20 up share a code point.
  for (int code = 0x20; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(cp437::codeOfCharacter(cp437::codePoint(c)), c) << "code " << code;
  }
  EXPECT_EQ(cp437::codeOfCharacter(U'é'), 130);
  EXPECT_EQ(cp437::codeOfCharacter(U'€'), std::nullopt);
  // 0x85 is a valid code, but the character U+0085 is a control: a character's number must not
  // pass as its code.
  EXPECT_EQ(cp437::codeOfCharacter(U'\u0085'), std::nullopt);
  EXPECT_EQ(cp437::codeOfCharacter(U'\0'), std::nullopt);
  // The glyphs of the control codes are pictures, not keys.
  for (int code = 1; code < 0x20; ++code) {
    EXPECT_EQ(cp437::codeOfCharacter(cp437::codePoint(static_cast<std::uint8_t>(code))),
              std::nullopt)
        << "code " << code;
  }
}

}  // namespace
}  // namespace qv::platform
