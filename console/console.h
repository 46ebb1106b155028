// The system's own console: the operations the game uses, on the platform's
// display, keyboard and operating system.
#pragma once

#include "console/console_operations.h"
#include "console/key_source.h"
#include "console/line_reader.h"
#include "console/program_control.h"
#include "console/screen_output.h"
#include "platform/platform.h"

namespace qv {

class Console final : public ConsoleOperations {
 public:
  explicit Console(platform::Platform platform);

  // Runs once, before the game's first call.
  void startConsole();

  void clearScreen() override;
  void printText(std::string_view text, PrintEnd end) override;
  void printNumber(float value, PrintEnd end) override;
  float inputNumber() override;
  Text inputText() override;
  Text pollKey() override;
  bool textEquals(std::string_view a, std::string_view b) const override;
  [[noreturn]] void endProgram() override;

  // The break key during an entry, and a failure no operation can handle.
  [[noreturn]] void breakProgram() { Control.breakProgram(); }
  [[noreturn]] void failProgram(FailurePlace place) { Control.failProgram(place); }

 private:
  // Prints the prompt and reads lines until `take` accepts one.
  template <typename Result, typename Take>
  Result readEntry(FailurePlace place, Take take);
  // Puts what an operation wrote on the screen and into the stream.
  void finishOperation();

  platform::Platform Services;
  ScreenOutput Output;
  KeySource Input;
  ProgramControl Control;
  LineReader Reader;
};

}  // namespace qv
