#include "console/text_console.h"

#include "console/entry_item.h"
#include "console/number_text.h"

namespace qv {

Console::Console(platform::Platform platform)
    : Platform(platform),
      Screen(platform.Screen, platform.System),
      Frame(Screen, platform),
      Reader(Screen, platform, Frame) {}

void Console::startConsole() {
  Frame.startConsole();
  finishOperation();
}

void Console::finishOperation() {
  Screen.placeDisplayCursor();
  Screen.flush();
}

void Console::clearScreen() {
  Screen.clearScreen();
  finishOperation();
}

void Console::printText(std::string_view text, PrintEnd end) {
  Screen.printItem(text, end);
  finishOperation();
}

void Console::printNumber(float value, PrintEnd end) {
  Screen.printItem(formatNumber(value) + ' ', end);
  finishOperation();
}

template <typename Result, typename Take>
Result Console::readEntry(FailurePlace place, Take take) {
  for (;;) {
    Screen.printItem("? ", PrintEnd::Join);
    const std::string line = Reader.readLine(place);
    auto item = take(line);
    if (item) {
      finishOperation();
      return Result(*item);
    }
    if (item.error().Error) {
      Screen.endLine();
      Screen.printItem(messageText(*item.error().Error), PrintEnd::Join);
    }
    Screen.endLine();
    Screen.printItem("Redo from start", PrintEnd::EndLine);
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
  if (Platform.System.stdinIsConsole()) {
    if (Platform.Keys.closed()) Frame.endProgram();
    if (const std::optional<platform::Key> next = Platform.Keys.pollKey()) {
      if (next->hasCharacter()) {
        key.push_back(static_cast<char>(next->Character));
      } else {
        key.push_back('\0');
        key.push_back(static_cast<char>(next->Scan));
      }
    }
  } else {
    const std::optional<std::uint8_t> byte = Reader.readStreamByte();
    if (!byte) Frame.endProgram();
    key.push_back(static_cast<char>(*byte));
  }
  Platform.Screen.setCursorShape(platform::CursorShape::Hidden);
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
