// The terminal's modes: saved once, raw while the program runs, given back
// at the end. "Break checking" of the console is these modes.
#pragma once

#include <termios.h>

#include <optional>

namespace qv::platform::posix {

class TerminalModes {
 public:
  // `fd`: the terminal whose modes are taken over; -1 for none.
  explicit TerminalModes(int fd) : Fd(fd) {}

  // Saves the modes (the first time only) and switches to raw input: no
  // line editing, echo, signal keys, flow control nor CR translation;
  // output processing stays as it was. Keys typed ahead stay queued.
  void takeOver();
  // Sets the saved modes again once output has drained. Safe to call twice.
  void giveBack();
  // After the process was stopped and resumed: raw again if it was.
  void takeOverAgain();
  bool takenOver() const { return Raw; }

 private:
  void setRaw();

  int Fd;
  std::optional<termios> Saved;
  bool Raw = false;
};

}  // namespace qv::platform::posix
