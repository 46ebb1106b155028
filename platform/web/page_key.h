// The keys that the page queues, as one number each.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace qv::platform::web {

// A queued key is one non-negative number: bits 0-7 its PC scan code,
// bits 8-28 a character, bit 29 set when that character is a Unicode code
// point (typed text) rather than a PC character code (Enter, Ctrl+letter).
// Any negative number means no key.
inline constexpr std::int32_t UnicodeFlag = 1 << 29;

// The PC key of a queued number. A typed character that code page 437
// lacks gives no key, as the PC has no way to type it.
std::optional<Key> keyOfPageCode(std::int32_t code);

}  // namespace qv::platform::web
