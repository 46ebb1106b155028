// A console that records every call in order and answers entries and key
// polls from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace qv::testing {

// Thrown when the game asks for more than the script holds.
struct ScriptExhausted {};
// Thrown when the game ends the program, with the exit status.
struct ProgramEnded {
  int Status;
};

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
    if (Numbers.empty()) throw ScriptExhausted{};
    const float value = Numbers.front();
    Numbers.pop_front();
    Calls.push_back("inputNumber->" + std::to_string(value));
    return value;
  }
  Text inputText() override {
    if (Texts.empty()) throw ScriptExhausted{};
    Text text = Texts.front();
    Texts.pop_front();
    Calls.push_back("inputText->\"" + text + "\"");
    return text;
  }
  Text pollKey() override {
    if (Keys.empty()) throw ScriptExhausted{};
    Text key = Keys.front();
    Keys.pop_front();
    if (!key.empty()) Calls.push_back("pollKey->\"" + key + "\"");
    ++Polls;
    return key;
  }
  bool textEquals(std::string_view a, std::string_view b) const override { return a == b; }
  [[noreturn]] void endProgram() override {
    Calls.push_back("endProgram");
    throw ProgramEnded{0};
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
};

}  // namespace qv::testing
