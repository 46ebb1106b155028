/*
 * Unpacks a queued number into usage, modifiers and text, from which pc::pcKeys decides the key,
 * if any.
 */
#include "platform/web/page_key.h"

#include <string_view>

#include "platform/pc/pc_keyboard.h"

namespace qv::platform::web {

std::optional<Key> keyOfPageCode(std::int32_t code) {
  if (code < 0) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(code);
  const auto usage = static_cast<std::uint8_t>(value & 0xFFU);
  const auto modifiers =
      static_cast<pc::Modifiers>((value >> EntryModifiersShift) & pc::modifier::All);
  // Usage 4 with 'a' and no modifiers is 0xC2004: 0x61 shifted up by 13, plus 4.
  const char32_t text = (value >> EntryTextShift) & 0xFFFFU;
  // The view points at the local `text`, which must outlive the pcKeys call.
  const std::u32string_view typed =
      text != 0 ? std::u32string_view(&text, 1) : std::u32string_view();
  // One character gives at most one key.
  const std::vector<Key> keys = pc::pcKeys({usage, modifiers, typed});
  if (keys.empty()) return std::nullopt;
  return keys.front();
}

}  // namespace qv::platform::web
