// A console that records every call in order and answers entries and key
// polls from a script.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console_operations.h"
#include "platform/memory/memory_process.h"

namespace qv::testing {

// When the game asks for more than the script holds, the run ends
// (RunEnd::Way::ScriptRanOut), or without a run the test program stops.
class ScriptedConsole final : public ConsoleOperations {
 public:
  void clearScreen() override { Calls.push_back("clearScreen"); }
  void printText(std::string_view text, PrintEnd end) override {
    Calls.push_back("printText(\"" + std::string(text) + "\"," + name(end) + ")");
  }
  void printNumber(float value, PrintEnd end) override {
    Calls.push_back("printNumber(" + std::to_string(value) + "," + name(end) + ")");
  }
  float inputNumber() override {
    if (Numbers.empty()) ranOut();
    const float value = Numbers.front();
    Numbers.pop_front();
    Calls.push_back("inputNumber->" + std::to_string(value));
    return value;
  }
  Text inputText() override {
    if (Texts.empty()) ranOut();
    Text text = Texts.front();
    Texts.pop_front();
    Calls.push_back("inputText->\"" + text + "\"");
    return text;
  }
  Text pollKey() override {
    if (Keys.empty()) ranOut();
    Text key = Keys.front();
    Keys.pop_front();
    if (!key.empty()) Calls.push_back("pollKey->\"" + key + "\"");
    ++Polls;
    return key;
  }
  bool textEquals(std::string_view a, std::string_view b) const override { return a == b; }
  [[noreturn]] void endProgram() override {
    Calls.push_back("endProgram");
    Process.end({platform::RunEnd::Way::Ended, 0}, "the game ended outside a run");
  }

  // Runs `body` (the game) until it ends the program; the exit status, or
  // nothing when the body returned.
  std::optional<int> exitStatusOf(const std::function<void()>& body) {
    return Process.exitStatusOf(body);
  }

  static std::string name(PrintEnd end) {
    switch (end) {
      case PrintEnd::Join:
        return "Join";
      case PrintEnd::NextZone:
        return "NextZone";
      case PrintEnd::EndLine:
        return "EndLine";
    }
    return "?";
  }

  std::vector<std::string> Calls;
  std::deque<float> Numbers;
  std::deque<Text> Texts;
  std::deque<Text> Keys;
  int Polls = 0;
  platform::MemoryProcess Process;

 private:
  [[noreturn]] void ranOut() {
    Process.end({platform::RunEnd::Way::ScriptRanOut}, "the game asked for more than the script");
  }
};

}  // namespace qv::testing
