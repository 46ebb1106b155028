// The page's queued numbers as physical keys for the PC model (whose rules
// tests/pc/pc_keyboard_test.cpp holds): each field reaches the model.
#include "platform/web/page_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/pc/pc_keyboard.h"
#include "platform/pc/usb_usage.h"

namespace qv::platform::web {
namespace {

namespace usage = pc::usage;
using namespace pc::modifier;

// The number that the page queues for a key, as site/keymap.js makes it.
constexpr std::int32_t pageEntry(std::uint8_t usage, std::uint8_t modifiers, char16_t text) {
  // The key's usage takes the low 8 bits, the modifiers start at bit 8 and the character at bit
  // 13: Ctrl+C is 6 + 2 * 256 + 99 * 8192 = 811526. The largest character, 0xFFFF, ends at bit 28,
  // so the sign bit stays clear and a negative number is free to mean no key.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(usage) |
                                   (static_cast<std::uint32_t>(modifiers) << EntryModifiersShift) |
                                   (static_cast<std::uint32_t>(text) << EntryTextShift));
}

// The answer is compared as a character and a scan code, and the two can come from different
// fields. Ctrl on the A key with the text q gives character 17, as q is the 17th letter, but scan
// code 30, which belongs to the key that was pressed.
TEST(PageKey, QueuedNumbersAsPcKeys) {
  struct Case {
    const char* Name;
    std::int32_t Code;
    // Empty where the program must get no key: a negative number, a modifier pressed alone, or a
    // character that code page 437 lacks.
    std::optional<Key> Expected;
  };
  const Case cases[] = {
      {"no key", -1, std::nullopt},
      {"any negative number", INT32_MIN, std::nullopt},
      {"Enter", pageEntry(usage::Enter, 0, 0), keys::Enter},
      {"Ctrl+Pause is Ctrl+Break", pageEntry(usage::Pause, Ctrl, 0), keys::CtrlBreak},
      {"Ctrl+C with its letter", pageEntry(usage::A + 2, Ctrl, u'c'), keys::CtrlC},
      {"Ctrl+letter of the layout", pageEntry(usage::A, Ctrl, u'q'), Key{17, 30}},
      {"Shift reaches the model", pageEntry(usage::F1, Shift, 0), Key{0, 84}},
      {"Alt reaches the model", pageEntry(usage::PageUp, Alt, 0), Key{0, 153}},
      {"AltGr reaches the model", pageEntry(usage::A + 16, AltGr | Alt, u'@'), Key{'@', 16}},
      {"Num Lock reaches the model", pageEntry(usage::Numpad1 + 6, Shift | NumLock, 0),
       Key{0, scan::Home}},
      {"Shift+keypad 7 without Num Lock", pageEntry(usage::Numpad1 + 6, Shift, 0), Key{'7', 71}},
      {"a modifier alone", pageEntry(usage::ControlLeft, Ctrl, 0), std::nullopt},
      {"typed ASCII keeps its key's scan code", pageEntry(usage::Digit1 + 6, 0, u'7'), Key{'7', 8}},
      {"a typed character of code page 437", pageEntry(usage::Digit2, 0, u'\u00e9'), Key{130, 3}},
      {"text without a key", pageEntry(0, 0, u'\u2500'), Key{196, 0}},
      {"a character outside code page 437", pageEntry(0, 0, u'\u20ac'), std::nullopt},
      {"U+FFFD, as the page sends characters beyond the BMP", pageEntry(0, 0, u'\uFFFD'),
       std::nullopt},
      {"bits above the character are not read", pageEntry(0, 0, u'5') | (1 << 29), Key{'5', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(keyOfPageCode(c.Code), c.Expected);
  }
}

// pageEntry takes its shifts from named constants, so cases built with it alone need not notice
// when a constant moves. The plain numbers here do.
TEST(PageKey, TheNumbersThatThePageQueues) {
  // tests/web/keymap.test.js expects the page to queue these same numbers
  // for these keydowns: the two sides agree on the layout of a number.
  struct Case {
    const char* Name;
    std::int32_t Queued;
    std::int32_t Entry;
  };
  // AltGr+Q adds up as 20 for the key, 14 * 256 for Ctrl, Alt and AltGr (2 + 4 + 8) and 64 * 8192
  // for the @, which makes 527892.
  const Case cases[] = {
      {"Ctrl+C", 811526, pageEntry(usage::A + 2, Ctrl, u'c')},
      {"AltGr+Q as Ctrl+Alt+AltGr, typing @", 527892,
       pageEntry(usage::A + 16, Ctrl | Alt | AltGr, u'@')},
      {"e acute on the 2 key", 1908767, pageEntry(usage::Digit2, 0, u'\u00e9')},
      {"keypad 7 with Num Lock", 454751, pageEntry(usage::Numpad1 + 6, NumLock, u'7')},
      {"Alt+Page Up", 1099, pageEntry(usage::PageUp, Alt, 0)},
      {"Ctrl+F11", 580, pageEntry(usage::F12 - 1, Ctrl, 0)},
      {"a line break's Enter", 40, pageEntry(usage::Enter, 0, 0)},
      {"the soft keyboard's Backspace", 42, pageEntry(usage::Backspace, 0, 0)},
      {"typed 5 without a key", 434176, pageEntry(0, 0, u'5')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Queued, c.Entry);
  }
}

}  // namespace
}  // namespace qv::platform::web
