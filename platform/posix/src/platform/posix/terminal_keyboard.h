// The keyboard on a terminal: its bytes through the key decoder, waited for
// with poll() so that neither waiting nor polling burns CPU.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/keyboard.h"
#include "platform/pc/idle_poll.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/monotonic_clock.h"

namespace qv::platform::posix {

class TerminalKeyboard final : public Keyboard {
 public:
  // `fd`: the terminal to read keys from, or -1 when there is none (then
  // there are no keys). `wakeFd`: readable when a signal needs handling,
  // which `onWake` does; -1 for none. `beforeWait` runs before every wait
  // for input (each poll that finds no key, each wait for a key).
  TerminalKeyboard(int fd, bool utf8, int wakeFd, std::function<void()> onWake,
                   std::function<void()> beforeWait = {});

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;
  // The break key, as if typed (SIGINT from outside the terminal).
  void typeBreak();
  // True once the terminal hung up (or there never was one).
  bool hungUp() const { return Fd < 0; }

 private:
  using Clock = KeyDecoder::Clock;
  std::optional<Key> take();
  // One poll() of at most `timeout` (-1: no limit); feeds what arrived.
  void waitOnce(std::chrono::milliseconds timeout);
  void readInput();

  int Fd;
  int WakeFd;
  std::function<void()> OnWake;
  std::function<void()> BeforeWait;
  KeyDecoder Decoder;
  // An idle poll waits for input as long as this gives.
  pc::IdlePoll Idle;
};

}  // namespace qv::platform::posix
