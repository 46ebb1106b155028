// Turns the bytes that a terminal sends into PC keys. A pure state machine:
// bytes and the passing of time go in, keys come out; it does no I/O.
//
// Known: the CSI, SS3 and ESC [ n ~ forms of xterm, VT220, the Linux
// console, rxvt and tmux/screen, with their modifier parameters (CSI 1;5D,
// CSI n;m ~, SS3 1;5P, rxvt's $ ^ @ endings, the Linux console's CSI [A).
// Every sequence, known or not, is consumed whole; an unknown one is one key
// without a character (scan::Unknown), never typed-in fragments.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/line_ends/line_end_pair.h"
#include "platform/posix/monotonic_clock.h"

namespace qv::platform::posix {

class KeyDecoder {
 public:
  using Clock = MonotonicClock;
  using TimePoint = Clock::time_point;
  // How long after the last byte of an unfinished sequence it is given up:
  // a lone ESC becomes the Esc key, anything else one unknown key.
  static constexpr std::chrono::milliseconds SequenceTimeout{30};

  // `utf8`: the terminal sends UTF-8; otherwise every byte from 128 up is
  // an unknown key.
  explicit KeyDecoder(bool utf8 = true) : Utf8(utf8) {}

  // One byte from the terminal, arrived at `now`.
  void feed(std::uint8_t byte, TimePoint now);
  // Ends an unfinished sequence whose deadline has passed by `now`.
  void timeout(TimePoint now);
  // When the unfinished sequence times out; nothing when none is pending.
  std::optional<TimePoint> deadline() const;

  // The next decoded key.
  std::optional<Key> takeKey();
  // Drops the decoded keys and any unfinished sequence.
  void reset();

 private:
  enum class State {
    Ground,
    Escape,     // after ESC (Alt set: after ESC ESC)
    Csi,        // after ESC [
    LinuxFKey,  // after ESC [ [
    Ss3,        // after ESC O
    Utf8Char,   // inside a multi-byte UTF-8 character
  };
  // What one byte did to the sequence being read.
  enum class Step {
    Continue,   // the sequence goes on: it waits for more
    Finished,   // it ended with this byte (its key emitted, if it has one)
    Abandoned,  // it ended with this byte as one unknown key
    Broken,     // it ended before this byte as one unknown key; the byte starts anew
  };

  Step advance(std::uint8_t byte);
  Step ground(std::uint8_t byte);
  Step escape(std::uint8_t byte);
  Step csi(std::uint8_t byte);
  Step ss3(std::uint8_t byte);
  Step linuxFKey(std::uint8_t byte);
  Step startUtf8(std::uint8_t lead);
  Step continueUtf8(std::uint8_t byte);
  Step finishSequence(std::uint8_t final);
  // A parameter or intermediate byte of the sequence being read.
  Step collect(std::uint8_t byte);
  void emit(Key key);
  // Back to the ground state with nothing pending: the one place that ends
  // a sequence.
  void clearPending();

  bool Utf8;
  State Current = State::Ground;
  TimePoint LastByte{};
  bool Alt = false;        // the sequence came after an extra ESC
  std::string Parameters;  // parameter and intermediate bytes of CSI/SS3
  bool Overlong = false;   // more parameter bytes than any key has
  int Utf8Needed = 0;      // continuation bytes still to come
  char32_t Utf8Value = 0;
  std::uint8_t Utf8Low = 0x80, Utf8High = 0xBF;  // range of the next byte
  LineEndPair LineEnds;
  std::deque<Key> Ready;
};

}  // namespace qv::platform::posix
