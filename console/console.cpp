/*
 * Turns the game's calls into work for Output, Input, Reader and Control. An operation that writes
 * to the screen and returns ends with finishOperation, so its result shows before the caller goes
 * on. An entry repeats prompt and read until its take function accepts the line. Whatever ends the
 * program goes through Control and does not come back.
 */
#include "console/console.h"

#include <optional>
#include <utility>

#include "console/entry_item.h"
#include "console/number_entry.h"
#include "console/number_text.h"

namespace qv {

Console::Console(platform::Platform platform)
    : Services(platform),
      Output(platform.TextDisplay, platform.System),
      Input(platform),
      Control(Output, Input, platform),
      Reader(Output, Input, platform) {}

void Console::startConsole() {
  Control.startConsole();
  finishOperation();
}

void Console::finishOperation() {
  Output.placeDisplayCursor();
  Output.flush();
}

void Console::clearScreen() {
  Output.clearScreen();
  finishOperation();
}

void Console::printText(std::string_view text, PrintEnd end) {
  Output.printItem(text, end);
  finishOperation();
}

// The blank belongs to the item, so `end` acts after it: 5 goes out as " 5 ", and -2.5 as "-2.5 ".
void Console::printNumber(float value, PrintEnd end) {
  Output.printItem(formatNumber(value) + ' ', end);
  finishOperation();
}

template <typename Result, typename Take>
Result Console::readEntry(FailurePlace place, Take take) {
  for (;;) {
    Output.printItem("? ", PrintEnd::Join);
    const EnteredLine line = Reader.readLine();
    // Neither call returns, so from here on the line was ended by Enter.
    if (line.End == LineOutcome::Break) Control.breakProgram();
    if (line.End == LineOutcome::InputEnded) Control.failProgram(place);
    auto item = take(line.Characters);
    if (item) {
      finishOperation();
      return Result(*item);
    }
    // A conversion error puts its message on a line before the retry notice; other unreadable
    // lines get the notice alone.
    if (item.error().Error) {
      Output.endLine();
      Output.printItem(messageText(*item.error().Error), PrintEnd::Join);
    }
    Output.endLine();
    Output.printItem("Redo from start", PrintEnd::EndLine);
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
  std::optional<Text> key = Input.pollKeyText();
  // An empty text is still a result, meaning no key waits; only a missing one ends here, so the
  // dereference below holds.
  if (!key) Control.endProgram();
  Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  finishOperation();
  return std::move(*key);
}

bool Console::textEquals(std::string_view a, std::string_view b) const {
  return a == b;
}

void Console::endProgram() {
  Control.endProgram();
}

}  // namespace qv
