// Code page 437, the PC's character set: every code as a glyph in UTF-8 or
// in plain ASCII, and the way back from a typed character to its code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::platform::cp437 {

// The Unicode character that shows code `code`. The control codes 1 to 31
// and 127 are their PC glyphs (1 is U+263A), 0 is a blank and 255 the
// no-break space; nothing maps into U+0080 to U+009F.
char32_t codePoint(std::uint8_t code);

// The glyph of `code` as UTF-8 bytes (1 to 3 of them).
std::string_view utf8Glyph(std::uint8_t code);

// The glyph of `code` for a terminal that does not speak UTF-8: one
// printable ASCII character (ASCII as itself, é as e, box lines as + - |).
char asciiGlyph(std::uint8_t code);

// The code of a typed character: ASCII 32 to 126 as itself, and the code
// whose glyph it is for codes 127 to 255 (é is 130). The glyphs of codes 0
// to 31 are drawings of control codes, not characters, so they give nothing.
std::optional<std::uint8_t> codeOfCharacter(char32_t character);

}  // namespace qv::platform::cp437
