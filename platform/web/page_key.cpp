/*
 * Splits a queued number into scan code and character, and translates typed text through code page
 * 437.
 */
#include "platform/web/page_key.h"

#include "platform/cp437.h"

namespace qv::platform::web {

std::optional<Key> keyOfPageCode(std::int32_t code) {
  if (code < 0) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(code);
  const auto scan = static_cast<std::uint8_t>(value & 0xFFU);
  const std::uint32_t character = (value >> 8U) & 0x1FFFFFU;
  if ((value & static_cast<std::uint32_t>(UnicodeFlag)) == 0) {
    // A PC code must fit a byte: 0x1000D carries character 0x100, which the cast below would cut
    // to 0.
    if (character > 0xFFU) return keys::Unknown;
    return Key{static_cast<std::uint8_t>(character), scan};
  }
  const std::optional<std::uint8_t> pc = cp437::codeOfCharacter(character);
  if (!pc) return std::nullopt;
  return Key{*pc, scan};
}

}  // namespace qv::platform::web
