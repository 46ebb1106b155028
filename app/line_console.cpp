#include "app/line_console.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

namespace qv {

void LineConsole::clearScreen() {
  std::cout << "\n";
  Column = 0;
}

void LineConsole::printText(std::string_view text, PrintEnd end) {
  std::cout << text;
  Column += static_cast<int>(text.size());
  if (end == PrintEnd::NextZone) {
    const int blanks = 14 - Column % 14;
    std::cout << std::string(static_cast<std::size_t>(blanks), ' ');
    Column += blanks;
  } else if (end == PrintEnd::EndLine) {
    std::cout << "\n";
    Column = 0;
  }
  std::cout.flush();
}

void LineConsole::printNumber(float value, PrintEnd end) {
  // The game prints only small whole numbers.
  const std::string digits = std::to_string(static_cast<long>(std::lround(value)));
  printText((value < 0 ? "" : " ") + digits + " ", end);
}

Text LineConsole::readLine() {
  std::cout << "? " << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) throw ProgramExit{255};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Column = 0;
  return line;
}

float LineConsole::inputNumber() {
  for (;;) {
    const Text line = readLine();
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    if (first == Text::npos) return 0.0F;
    float value = 0.0F;
    const char* begin = line.data() + first;
    const char* stop = line.data() + last + 1;
    const auto [end, error] = std::from_chars(begin, stop, value);
    if (error == std::errc{} && end == stop) return value;
    std::cout << "Redo from start\n";
  }
}

Text LineConsole::inputText() {
  Text line = readLine();
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

Text LineConsole::pollKey() {
  const int c = std::cin.get();
  if (c == std::char_traits<char>::eof()) throw ProgramExit{0};
  if (c != '\n') std::cin.ignore(1 << 20, '\n');
  return Text(1, static_cast<char>(c));
}

void LineConsole::endProgram() {
  throw ProgramExit{0};
}

}  // namespace qv
