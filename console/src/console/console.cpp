/*
 * Carries out the program's console operations through the output, input, control and reader
 * objects held in one Parts. Printed items go to ScreenOutput; an entry repeats prompt, LineReader
 * and item parser until the parser accepts a line. The printing, clearing and entry operations end
 * in finishOperation, which puts their output on show.
 */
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

  // Puts what an operation wrote on the screen and into the stream.
  void finishOperation() {
    // After a full line the output column is 81 of 80; the cursor is then placed at 80 and the
    // wrap stays pending.
    Output.placeDisplayCursor();
    Output.flush();
  }

  // Prints the prompt and reads lines until `take` accepts one.
  template <typename Result, typename Take>
  Result readEntry(FailurePlace place, Take take) {
    for (;;) {
      Output.printItem("? ", PrintEnd::Join);
      const EnteredLine line = Reader.readLine();
      if (line.End == LineOutcome::Break) Control.breakProgram();
      if (line.End == LineOutcome::InputEnded) Control.failProgram(place);
      auto item = take(line.Characters);
      if (item) {
        finishOperation();
        // A text item is a view into line.Characters, so the result is built while line still
        // exists.
        return Result(*item);
      }
      // A conversion error brings its own message first; letters or a second item leave Error
      // empty and get just the redo line.
      if (item.error().Error) {
        Output.endLine();
        Output.printItem(messageText(*item.error().Error), PrintEnd::Join);
      }
      Output.endLine();
      Output.printItem("Redo from start", PrintEnd::EndLine);
    }
  }

  platform::Platform Services;
  // Control and Reader are handed Output and Input when they are built, and members are built in
  // declaration order, so these two must stay above them.
  ScreenOutput Output;
  KeySource Input;
  ProgramControl Control;
  LineReader Reader;
};

Console::Console(platform::Platform platform) : Own(std::make_unique<Parts>(platform)) {}

Console::~Console() = default;

void Console::startConsole() {
  Own->Control.startConsole();
  Own->finishOperation();
}

void Console::clearScreen() {
  Own->Output.clearScreen();
  Own->finishOperation();
}

void Console::printText(std::string_view text, PrintEnd end) {
  Own->Output.printItem(text, end);
  Own->finishOperation();
}

void Console::printNumber(float value, PrintEnd end) {
  // The blank is part of the item and counts in the width test: with 78 of 80 columns taken, two
  // characters and the blank need 81 and start a new line.
  Own->Output.printItem(formatNumber(value) + ' ', end);
  Own->finishOperation();
}

float Console::inputNumber() {
  return Own->readEntry<float>(FailurePlace::NumberEntry, takeNumberItem);
}

Text Console::inputText() {
  return Own->readEntry<Text>(FailurePlace::TextEntry, takeTextItem);
}

Text Console::pollKey() {
  // No key can come any more: the program ends.
  std::optional<Text> key = Own->Input.pollKeyText();
  if (!key) Own->Control.endProgram();
  Own->Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  Own->finishOperation();
  return std::move(*key);
}

bool Console::textEquals(std::string_view a, std::string_view b) const {
  return a == b;
}

void Console::endProgram() {
  Own->Control.endProgram();
}

}  // namespace qv
