// What only a platform on a terminal has: the terminal's modes, which stand
// for the break checking that the console switches off while it runs, job
// control, and a terminal that can hang up. A platform without a terminal
// (a window, a web page) has none of these and offers no TerminalControl.
#pragma once

namespace qv::platform {

class TerminalControl {
 public:
  virtual ~TerminalControl() = default;

  // Saves the terminal's modes and switches to raw input, which also turns
  // the terminal's own break checking off (Ctrl+C and Ctrl+\ become keys);
  // giving them back sets the saved modes again.
  virtual void takeOverTerminalModes() = 0;
  virtual void giveBackTerminalModes() = 0;

  // Stops the process as a job-control stop would, with the terminal given
  // back while it is stopped; returns once the process is resumed, with
  // the terminal taken over again and the display repainted.
  virtual void suspend() = 0;

  // True once no key can come any more: the terminal hung up.
  virtual bool hungUp() const = 0;
};

}  // namespace qv::platform
