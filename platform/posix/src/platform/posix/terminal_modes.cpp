#include "platform/posix/terminal_modes.h"

#include <cerrno>

#include "platform/posix/signal_state.h"

namespace qv::platform::posix {
namespace {

void setModes(int fd, const termios& modes) {
  while (::tcsetattr(fd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

void TerminalModes::setRaw() {
  termios raw = *Saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  // ISTRIP would cut UTF-8 bytes to 7 bits, INLCR and IGNCR would change
  // the Enter key: the decoder needs the bytes as the terminal sent them.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  setModes(Fd, raw);
}

void TerminalModes::takeOver() {
  if (Fd < 0) return;
  if (!Saved) {
    termios current{};
    if (::tcgetattr(Fd, &current) != 0) return;
    Saved = current;
    signals::publishSavedModes(Fd, current);
  }
  setRaw();
  Raw = true;
}

void TerminalModes::giveBack() {
  if (!Raw) return;
  setModes(Fd, *Saved);
  Raw = false;
}

void TerminalModes::takeOverAgain() {
  if (Raw) setRaw();
}

}  // namespace qv::platform::posix
