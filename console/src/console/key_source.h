// The input half of the console: where keys come from, decided once at
// start, as the output half decides where output goes. When standard input
// is the console, keys come from the keyboard until its terminal hangs up;
// otherwise each byte of the redirected standard input is a key.
#pragma once

#include <cstdint>
#include <optional>

#include "console/console_operations.h"
#include "platform/keyboard.h"
#include "platform/line_ends/line_end_pair.h"
#include "platform/operating_system.h"
#include "platform/platform.h"
#include "platform/terminal_control.h"

namespace qv {

class KeySource {
 public:
  explicit KeySource(platform::Platform platform);

  // Keys come from the keyboard, not from a redirected standard input.
  bool fromKeyboard() const { return FromKeyboard; }
  // Someone can still answer at the keyboard: keys come from it and its
  // terminal (if any) has not hung up.
  bool keyboardAnswers() const { return FromKeyboard && !hungUp(); }
  // Ctrl+Z suspends only where keys come from a terminal to give back.
  bool canSuspend() const { return FromKeyboard && Terminal != nullptr; }

  // Waits for the next key: the keyboard's, or the stream's next byte as
  // the key with that character code (a zero byte is a key without a
  // character that no rule names). Nothing once no key can come: the
  // stream ended or the terminal hung up.
  std::optional<platform::Key> waitKey();
  // The waiting key as the program's key text, without waiting for one:
  // the keyboard's key (its character, or a zero and its scan code), empty
  // when none waits; or the stream's next byte. Nothing once no key can
  // come.
  std::optional<Text> pollKeyText();

 private:
  // The stream's next byte; a line feed directly after a carriage return
  // is one line end with it.
  std::optional<std::uint8_t> readStreamByte();
  bool hungUp() const { return Terminal != nullptr && Terminal->hungUp(); }

  platform::Keyboard& Keys;
  platform::OperatingSystem& System;
  platform::TerminalControl* Terminal;
  bool FromKeyboard;
  platform::LineEndPair LineEnds;
};

}  // namespace qv
