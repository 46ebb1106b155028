// The keys that the page queues: each the physical key of one browser key
// event, in one number, which the PC's keyboard model turns into a PC key.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace qv::platform::web {

// A queued key is one non-negative number: bits 0-7 the key's place as a
// USB HID keyboard usage (0: text without a key), bits 8-12 the modifiers
// held (pc::modifier's bits), bits 13-28 the one character that the key
// typed or carries, a code point of the Basic Multilingual Plane (0: none;
// the page sends U+FFFD for any beyond it, none of which the PC has). Any
// negative number means no key.
inline constexpr int EntryModifiersShift = 8;
inline constexpr int EntryTextShift = 13;

// The PC key of a queued number, as the PC's keyboard model decides it;
// nothing for a key that the PC does not deliver (a modifier alone, a
// character that code page 437 lacks).
std::optional<Key> keyOfPageCode(std::int32_t code);

}  // namespace qv::platform::web
