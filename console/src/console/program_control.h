// The program's start and its three ends, with their texts and exit
// statuses: what the console does before the game's first call and after
// its last.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key_source.h"
#include "console/screen_output.h"
#include "platform/platform.h"

namespace qv {

// Where a failure happened, for the failure report: its number is the
// report's address.
enum class FailurePlace : std::uint16_t { NumberEntry = 1, TextEntry = 2 };

class ProgramControl {
 public:
  static constexpr int EndStatus = 0;
  static constexpr int BreakStatus = 0;
  static constexpr int FailStatus = 255;

  ProgramControl(ScreenOutput& output, const KeySource& input, platform::Platform platform);

  // Takes over the break signal, the display and break checking. Prints
  // nothing and discards no keys.
  void startConsole();

  // Prints nothing; exit status 0.
  [[noreturn]] void endProgram();
  // "*Break*" at the display's cursor, the return prompt; exit status 0.
  [[noreturn]] void breakProgram();
  // The failure report for an error without a message text of its own;
  // exit status 255.
  [[noreturn]] void failProgram(FailurePlace place);

 private:
  // Writes one of the ends' own texts character by character, outside the
  // print rules: to the stream when standard output is not the console,
  // else into the display's cells at its cursor, where a line break
  // scrolls the whole screen at its last row.
  void writeEndText(std::string_view text);

  void returnPrompt();
  // Gives back the display's cursor and the terminal's modes, then ends
  // the process with `status`.
  [[noreturn]] void giveBackAndEnd(int status);

  ScreenOutput& Output;
  const KeySource& Input;
  platform::Platform Services;
};

}  // namespace qv
