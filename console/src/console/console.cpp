#include "console/console.h"

#include <memory>
#include <optional>
#include <utility>

#include "console/entry_item.h"
#include "console/key_source.h"
#include "console/line_reader.h"
#include "console/number_entry.h"
#include "console/number_text.h"
#include "console/program_control.h"
#include "console/screen_output.h"

namespace qv {

struct Console::Parts {
  explicit Parts(platform::Platform platform)
      : Services(platform),
        Output(platform.TextDisplay, platform.System),
        Input(platform),
        Control(Output, Input, platform),
        Reader(Output, Input, platform) {}

  platform::Platform Services;
  ScreenOutput Output;
  KeySource Input;
  ProgramControl Control;
  LineReader Reader;
};

Console::Console(platform::Platform platform) : Own(std::make_unique<Parts>(platform)) {}

Console::~Console() = default;

void Console::breakProgram() {
  Own->Control.breakProgram();
}

void Console::failProgram(FailurePlace place) {
  Own->Control.failProgram(place);
}

void Console::startConsole() {
  Own->Control.startConsole();
  finishOperation();
}

void Console::finishOperation() {
  Own->Output.placeDisplayCursor();
  Own->Output.flush();
}

void Console::clearScreen() {
  Own->Output.clearScreen();
  finishOperation();
}

void Console::printText(std::string_view text, PrintEnd end) {
  Own->Output.printItem(text, end);
  finishOperation();
}

void Console::printNumber(float value, PrintEnd end) {
  Own->Output.printItem(formatNumber(value) + ' ', end);
  finishOperation();
}

template <typename Result, typename Take>
Result Console::readEntry(FailurePlace place, Take take) {
  for (;;) {
    Own->Output.printItem("? ", PrintEnd::Join);
    const EnteredLine line = Own->Reader.readLine();
    if (line.End == LineOutcome::Break) Own->Control.breakProgram();
    if (line.End == LineOutcome::InputEnded) Own->Control.failProgram(place);
    auto item = take(line.Characters);
    if (item) {
      finishOperation();
      return Result(*item);
    }
    if (item.error().Error) {
      Own->Output.endLine();
      Own->Output.printItem(messageText(*item.error().Error), PrintEnd::Join);
    }
    Own->Output.endLine();
    Own->Output.printItem("Redo from start", PrintEnd::EndLine);
  }
}

float Console::inputNumber() {
  return readEntry<float>(FailurePlace::NumberEntry, takeNumberItem);
}

Text Console::inputText() {
  return readEntry<Text>(FailurePlace::TextEntry, takeTextItem);
}

Text Console::pollKey() {
  // No key can come any more: the program ends.
  std::optional<Text> key = Own->Input.pollKeyText();
  if (!key) Own->Control.endProgram();
  Own->Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  finishOperation();
  return std::move(*key);
}

bool Console::textEquals(std::string_view a, std::string_view b) const {
  return a == b;
}

void Console::endProgram() {
  Own->Control.endProgram();
}

}  // namespace qv
