// The system's own console: the operations the game uses, on the platform's
// display, keyboard and operating system. What it is made of stays inside
// the console: the entry point sees this class and the platform it takes.
#pragma once

#include <memory>

#include "console/console_operations.h"
#include "platform/platform.h"

namespace qv {

class Console final : public ConsoleOperations {
 public:
  // Builds the console's parts once, at start: no operation allocates for
  // them again.
  explicit Console(platform::Platform platform);
  ~Console() override;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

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

 private:
  struct Parts;

  std::unique_ptr<Parts> Own;
};

}  // namespace qv
