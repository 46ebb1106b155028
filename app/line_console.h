// A minimal line console over standard input and output, to play the game
// until the system's own console takes its place.
#pragma once

#include "console/console.h"

namespace qv {

class LineConsole final : public ConsoleOperations {
 public:
  void clearScreen() override;
  void printText(std::string_view text, PrintEnd end) override;
  void printNumber(float value, PrintEnd end) override;
  float inputNumber() override;
  Text inputText() override;
  Text pollKey() override;
  bool textEquals(std::string_view a, std::string_view b) const override { return a == b; }
  [[noreturn]] void endProgram() override;

 private:
  Text readLine();
  int Column = 0;
};

}  // namespace qv
