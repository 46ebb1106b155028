#include "platform/posix/terminal_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace qv::platform::posix {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds NoLimit{-1};

// The time until `deadline`, rounded up so that the wait never ends early
// and spins.
milliseconds until(KeyDecoder::TimePoint deadline, KeyDecoder::TimePoint now) {
  if (deadline <= now) return milliseconds{0};
  return std::chrono::ceil<milliseconds>(deadline - now);
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int fd, bool utf8, int wakeFd, std::function<void()> onWake,
                                   std::function<void()> beforeWait)
    : Fd(fd),
      WakeFd(wakeFd),
      OnWake(std::move(onWake)),
      BeforeWait(std::move(beforeWait)),
      Decoder(utf8),
      Idle(pc::IdlePoll::Waits::WithLimit, Clock::now().time_since_epoch()) {}

std::optional<Key> TerminalKeyboard::take() {
  std::optional<Key> key = Decoder.takeKey();
  if (key) Idle.keyCame(Clock::now().time_since_epoch());
  return key;
}

void TerminalKeyboard::readInput() {
  std::array<unsigned char, 256> bytes{};
  const ssize_t got = ::read(Fd, bytes.data(), bytes.size());
  if (got > 0) {
    const auto now = Clock::now();
    for (ssize_t i = 0; i < got; ++i) Decoder.feed(bytes[static_cast<std::size_t>(i)], now);
    Idle.keyCame(now.time_since_epoch());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    // The terminal hung up (or reading it fails for good): no more keys.
    Fd = -1;
  }
}

void TerminalKeyboard::waitOnce(milliseconds timeout) {
  if (BeforeWait) BeforeWait();
  std::array<pollfd, 2> watched{};
  nfds_t count = 0;
  const nfds_t input = Fd >= 0 ? count++ : count;
  if (Fd >= 0) watched[input] = pollfd{Fd, POLLIN, 0};
  const nfds_t wake = WakeFd >= 0 ? count++ : count;
  if (WakeFd >= 0) watched[wake] = pollfd{WakeFd, POLLIN, 0};

  const int ready = ::poll(watched.data(), count, static_cast<int>(timeout.count()));
  if (ready > 0) {
    if (WakeFd >= 0 && watched[wake].revents != 0 && OnWake) OnWake();
    if (Fd >= 0 && watched[input].revents != 0) {
      if ((watched[input].revents & POLLNVAL) != 0) {
        Fd = -1;
      } else {
        readInput();
      }
    }
  }
  Decoder.timeout(Clock::now());
}

std::optional<Key> TerminalKeyboard::pollKey() {
  if (auto key = take()) return key;
  const auto now = Clock::now();
  Decoder.timeout(now);
  if (auto key = take()) return key;

  std::optional<milliseconds> timeout = Idle.idleWait(now.time_since_epoch());
  if (const auto deadline = Decoder.deadline()) {
    const milliseconds left = until(*deadline, now);
    timeout = timeout ? std::min(*timeout, left) : left;
  }
  waitOnce(timeout.value_or(NoLimit));
  return take();
}

Key TerminalKeyboard::waitKey() {
  for (;;) {
    if (auto key = take()) return *key;
    const auto now = Clock::now();
    Decoder.timeout(now);
    if (auto key = take()) return *key;
    if (Fd < 0) {
      // No key can come: a key without a character after a short pause,
      // so that a caller waiting in a loop does not spin.
      waitOnce(milliseconds{10});
      return keys::Unknown;
    }
    const auto deadline = Decoder.deadline();
    waitOnce(deadline ? until(*deadline, now) : NoLimit);
  }
}

void TerminalKeyboard::typeBreak() {
  // Ctrl+C's byte: with the terminal's signals off, the terminal sends it.
  Decoder.feed(3, Clock::now());
}

void TerminalKeyboard::discardKeys() {
  Decoder.reset();
  if (Fd >= 0) ::tcflush(Fd, TCIFLUSH);
}

}  // namespace qv::platform::posix
