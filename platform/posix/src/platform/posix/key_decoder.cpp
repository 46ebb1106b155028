#include "platform/posix/key_decoder.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc/pc_keys.h"
#include "platform/posix/escape_codes.h"

namespace qv::platform::posix {
namespace {

namespace in = escape::input;

// Shift+Tab: the PC gives the Tab scan code without a character.
constexpr Key BackTabKey{0, scan::Tab};

// Ctrl+\ stands for Ctrl+Break, which terminals do not have.
constexpr std::uint8_t CtrlBackslash = 28;

// Modifier bits as terminals send them: parameter m, bits m - 1.
constexpr int ShiftBit = 1, AltBit = 2, CtrlBit = 4, MetaBit = 8;

Key namedKey(ExtendedKey key, int modifiers) {
  const std::uint8_t code =
      scanWith(scansOf(key), (modifiers & ShiftBit) != 0, (modifiers & CtrlBit) != 0,
               (modifiers & (AltBit | MetaBit)) != 0);
  return code == 0 ? keys::Unknown : Key{0, code};
}

// The key of a letter final (CSI or SS3), if it names one.
std::optional<ExtendedKey> letterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return ExtendedKey::Up;
    case 'B':
      return ExtendedKey::Down;
    case 'C':
      return ExtendedKey::Right;
    case 'D':
      return ExtendedKey::Left;
    case 'H':
      return ExtendedKey::Home;
    case 'F':
      return ExtendedKey::End;
    case 'P':
      return ExtendedKey::F1;
    case 'Q':
      return ExtendedKey::F2;
    case 'R':
      return ExtendedKey::F3;
    case 'S':
      return ExtendedKey::F4;
    default:
      return std::nullopt;
  }
}

// rxvt's lower-case arrows: ESC [ a (Shift) and ESC O a (Ctrl).
std::optional<ExtendedKey> rxvtArrow(std::uint8_t final) {
  switch (final) {
    case 'a':
      return ExtendedKey::Up;
    case 'b':
      return ExtendedKey::Down;
    case 'c':
      return ExtendedKey::Right;
    case 'd':
      return ExtendedKey::Left;
    default:
      return std::nullopt;
  }
}

// The key of ESC [ n ~.
std::optional<ExtendedKey> numberedKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return ExtendedKey::Home;
    case 2:
      return ExtendedKey::Insert;
    case 3:
      return ExtendedKey::Delete;
    case 4:
    case 8:
      return ExtendedKey::End;
    case 5:
      return ExtendedKey::PageUp;
    case 6:
      return ExtendedKey::PageDown;
    case 11:
      return ExtendedKey::F1;
    case 12:
      return ExtendedKey::F2;
    case 13:
      return ExtendedKey::F3;
    case 14:
      return ExtendedKey::F4;
    case 15:
      return ExtendedKey::F5;
    case 17:
      return ExtendedKey::F6;
    case 18:
      return ExtendedKey::F7;
    case 19:
      return ExtendedKey::F8;
    case 20:
      return ExtendedKey::F9;
    case 21:
      return ExtendedKey::F10;
    case 23:
      return ExtendedKey::F11;
    case 24:
      return ExtendedKey::F12;
    default:
      return std::nullopt;
  }
}

// The keypad in application mode (ESC O followed by a letter), which a
// terminal may have been left in: its keys are their characters.
std::optional<Key> keypadKey(std::uint8_t final) {
  if (final == 'M') return keys::Enter;
  if (final == 'X') return Key{'=', 0};
  if (final >= 'j' && final <= 'y') {
    constexpr std::string_view Characters = "*+,-./0123456789";
    return Key{static_cast<std::uint8_t>(Characters[final - 'j']), 0};
  }
  return std::nullopt;
}

// Parameters "n;m" as numbers (a missing one is 0); nothing when they hold
// anything but digits and semicolons (private markers, intermediates).
std::optional<std::vector<int>> numbers(const std::string& parameters) {
  std::vector<int> values{0};
  for (const char c : parameters) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (values.back() < 10000) values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return values;
}

// The modifier bits in "1;m" (or the older lone "m").
int letterModifiers(const std::vector<int>& values) {
  const int m = values.size() >= 2 ? values[1] : values[0];
  return m > 1 ? m - 1 : 0;
}

// The key of a complete SS3 sequence with parameters `values`; `alt`: it
// came after an extra ESC.
Key ss3Key(std::uint8_t final, const std::vector<int>& values, bool alt) {
  const int altBit = alt ? AltBit : 0;
  if (const auto key = letterKey(final)) return namedKey(*key, letterModifiers(values) | altBit);
  if (const auto arrow = rxvtArrow(final)) return namedKey(*arrow, CtrlBit | altBit);
  if (const auto keypad = keypadKey(final); keypad && !alt) return *keypad;
  return keys::Unknown;
}

// The key of a complete CSI sequence, likewise.
Key csiKey(std::uint8_t final, const std::vector<int>& values, bool alt) {
  const int altBit = alt ? AltBit : 0;
  switch (final) {
    case in::TildeEnding:
    case in::RxvtShiftEnding:
    case in::RxvtCtrlEnding:
    case in::RxvtCtrlShiftEnding: {
      const auto key = numberedKey(values[0]);
      if (!key) return keys::Unknown;
      int modifiers = values.size() >= 2 && values[1] > 1 ? values[1] - 1 : 0;
      if (final == in::RxvtShiftEnding) modifiers |= ShiftBit;
      if (final == in::RxvtCtrlEnding) modifiers |= CtrlBit;
      if (final == in::RxvtCtrlShiftEnding) modifiers |= CtrlBit | ShiftBit;
      return namedKey(*key, modifiers | altBit);
    }
    case in::BackTabFinal:
      return alt ? keys::Unknown : BackTabKey;
    default:
      break;
  }
  if (const auto key = letterKey(final)) return namedKey(*key, letterModifiers(values) | altBit);
  if (const auto arrow = rxvtArrow(final)) return namedKey(*arrow, ShiftBit | altBit);
  return keys::Unknown;
}

bool isParameterByte(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
bool isFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

// No key sends more parameter bytes than this; longer ones are still
// consumed up to their final byte.
constexpr std::size_t MaxParameterBytes = 16;

}  // namespace

void KeyDecoder::emit(Key key) {
  Ready.push_back(key);
}

void KeyDecoder::clearPending() {
  Current = State::Ground;
  Alt = false;
  Parameters.clear();
  Overlong = false;
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::deadline() const {
  if (Current == State::Ground) return std::nullopt;
  return LastByte + SequenceTimeout;
}

void KeyDecoder::timeout(TimePoint now) {
  if (Current == State::Ground || now < LastByte + SequenceTimeout) return;
  emit(Current == State::Escape && !Alt ? keys::Escape : keys::Unknown);
  clearPending();
}

std::optional<Key> KeyDecoder::takeKey() {
  if (Ready.empty()) return std::nullopt;
  const Key key = Ready.front();
  Ready.pop_front();
  return key;
}

void KeyDecoder::reset() {
  Ready.clear();
  clearPending();
  LineEnds.forget();
}

void KeyDecoder::feed(std::uint8_t byte, TimePoint now) {
  timeout(now);
  // A terminal that sends CR LF for Enter (or pasted CR LF text) gives one
  // Enter, not two.
  if (LineEnds.secondHalf(byte) && Current == State::Ground) return;

  Step step = advance(byte);
  if (step == Step::Broken) {
    emit(keys::Unknown);
    clearPending();
    step = ground(byte);
  }
  switch (step) {
    case Step::Continue:
      LastByte = now;
      return;
    case Step::Abandoned:
      emit(keys::Unknown);
      break;
    case Step::Finished:
    case Step::Broken:
      break;
  }
  clearPending();
}

KeyDecoder::Step KeyDecoder::advance(std::uint8_t byte) {
  switch (Current) {
    case State::Ground:
      return ground(byte);
    case State::Escape:
      return escape(byte);
    case State::Csi:
      return csi(byte);
    case State::Ss3:
      return ss3(byte);
    case State::LinuxFKey:
      return linuxFKey(byte);
    case State::Utf8Char:
      return continueUtf8(byte);
  }
  return Step::Abandoned;
}

KeyDecoder::Step KeyDecoder::ground(std::uint8_t byte) {
  if (byte == 0) {
    emit(keys::Unknown);
  } else if (byte == 3) {
    emit(keys::CtrlC);
  } else if (byte == 8 || byte == 127) {
    emit(keys::Backspace);
  } else if (byte == '\t') {
    emit(keys::Tab);
  } else if (byte == '\r' || byte == '\n') {
    // A lone LF (Ctrl+J, or text pasted with LF line ends) is Enter too.
    emit(keys::Enter);
    LineEnds.note(byte);
  } else if (byte == in::Escape) {
    Current = State::Escape;
    return Step::Continue;
  } else if (byte == CtrlBackslash) {
    emit(keys::CtrlBreak);
  } else if (byte < 0x80) {
    // Printable ASCII, and the other control keys as their codes.
    emit(Key{byte, 0});
  } else if (Utf8) {
    return startUtf8(byte);
  } else {
    emit(keys::Unknown);
  }
  return Step::Finished;
}

KeyDecoder::Step KeyDecoder::escape(std::uint8_t byte) {
  if (byte == in::CsiIntroducer) {
    Current = State::Csi;
    return Step::Continue;
  }
  if (byte == in::Ss3Introducer) {
    Current = State::Ss3;
    return Step::Continue;
  }
  if (byte == in::Escape) {
    if (Alt) emit(keys::Unknown);  // Alt+Esc; this ESC starts anew
    Alt = !Alt;
    return Step::Continue;
  }
  if (byte >= 0x80 && Utf8) {
    Alt = true;  // Alt with a character: consumed whole, one unknown key
    return startUtf8(byte);
  }
  return Step::Abandoned;  // Alt with a key
}

KeyDecoder::Step KeyDecoder::csi(std::uint8_t byte) {
  if (byte == in::CsiIntroducer && Parameters.empty()) {
    Current = State::LinuxFKey;
    return Step::Continue;
  }
  if (byte == in::RxvtShiftEnding) return finishSequence(byte);
  if (isParameterByte(byte) || isIntermediateByte(byte)) return collect(byte);
  if (isFinalByte(byte)) return finishSequence(byte);
  return Step::Broken;
}

KeyDecoder::Step KeyDecoder::ss3(std::uint8_t byte) {
  if (isParameterByte(byte)) return collect(byte);
  if (isFinalByte(byte)) return finishSequence(byte);
  return Step::Broken;
}

KeyDecoder::Step KeyDecoder::linuxFKey(std::uint8_t byte) {
  if (!isFinalByte(byte)) return Step::Broken;
  if (byte < 'A' || byte > 'E' || Alt) return Step::Abandoned;
  emit(namedKey(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (byte - 'A')), 0));
  return Step::Finished;
}

KeyDecoder::Step KeyDecoder::collect(std::uint8_t byte) {
  if (Parameters.size() < MaxParameterBytes) {
    Parameters.push_back(static_cast<char>(byte));
  } else {
    Overlong = true;  // kept on reading to its end, then one unknown key
  }
  return Step::Continue;
}

KeyDecoder::Step KeyDecoder::startUtf8(std::uint8_t lead) {
  Utf8Low = 0x80;
  Utf8High = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    Utf8Needed = 1;
    Utf8Value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    Utf8Needed = 2;
    Utf8Value = lead & 0x0Fu;
    if (lead == 0xE0) Utf8Low = 0xA0;   // no overlong forms
    if (lead == 0xED) Utf8High = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    Utf8Needed = 3;
    Utf8Value = lead & 0x07u;
    if (lead == 0xF0) Utf8Low = 0x90;
    if (lead == 0xF4) Utf8High = 0x8F;  // nothing above U+10FFFF
  } else {
    return Step::Abandoned;  // a stray continuation byte or one that UTF-8 never uses
  }
  Current = State::Utf8Char;
  return Step::Continue;
}

KeyDecoder::Step KeyDecoder::continueUtf8(std::uint8_t byte) {
  // A byte that cannot go on breaks the character off and starts anew.
  if (byte < Utf8Low || byte > Utf8High) return Step::Broken;
  Utf8Value = (Utf8Value << 6) | (byte & 0x3Fu);
  Utf8Low = 0x80;
  Utf8High = 0xBF;
  if (--Utf8Needed > 0) return Step::Continue;

  const std::optional<std::uint8_t> code = cp437::codeOfCharacter(Utf8Value);
  emit(code && !Alt ? Key{*code, 0} : keys::Unknown);
  return Step::Finished;
}

KeyDecoder::Step KeyDecoder::finishSequence(std::uint8_t final) {
  const std::optional<std::vector<int>> values = Overlong ? std::nullopt : numbers(Parameters);
  if (!values) return Step::Abandoned;
  emit(Current == State::Ss3 ? ss3Key(final, *values, Alt) : csiKey(final, *values, Alt));
  return Step::Finished;
}

}  // namespace qv::platform::posix
