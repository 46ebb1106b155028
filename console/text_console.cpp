/*
 * Carries out the game's console operations by handing the work to Output, Reader and Frame.
 * Operations that print or read close with finishOperation, so the cursor is placed and the output
 * flushed before the game goes on. Ending the program goes through Frame instead.
 */
#include "console/text_console.h"

#include "console/entry_item.h"
#include "console/number_entry.h"
#include "console/number_text.h"

namespace qv {

Console::Console(platform::Platform platform)
    : Services(platform),
      Output(platform.TextDisplay, platform.System),
      Frame(Output, platform),
      Reader(Output, platform) {}

void Console::startConsole() {
  Frame.startConsole();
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

void Console::printNumber(float value, PrintEnd end) {
  // The blank joins the item before printing, so the fit test counts it: 3 becomes " 3 " and needs
  // three columns.
  Output.printItem(formatNumber(value) + ' ', end);
  finishOperation();
}

template <typename Result, typename Take>
Result Console::readEntry(FailurePlace place, Take take) {
  for (;;) {
    Output.printItem("? ", PrintEnd::Join);
    const ReadLine line = Reader.readLine();
    // Neither ending comes back here, so `take` sees only a line that was entered.
    if (line.End == LineEnd::Break) Frame.breakProgram();
    if (line.End == LineEnd::InputEnded) Frame.failProgram(place);
    auto item = take(line.Characters);
    if (item) {
      finishOperation();
      return Result(*item);
    }
    // A refusal with an error of its own shows that message on a fresh line first; any refusal
    // then asks again with a new prompt.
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
  Text key;
  if (Services.System.stdinIsConsole()) {
    if (Frame.hungUp()) Frame.endProgram();
    if (const std::optional<platform::Key> next = Services.Keys.pollKey()) {
      if (next->hasCharacter()) {
        key.push_back(static_cast<char>(next->Character));
      } else {
        // A key without a character gives two, zero and then its scan code, so the result is not
        // empty and ends a caller's wait.
        key.push_back('\0');
        key.push_back(static_cast<char>(next->Scan));
      }
    }
  } else {
    const std::optional<std::uint8_t> byte = Reader.readStreamByte();
    // Reading *byte below relies on this call not returning. At a console, by contrast, no key
    // yields an empty text.
    if (!byte) Frame.endProgram();
    key.push_back(static_cast<char>(*byte));
  }
  Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  finishOperation();
  return key;
}

bool Console::textEquals(std::string_view a, std::string_view b) const {
  return a == b;
}

void Console::endProgram() {
  Frame.endProgram();
}

}  // namespace qv
