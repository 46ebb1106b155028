// The reading of a number entry. Pure: no state, no I/O, no locale.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>

namespace qv {

// The two ways in which reading a number entry fails.
enum class NumberError { Overflow, TypeMismatch };

// "Overflow" or "Type mismatch".
std::string_view messageText(NumberError error);

struct ParsedNumber {
  float value;
  std::size_t end;  // index of the first character the number and its suffix did not use
};

// Reads a number from `text` (8-bit codes) at `start`.
std::expected<ParsedNumber, NumberError> parseNumber(std::string_view text, std::size_t start);

}  // namespace qv
