#include "platform/web/page_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace qv::platform::web {
namespace {

std::int32_t pcCode(std::uint32_t character, std::uint32_t scan) {
  return static_cast<std::int32_t>((character << 8U) | scan);
}
std::int32_t text(std::uint32_t codePoint, std::uint32_t scan) {
  return UnicodeFlag | static_cast<std::int32_t>((codePoint << 8U) | scan);
}

TEST(PageKey, QueuedNumbersAsPcKeys) {
  struct Case {
    const char* Name;
    std::int32_t Code;
    std::optional<Key> Expected;
  };
  const Case cases[] = {
      {"no key", -1, std::nullopt},
      {"Enter", pcCode(13, 28), keys::Enter},
      {"Ctrl+Break", pcCode(0, 0), keys::CtrlBreak},
      {"Ctrl+C", pcCode(3, 46), keys::CtrlC},
      {"Left, no character", pcCode(0, 75), Key{0, 75}},
      {"a PC code past 255", pcCode(0x100, 0), keys::Unknown},
      {"typed ASCII keeps its scan code", text('7', 8), Key{'7', 8}},
      {"a typed character of code page 437", text(0xE9, 3), Key{130, 3}},
      {"a typed box line", text(0x2500, 0), Key{196, 0}},
      {"a PC glyph of a control code is no character", text(0x263A, 0), std::nullopt},
      {"a character outside code page 437", text(0x1F600, 0), std::nullopt},
      {"the largest code point", text(0x10FFFF, 0xFF), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(keyOfPageCode(c.Code), c.Expected);
  }
}

}  // namespace
}  // namespace qv::platform::web
