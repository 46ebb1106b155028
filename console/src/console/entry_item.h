// Taking the one item an entry line must hold: a number or a text.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_entry.h"

namespace qv {

// Why a line could not be read: a conversion error with its message, or
// nothing to say (letters, a comma, more than one item).
struct Unreadable {
  std::optional<NumberError> Error;
};

std::expected<float, Unreadable> takeNumberItem(std::string_view line);
// The text item is a part of `line`. (A view, not a string: clang before
// 16, which the fuzz build and clang-tidy use, cannot destroy a
// std::expected that holds a type with a destructor of its own.)
std::expected<std::string_view, Unreadable> takeTextItem(std::string_view line);

}  // namespace qv
