// The platform on a POSIX terminal, and the owner that gives the terminal
// back on every way out of the program: what makePosixPlatform() makes
// (platform/posix/posix_platform.h).
#pragma once

#include "platform/display.h"
#include "platform/platform.h"
#include "platform/posix/posix_operating_system.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_modes.h"
#include "platform/terminal_control.h"

namespace qv::platform::posix {

class TerminalPlatform final : public TerminalControl, public PlatformOwner {
 public:
  TerminalPlatform();
  // Gives the terminal back: see giveBack().
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  Platform platform() override { return Platform{Display, Keys, System, this}; }

  // The terminal's modes as break checking, job control, the hang-up.
  void takeOverTerminalModes() override { Modes.takeOver(); }
  void giveBackTerminalModes() override { Modes.giveBack(); }
  void suspend() override;
  bool hungUp() const override { return Keys.hungUp(); }

  // Writes the held standard output, leaves the unread standard input for
  // the next reader, and gives the terminal back: colours reset,
  // scroll region and autowrap as usual, the cursor visible in the
  // terminal's default shape at the display's cursor, the saved modes set
  // again. Safe to call more than once.
  void giveBack();

 private:
  // What the program finds at start.
  struct Surroundings {
    StandardStreams Streams;
    int DisplayFd = -1;
    int ModesFd = -1;
    int KeysFd = -1;
    TerminalSize Size;
    TextMode Mode;
    TerminalFlavour Flavour;
  };
  static Surroundings look();

  // Installs the signal handlers for the platform's lifetime.
  struct SignalHandling {
    explicit SignalHandling(int terminalFd);
    ~SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;
  };

  void handleSignals();

  Surroundings Found;
  SignalHandling Signals;
  TerminalModes Modes;
  TerminalDisplay Display;
  TerminalKeyboard Keys;
  PosixOperatingSystem System;
};

}  // namespace qv::platform::posix
