// Taking the one item an entry line must hold: a number or a text.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.h"

namespace qv {

// Why a line could not be read: a conversion error with its message, or
// nothing to say (letters, a comma, more than one item).
struct Unreadable {
  std::optional<NumberError> Error;
};

std::expected<float, Unreadable> takeNumberItem(std::string_view line);
std::expected<std::string, Unreadable> takeTextItem(std::string_view line);

}  // namespace qv
