// Fuzz target: the terminal's key decoder (escape sequences and the UTF-8
// reader) fed arbitrary bytes at made-up times.
//
// Input: a flags byte, a gap byte, then the bytes from the terminal. Flags
// bit 0: the terminal sends no UTF-8; bits 1 to 7 pick a known key
// sequence that is sent last. The gap byte seeds the time between bytes
// (0: all in one read); gaps run from none to a second, many of them near
// the Esc timeout, and now and then the keyboard asks for a timeout
// between bytes as its poll does.
//
// Invariants, after every byte:
//   - every key is a PC key: a character (with the PC scan code for Enter,
//     Backspace, Tab, Esc and Ctrl+C), code 0 with a scan code of the
//     keys the decoder knows, the unknown key (0, 255), or Ctrl+Break;
//   - one byte gives at most three keys (a timed-out sequence, a broken
//     one, the byte itself), and the heap that the decoder holds once its
//     keys are taken stays under a bound, however long the input (seen in
//     AddressSanitizer's count of allocated bytes);
//   - no byte of an escape sequence comes out as a character (only the
//     keypad's application keys, whose characters they are); what counts
//     as a sequence is decided here by a model of its own;
//   - a printable ASCII byte outside a sequence comes out as itself (after
//     the unknown key of a UTF-8 character that it broke off);
//   - a character from 128 up comes only from a well-formed UTF-8
//     character (decoded here by the standard's rules), and each such
//     character gives its code page 437 key, or the unknown key;
// and at the end: once the decoder is at rest again, a known sequence
// (sent in one read or split into reads within the timeout) gives its key
// and nothing else, whatever came before; the timeout always brings it to
// rest.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/posix/key_decoder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define QV_COUNTS_HEAP 1
#endif
#endif

namespace {

using qv::platform::Key;
using qv::platform::posix::KeyDecoder;
using namespace std::chrono_literals;
namespace keys = qv::platform::keys;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// The scan codes of the enhanced PC keyboard's keys without a character
// that a terminal's keys map to: Shift+Tab; F1-F10 plain, with Shift, Ctrl
// and Alt; the cursor block plain, with Ctrl and Alt; F11 and F12.
bool knownScan(std::uint8_t scan) {
  constexpr std::uint8_t Ranges[][2] = {
      {15, 15},   {59, 68},   {71, 73},   {75, 75},   {77, 77},   {79, 83},   {84, 113},
      {115, 119}, {132, 141}, {145, 147}, {151, 153}, {155, 155}, {157, 157}, {159, 163},
  };
  for (const auto& range : Ranges) {
    if (scan >= range[0] && scan <= range[1]) return true;
  }
  return false;
}

bool validKey(Key key, bool utf8) {
  if (key == keys::CtrlBreak || key == keys::Unknown) return true;
  if (key.Character == 0) return knownScan(key.Scan);
  if (key.Character >= 0x80 && !utf8) return false;  // only UTF-8 gives those
  if (key.Scan == 0) return true;
  return key == keys::Enter || key == keys::Backspace || key == keys::Tab || key == keys::Escape ||
         key == keys::CtrlC;
}

// The keypad's keys in application mode, ESC O and a letter: characters.
std::optional<std::uint8_t> keypadCharacter(std::uint8_t final) {
  if (final == 'M') return 13;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') {
    return static_cast<std::uint8_t>(std::string_view("*+,-./0123456789")[final - 'j']);
  }
  return std::nullopt;
}

// Which bytes belong to an escape sequence, decided independently of the
// decoder: ESC and one more byte (Alt with a key), ESC [ with parameter and
// intermediate bytes up to a final byte (rxvt's $ ending one too), the
// Linux console's ESC [ [ and a final, ESC O with parameter bytes up to a
// final. A control byte inside CSI or SS3 breaks the sequence off and is
// not part of it; after ESC and a UTF-8 lead byte nothing is followed.
class SequenceModel {
 public:
  // AltLead: outside an escape sequence, the lead byte of a character
  // typed with Alt.
  enum class Role { Outside, Inside, KeypadFinal, AltLead };

  explicit SequenceModel(bool utf8) : Utf8(utf8) {}

  // The role of the next byte, arriving `late` (after the timeout).
  Role next(std::uint8_t b, bool late) {
    if (late) Current = State::Rest;
    switch (Current) {
      case State::Rest:
        if (b == 0x1b) {
          Current = State::Escape;
          Alt = false;
          Parameters = false;
        }
        return Role::Outside;
      case State::Escape:
        if (b == '[') {
          Current = State::Csi;
        } else if (b == 'O') {
          Current = State::Ss3;
        } else if (b == 0x1b) {
          Alt = !Alt;  // ESC ESC: Alt; a third ESC starts anew
        } else {
          Current = State::Rest;
          if (b >= 0x80 && Utf8) return Role::AltLead;
        }
        return Role::Inside;
      case State::Csi:
        if (b == '[' && !Parameters) {
          Current = State::Linux;
          return Role::Inside;
        }
        if (b == '$' || (b >= 0x40 && b <= 0x7E)) return finish(Role::Inside);
        if (b >= 0x20 && b <= 0x3F) {
          Parameters = true;
          return Role::Inside;
        }
        return broken(b);
      case State::Linux:
        if (b >= 0x40 && b <= 0x7E) return finish(Role::Inside);
        return broken(b);
      case State::Ss3:
        if (b >= 0x30 && b <= 0x3F) {
          Parameters = true;
          return Role::Inside;
        }
        if (b >= 0x40 && b <= 0x7E) {
          const bool keypad = !Alt && keypadCharacter(b);
          return finish(keypad ? Role::KeypadFinal : Role::Inside);
        }
        return broken(b);
    }
    return Role::Outside;
  }

 private:
  enum class State { Rest, Escape, Csi, Linux, Ss3 };

  Role finish(Role role) {
    Current = State::Rest;
    Parameters = false;
    return role;
  }
  Role broken(std::uint8_t b) {
    finish(Role::Outside);
    return next(b, false);
  }

  bool Utf8;
  State Current = State::Rest;
  bool Alt = false;
  bool Parameters = false;
};

// The UTF-8 characters among the bytes outside escape sequences, decoded
// here by the standard's rules: a lead byte, its continuation bytes, and a
// well-formed value (not overlong, no surrogate, at most U+10FFFF).
class Utf8Model {
 public:
  struct Character {
    bool WellFormed;
    char32_t Value;
    bool Alt;
  };

  // The character that `b` completes, if it completes one. `outside`: the
  // byte lies outside any escape sequence; `late`: it came after the
  // timeout; `alt`: it leads a character typed with Alt.
  std::optional<Character> next(std::uint8_t b, bool outside, bool late, bool alt) {
    if (late || !outside) Length = 0;
    if (!outside) return std::nullopt;
    if (b >= 0x80 && b <= 0xBF && Length > 0) {
      Value = (Value << 6) | (b & 0x3Fu);
      if (++Have < Length) return std::nullopt;
      static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
      const bool wellFormed =
          Value >= Smallest[Length] && Value <= 0x10FFFF && !(Value >= 0xD800 && Value <= 0xDFFF);
      Length = 0;
      return Character{wellFormed, Value, Alt};
    }
    Length = b >= 0xC0 && b <= 0xDF   ? 2
             : b >= 0xE0 && b <= 0xEF ? 3
             : b >= 0xF0 && b <= 0xF7 ? 4
                                      : 0;
    Have = 1;
    Value = b & (0x7Fu >> Length);
    Alt = alt;
    return std::nullopt;
  }

 private:
  int Length = 0;  // 0: no character under way
  int Have = 0;
  char32_t Value = 0;
  bool Alt = false;
};

// Made-up times between bytes, from a seed: mostly none or a few
// milliseconds, often right at the Esc timeout, now and then a long pause.
class Gaps {
 public:
  explicit Gaps(std::uint8_t seed) : State(seed) {}

  bool none() const { return State == 0; }
  std::uint32_t next() {
    if (State == 0) return 0;
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  std::chrono::milliseconds gap() {
    const std::uint32_t r = next();
    const std::uint32_t pick = r & 15u;
    const auto spread = static_cast<int>((r >> 4) & 0xFFFu);
    if (pick < 7) return 0ms;
    if (pick < 11) return std::chrono::milliseconds(1 + spread % 10);
    if (pick < 14) return KeyDecoder::SequenceTimeout + std::chrono::milliseconds(spread % 3 - 1);
    return std::chrono::milliseconds(31 + spread % 970);
  }

 private:
  std::uint32_t State;
};

struct KnownSequence {
  std::string_view Bytes;
  Key Yields;
};

constexpr Key grey(std::uint8_t scan) {
  return Key{0, scan};
}

// The key sequences of xterm (and VTE), tmux and GNU screen, rxvt and the
// Linux console, and a UTF-8 character, with their PC keys.
constexpr KnownSequence Known[] = {
    {"\x1b[A", grey(72)},     {"\x1b[B", grey(80)},      {"\x1b[C", grey(77)},
    {"\x1b[D", grey(75)},     {"\x1bOA", grey(72)},      {"\x1bOB", grey(80)},
    {"\x1bOC", grey(77)},     {"\x1bOD", grey(75)},      {"\x1b[H", grey(71)},
    {"\x1bOH", grey(71)},     {"\x1b[1~", grey(71)},     {"\x1b[7~", grey(71)},
    {"\x1b[F", grey(79)},     {"\x1bOF", grey(79)},      {"\x1b[4~", grey(79)},
    {"\x1b[8~", grey(79)},    {"\x1b[2~", grey(82)},     {"\x1b[3~", grey(83)},
    {"\x1b[5~", grey(73)},    {"\x1b[6~", grey(81)},     {"\x1bOP", grey(59)},
    {"\x1bOQ", grey(60)},     {"\x1bOR", grey(61)},      {"\x1bOS", grey(62)},
    {"\x1b[[A", grey(59)},    {"\x1b[[B", grey(60)},     {"\x1b[[C", grey(61)},
    {"\x1b[[D", grey(62)},    {"\x1b[[E", grey(63)},     {"\x1b[11~", grey(59)},
    {"\x1b[12~", grey(60)},   {"\x1b[13~", grey(61)},    {"\x1b[14~", grey(62)},
    {"\x1b[15~", grey(63)},   {"\x1b[17~", grey(64)},    {"\x1b[18~", grey(65)},
    {"\x1b[19~", grey(66)},   {"\x1b[20~", grey(67)},    {"\x1b[21~", grey(68)},
    {"\x1b[23~", grey(133)},  {"\x1b[24~", grey(134)},   {"\x1b[1;5D", grey(115)},
    {"\x1b[1;5C", grey(116)}, {"\x1bOd", grey(115)},     {"\x1bOc", grey(116)},
    {"\x1b[1;5F", grey(117)}, {"\x1b[1;5H", grey(119)},  {"\x1b[8^", grey(117)},
    {"\x1b[7^", grey(119)},   {"\x1b[Z", grey(15)},      {"\x1b[23$", grey(135)},
    {"\x1b[3@", grey(147)},   {"\x1b[1;3A", grey(152)},  {"\x1b\x1b[A", grey(152)},
    {"\x1b[15;5~", grey(98)}, {"\xc3\xa9", Key{130, 0}}, {"\xe2\x96\x91", Key{0xB0, 0}},
};
constexpr std::size_t KnownCount = sizeof Known / sizeof Known[0];

// The keys that one call gave: never more than a handful.
class Keys {
 public:
  void add(Key key) {
    check(Count < Held.size(), "at most three keys from one byte");
    Held[Count++] = key;
  }
  const Key* begin() const { return Held.data(); }
  const Key* end() const { return Held.data() + Count; }
  std::size_t size() const { return Count; }
  Key back() const { return Held[Count - 1]; }

 private:
  std::array<Key, 3> Held{};
  std::size_t Count = 0;
};

// The heap in use by everything but libFuzzer's own, from AddressSanitizer;
// nothing without it.
std::size_t heapInUse() {
#ifdef QV_COUNTS_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  return 0;
#endif
}

// The most heap that a decoder holds between bytes, its keys taken: its
// queue's map and first block (under 600 bytes) and a parameter buffer of
// a few dozen bytes; a buffer that grew with a long sequence would pass it.
constexpr std::size_t MaxDecoderHeap = 1024;

class Run {
 public:
  explicit Run(bool utf8) : Utf8(utf8), Decoder(utf8), Model(utf8) {}

  void feed(std::uint8_t byte, bool askTimeoutFirst) {
    if (askTimeoutFirst) {
      Decoder.timeout(Now);
      takeKeys();
    }
    const std::optional<KeyDecoder::TimePoint> deadline = Decoder.deadline();
    const bool late = !deadline || Now >= *deadline;
    const SequenceModel::Role role = Model.next(byte, late);
    const bool outside =
        role == SequenceModel::Role::Outside || role == SequenceModel::Role::AltLead;
    const std::optional<Utf8Model::Character> character =
        Utf8 ? Characters.next(byte, outside, late, role == SequenceModel::Role::AltLead)
             : std::nullopt;
    Decoder.feed(byte, Now);
    const Keys got = takeKeys();
    checkCharacter(got, character);
    if (outside) {
      if (byte >= 0x20 && byte < 0x7F) {
        check(got.size() > 0 && got.back() == Key{byte, 0},
              "a printable byte outside a sequence comes out as itself");
      }
      return;
    }
    for (const Key& key : got) {
      if (role == SequenceModel::Role::KeypadFinal && key.Character == keypadCharacter(byte)) {
        continue;
      }
      check(key.Character == 0, "no byte of an escape sequence comes out as a character");
    }
  }

  // A character from 128 up comes only from the last byte of a
  // well-formed UTF-8 character and is that character's code; such a
  // character gives its code, or the unknown key when it has none or came
  // with Alt.
  static void checkCharacter(const Keys& got, const std::optional<Utf8Model::Character>& c) {
    for (const Key& key : got) {
      check(key.Character < 0x80 || (c && c->WellFormed),
            "a character from 128 up only from well-formed UTF-8");
    }
    if (!c) return;
    if (!c->WellFormed) {
      // An overlong form of a character, a surrogate or a value beyond
      // Unicode types nothing.
      for (const Key& key : got) check(key.Character == 0, "ill-formed UTF-8 types nothing");
      return;
    }
    const std::optional<std::uint8_t> code = qv::platform::cp437::codeOfCharacter(c->Value);
    const Key wanted = code && !c->Alt ? Key{*code, 0} : keys::Unknown;
    check(got.size() > 0 && got.back() == wanted, "a UTF-8 character gives its code page 437 key");
  }

  // Lets the unfinished sequence time out, if any.
  void settle() {
    if (const auto deadline = Decoder.deadline()) {
      Now = *deadline;
      Decoder.timeout(Now);
      check(!Decoder.deadline(), "the timeout brings the decoder to rest");
      takeKeys();
    }
  }

  Keys takeKeys() {
    Keys got;
    while (const auto key = Decoder.takeKey()) {
      check(validKey(*key, Utf8), "a valid PC key");
      got.add(*key);
    }
    return got;
  }

  bool Utf8;
  KeyDecoder Decoder;
  SequenceModel Model;
  Utf8Model Characters;
  KeyDecoder::TimePoint Now = KeyDecoder::TimePoint{} + 1h;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1u) == 0;
  const KnownSequence& last = Known[(data[0] >> 1) % KnownCount];
  Gaps gaps(data[1]);

  const std::size_t heapBefore = heapInUse();
  Run run(utf8);
  for (std::size_t i = 2; i < size; ++i) {
    run.Now += gaps.gap();
    run.feed(data[i], (gaps.next() & 7u) == 0 && !gaps.none());
    check(heapInUse() - heapBefore <= MaxDecoderHeap, "the decoder's heap stays bounded");
  }

  // The known sequence once the decoder is at rest (a UTF-8 character only
  // where the terminal sends UTF-8), in one read or in reads within the
  // timeout.
  if (!utf8 && last.Yields.Character >= 0x80) return 0;
  run.settle();
  for (const char c : last.Bytes) {
    run.Now += std::chrono::milliseconds(gaps.next() % 20);
    run.Decoder.feed(static_cast<std::uint8_t>(c), run.Now);
  }
  const Keys got = run.takeKeys();
  check(got.size() == 1 && got.back() == last.Yields, "a known sequence at rest gives its key");
  check(!run.Decoder.deadline(), "at rest after a known sequence");
  return 0;
}
