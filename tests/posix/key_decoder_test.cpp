/*
 * Feeds byte strings to a KeyDecoder at made-up times and compares the keys that come out. One
 * table of cases serves two tests: the first hands over all the bytes at one instant, the second
 * one byte per millisecond, and both must end in the same keys. Each goes through feed, then
 * timeout, then takeKey until nothing is left. Time enters only as an argument, so no test sleeps.
 * The later tests look at the deadline itself: when an unfinished sequence ends, what a late byte
 * becomes and what a reset leaves behind.
 */
#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::platform::posix {
namespace {

using namespace std::chrono_literals;
using TimePoint = KeyDecoder::TimePoint;

using namespace ::qv::platform::keys;
// The cast gives codes from 128 up the same value whether char is signed or not: ch('\x82') has
// character 130.
constexpr Key ch(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}
// Character 0 with a scan code stands for a key that types no character, as F1 does with scan code
// 59.
constexpr Key grey(std::uint8_t scanCode) {
  return Key{0, scanCode};
}

// A fixed time, so results do not depend on the real clock; being past the epoch, it also differs
// from a default-made TimePoint.
const TimePoint Start = TimePoint{} + 1h;

// Writes both fields as numbers, so a failed comparison is readable even for control codes:
// ch('a') gives "{97,0}" and grey(59) gives "{0,59}".
std::string show(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& k : keys) {
    text += "{" + std::to_string(k.Character) + "," + std::to_string(k.Scan) + "}";
  }
  return text;
}

// Takes the finished keys only. A sequence still waiting for bytes yields nothing here until a
// timeout or a further byte ends it.
std::vector<Key> drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (const auto key = decoder.takeKey()) keys.push_back(*key);
  return keys;
}

// All bytes at once, then long enough for any unfinished sequence to end.
std::vector<Key> decodeAtOnce(const std::string& bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  for (const char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), Start);
  // One second is well past the 30 ms wait. For a lone "\x1b" it is this call that brings out
  // Escape.
  decoder.timeout(Start + 1s);
  return drain(decoder);
}

// One byte per read, 1 ms apart: a sequence split across reads.
std::vector<Key> decodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  TimePoint now = Start;
  std::vector<Key> keys;
  for (const char c : bytes) {
    decoder.feed(static_cast<std::uint8_t>(c), now);
    // The clock moves on before the timeout, which therefore asks 1 ms after the byte and must
    // leave the sequence open. The case with 40 parameter digits takes over 40 ms from its ESC to
    // its final byte and still counts as one sequence, because the wait starts again at each byte.
    now += 1ms;
    decoder.timeout(now);
    for (const Key& k : drain(decoder)) keys.push_back(k);
  }
  // Nothing follows the last byte, so only a time past the deadline can end a sequence left open
  // there.
  decoder.timeout(now + 1s);
  for (const Key& k : drain(decoder)) keys.push_back(k);
  return keys;
}

struct Case {
  const char* Name;
  // A std::string and not a C string, since one case holds a byte 0, which would end a C string
  // early.
  std::string Bytes;
  std::vector<Key> Keys;
};

// In the xterm forms the modifier parameter is 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta
// 8: the 7 in "\x1b[1;7D" is 1 + 2 + 4, Ctrl with Alt. When adding a row, mind that a hex escape
// swallows every hex digit after it, so a digit or a letter from a to f right behind "\x1b" needs
// a string literal of its own.
const std::vector<Case> Cases = {
    // Single bytes.
    {"printable ASCII", "aZ~ 5", {ch('a'), ch('Z'), ch('~'), ch(' '), ch('5')}},
    {"CR is Enter", "\r", {Enter}},
    {"LF is Enter", "\n", {Enter}},
    {"CR LF is one Enter", "\r\n", {Enter}},
    {"two LFs are two Enters", "\n\n", {Enter, Enter}},
    {"CR CR LF", "\r\r\n", {Enter, Enter}},
    {"DEL is Backspace", "\x7f", {Backspace}},
    {"Ctrl+H is Backspace", "\x08", {Backspace}},
    {"Tab", "\t", {Tab}},
    {"Ctrl+C", "\x03", {CtrlC}},
    {"Ctrl+backslash is Ctrl+Break", "\x1c", {CtrlBreak}},
    {"byte 0 is not Ctrl+Break", std::string(1, '\0'), {Unknown}},
    {"Ctrl+letters as their codes", "\x01\x05\x0b\x15\x1a", {ch(1), ch(5), ch(11), ch(21), ch(26)}},
    {"Ctrl+] Ctrl+^ Ctrl+_", "\x1d\x1e\x1f", {ch(29), ch(30), ch(31)}},
    {"bare Esc", "\x1b", {Escape}},

    // Cursor keys: CSI and SS3 (cursor-key mode).
    {"arrows CSI",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {grey(scan::Up), grey(scan::Down), grey(scan::Right), grey(scan::Left)}},
    {"arrows SS3",
     "\x1bOA\x1bOB\x1bOC\x1bOD",
     {grey(scan::Up), grey(scan::Down), grey(scan::Right), grey(scan::Left)}},
    {"Home: xterm, SS3, VT220/tmux, rxvt",
     "\x1b[H\x1bOH\x1b[1~\x1b[7~",
     {grey(scan::Home), grey(scan::Home), grey(scan::Home), grey(scan::Home)}},
    {"End: xterm, SS3, VT220/tmux, rxvt",
     "\x1b[F\x1bOF\x1b[4~\x1b[8~",
     {grey(scan::End), grey(scan::End), grey(scan::End), grey(scan::End)}},
    {"Ins Del PgUp PgDn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {grey(scan::Insert), grey(scan::Delete), grey(scan::PageUp), grey(scan::PageDown)}},

    // Function keys.
    {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {grey(59), grey(60), grey(61), grey(62)}},
    {"F1-F4 VT220/rxvt",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {grey(59), grey(60), grey(61), grey(62)}},
    {"F1-F5 Linux console",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {grey(59), grey(60), grey(61), grey(62), grey(63)}},
    {"F5-F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {grey(63), grey(64), grey(65), grey(66), grey(67), grey(68)}},
    {"F11 F12", "\x1b[23~\x1b[24~", {grey(scan::F11), grey(scan::F12)}},

    // Modifiers.
    {"Ctrl+Left Ctrl+Right xterm",
     "\x1b[1;5D\x1b[1;5C",
     {grey(scan::CtrlLeft), grey(scan::CtrlRight)}},
    {"Ctrl+End Ctrl+Home xterm", "\x1b[1;5F\x1b[1;5H", {grey(scan::CtrlEnd), grey(scan::CtrlHome)}},
    {"Ctrl+Left Ctrl+Right rxvt", "\x1bOd\x1bOc", {grey(scan::CtrlLeft), grey(scan::CtrlRight)}},
    {"Ctrl+End Ctrl+Home rxvt", "\x1b[8^\x1b[7^", {grey(scan::CtrlEnd), grey(scan::CtrlHome)}},
    {"Ctrl+Home Ctrl+End with ESC [ n;m ~",
     "\x1b[1;5~\x1b[4;5~",
     {grey(scan::CtrlHome), grey(scan::CtrlEnd)}},
    {"Ctrl+PgUp Ctrl+Del", "\x1b[5;5~\x1b[3;5~", {grey(132), grey(147)}},
    {"Shift+arrow is the arrow", "\x1b[1;2A\x1b[b", {grey(scan::Up), grey(scan::Down)}},
    {"Alt+Up xterm and rxvt", "\x1b[1;3A\x1b\x1b[A", {grey(152), grey(152)}},
    {"Meta counts as Alt", "\x1b[1;9D", {grey(155)}},
    {"Ctrl+Alt has no PC key", "\x1b[1;7D", {Unknown}},
    {"Shift+F1, Ctrl+F1 old SS3 forms",
     "\x1b[1;2P\x1bO1;5P\x1bO5P",
     {grey(84), grey(94), grey(94)}},
    {"Ctrl+F5 Alt+F12", "\x1b[15;5~\x1b[24;3~", {grey(98), grey(140)}},
    {"rxvt Shift ending is a final byte", "\x1b[2$a", {grey(scan::Insert), ch('a')}},
    {"rxvt Shift+F11 then a key", "\x1b[23$x", {grey(135), ch('x')}},
    {"rxvt Ctrl+Shift ending", "\x1b[3@", {grey(147)}},
    {"Linux F1 then a key", "\x1b[[Ax", {grey(59), ch('x')}},
    {"Shift+Tab", "\x1b[Z", {grey(scan::Tab)}},

    // Keypad in application mode.
    {"keypad digits and Enter",
     "\x1bOq\x1bOp\x1bOy\x1bOk\x1bOM",
     {ch('1'), ch('0'), ch('9'), ch('+'), Enter}},

    // Unknown sequences: consumed whole, one key, nothing typed.
    {"unknown ESC [ n ~", "\x1b[99~x", {Unknown, ch('x')}},
    {"bracketed paste marker", "\x1b[200~", {Unknown}},
    {"modifyOtherKeys", "\x1b[27;5;13~", {Unknown}},
    {"private parameters", "\x1b[?1;2c", {Unknown}},
    {"unknown letter", "\x1b[1;5X5", {Unknown, ch('5')}},
    {"keypad 5", "\x1b[E\x1bOE", {Unknown, Unknown}},
    {"intermediate byte", "\x1b[2 q", {Unknown}},
    {"overlong parameters", "\x1b[" + std::string(40, '1') + "~k", {Unknown, ch('k')}},
    {"unknown Linux final", "\x1b[[Z", {Unknown}},
    {"unfinished CSI at timeout", "\x1b[1;5", {Unknown}},
    {"unfinished SS3 at timeout", "\x1bO", {Unknown}},
    {"control byte breaks a sequence", "\x1b[1\x03", {Unknown, CtrlC}},
    {"ESC breaks a sequence", "\x1b[1\x1b[A", {Unknown, grey(scan::Up)}},

    // Alt with a key: one unknown key.
    {"Alt+x", "\x1bx", {Unknown}},
    {"Alt+Enter", "\x1b\r", {Unknown}},
    {"Alt+Esc", "\x1b\x1b", {Unknown}},
    {"Alt+e acute", "\x1b\xc3\xa9", {Unknown}},
    {"Alt+[ at timeout", "\x1b[", {Unknown}},

    // UTF-8.
    {"e acute is 130", "\xc3\xa9", {ch('\x82')}},
    {"C cedilla, light shade, house, no-break space",
     "\xc3\x87\xe2\x96\x91\xe2\x8c\x82\xc2\xa0",
     {ch('\x80'), ch('\xb0'), ch('\x7f'), ch('\xff')}},
    {"beta-like sharp s and micro", "\xc3\x9f\xc2\xb5", {ch('\xe1'), ch('\xe6')}},
    {"euro sign has no code", "\xe2\x82\xac", {Unknown}},
    {"smiley glyph of code 1 is not Ctrl+A", "\xe2\x98\xba", {Unknown}},
    {"four-byte character is one key", "\xf0\x9f\x98\x80z", {Unknown, ch('z')}},
    {"stray continuation byte", "\x80", {Unknown}},
    {"byte UTF-8 never uses", "\xff", {Unknown}},
    {"broken character, then the byte anew", "\xc3(", {Unknown, ch('(')}},
    {"unfinished character at timeout", "\xe2\x82", {Unknown}},
    {"surrogate is malformed", "\xed\xa0\x80", {Unknown, Unknown, Unknown}},
};

TEST(KeyDecoder, DecodesEachSequence) {
  for (const Case& c : Cases) {
    // EXPECT lets the loop go on, so one run names every row that fails.
    EXPECT_EQ(show(decodeAtOnce(c.Bytes)), show(c.Keys)) << c.Name;
  }
}

// Keys are taken after each byte here, so what the decoder remembers must not depend on when its
// caller takes them: "\r\n" still gives one Enter.
TEST(KeyDecoder, SequencesSplitAcrossReadsGiveTheSameKeys) {
  for (const Case& c : Cases) {
    EXPECT_EQ(show(decodeByteByByte(c.Bytes)), show(c.Keys)) << c.Name;
  }
}

TEST(KeyDecoder, BytesFromHalfOnAreUnknownWithoutUtf8) {
  // With UTF-8 on, these two bytes are one key, character 130; with it off, each byte is an
  // unknown key of its own.
  EXPECT_EQ(show(decodeAtOnce("\xc3\xa9", false)), show({Unknown, Unknown}));
  EXPECT_EQ(show(decodeAtOnce("a\x1b[A", false)), show({ch('a'), grey(scan::Up)}));
}

TEST(KeyDecoder, BareEscWaitsThirtyMillisecondsAfterTheLastByte) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.deadline());
  decoder.feed(0x1b, Start);
  // ASSERT, because the next line dereferences the deadline.
  ASSERT_TRUE(decoder.deadline());
  EXPECT_EQ(*decoder.deadline(), Start + 30ms);

  // A timeout that comes too early must change nothing, neither ending the ESC nor moving its
  // deadline. The times on both sides of 30 ms are checked, the exact instant is not.
  decoder.timeout(Start + 29ms);
  EXPECT_EQ(decoder.takeKey(), std::nullopt);
  decoder.timeout(Start + 31ms);
  EXPECT_EQ(show(drain(decoder)), show({Escape}));
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoder, DeadlineRunsFromTheLastByteOfTheSequence) {
  KeyDecoder decoder;
  decoder.feed(0x1b, Start);
  // Moves the deadline from 30 ms to 59 ms. That is why the timeout at 31 ms finds nothing to end
  // and the 'A' at 58 ms still completes the arrow.
  decoder.feed('[', Start + 29ms);
  decoder.timeout(Start + 31ms);
  EXPECT_EQ(decoder.takeKey(), std::nullopt);
  decoder.feed('A', Start + 58ms);
  EXPECT_EQ(show(drain(decoder)), show({grey(scan::Up)}));
}

TEST(KeyDecoder, ByteAfterTheDeadlineEndsTheEscFirstAndIsParsedAnew) {
  struct Late {
    const char* Name;
    std::string After;
    std::vector<Key> Keys;
  };
  const std::vector<Late> cases = {
      {"a letter", "x", {Escape, ch('x')}},
      {"an arrow's tail", "[A", {Escape, ch('['), ch('A')}},
      {"a whole arrow", "\x1b[A", {Escape, grey(scan::Up)}},
  };
  for (const Late& c : cases) {
    KeyDecoder decoder;
    decoder.feed(0x1b, Start);
    // No timeout is called between the ESC and these bytes, so feed itself has to see that the
    // deadline at 30 ms has passed. The whole arrow shows the difference: in time, "\x1b\x1b[A"
    // would be Alt+Up, but late it is Escape and then Up.
    for (const char b : c.After) decoder.feed(static_cast<std::uint8_t>(b), Start + 31ms);
    decoder.timeout(Start + 1s);
    EXPECT_EQ(show(drain(decoder)), show(c.Keys)) << c.Name;
  }
}

TEST(KeyDecoder, SplitSequenceWithinTheDeadline) {
  KeyDecoder decoder;
  // The std::string matters: a loop over the bare literal would also feed its terminating zero
  // byte.
  for (const char b : std::string("\x1b[1;")) decoder.feed(static_cast<std::uint8_t>(b), Start);
  decoder.timeout(Start + 20ms);
  EXPECT_EQ(decoder.takeKey(), std::nullopt);
  decoder.feed('5', Start + 25ms);
  decoder.feed('D', Start + 25ms);
  EXPECT_EQ(show(drain(decoder)), show({grey(scan::CtrlLeft)}));
}

TEST(KeyDecoder, ResetDropsKeysAndTheUnfinishedSequence) {
  KeyDecoder decoder;
  // Leaves two finished keys waiting and a sequence open, so the reset has both to drop.
  for (const char b : std::string("ab\x1b[1")) decoder.feed(static_cast<std::uint8_t>(b), Start);
  decoder.reset();
  EXPECT_EQ(decoder.takeKey(), std::nullopt);
  EXPECT_FALSE(decoder.deadline());
  // Had the reset kept "\x1b[1", this byte would end that sequence; it must come out as a typed
  // letter instead.
  decoder.feed('A', Start);
  EXPECT_EQ(show(drain(decoder)), show({ch('A')}));
}

}  // namespace
}  // namespace qv::platform::posix
