#include "console/screen_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace qv {

using platform::CellPosition;
using platform::LightGreyOnBlack;

ScreenOutput::ScreenOutput(platform::Display& display, platform::OperatingSystem& system)
    : TextDisplay(display), System(system) {}

void ScreenOutput::setUp() {
  const platform::TextMode mode = TextDisplay.textMode();
  LineWidth = platform::textColumnsFor(mode.Columns);
  ScreenRows = std::max(mode.Rows, 1);
  // The last row stays outside the text area; a one-row display has only
  // the text area.
  TextBottom = std::max(ScreenRows - 1, 1);
  CellsShown = TextDisplay.addressesCells();
  StreamTarget = !System.stdoutIsConsole() || !CellsShown;
  StreamOnScreen = StreamTarget && System.stdoutIsConsole();
  StreamColumn = 1;
  CursorRow = 1;
  CursorColumn = 1;
}

void ScreenOutput::clearScreen() {
  TextDisplay.blankRows(1, ScreenRows, LightGreyOnBlack);
  CursorRow = 1;
  CursorColumn = 1;
}

int ScreenOutput::occupied() const {
  return StreamTarget ? StreamColumn - 1 : CursorColumn - 1;
}

void ScreenOutput::printItem(std::string_view text, PrintEnd end) {
  const int length = static_cast<int>(text.size());
  const int c = occupied();
  if (c + length > LineWidth && c > 0) endLine();
  if (StreamTarget) {
    // The stream takes the item as it stands: no cells, no wrapping.
    writeStream(text);
  } else {
    for (const char character : text) writeCharacter(static_cast<std::uint8_t>(character));
  }

  switch (end) {
    case PrintEnd::Join:
      break;
    case PrintEnd::NextZone: {
      const int now = occupied();
      const int step = ZoneWidth - now % ZoneWidth;
      // Only to a zone that lies whole within the line.
      if (now + step + ZoneWidth <= LineWidth) {
        writeBlanks(step);
      } else if (now > 0) {
        endLine();
      }
      break;
    }
    case PrintEnd::EndLine:
      endLine();
      break;
  }
}

void ScreenOutput::writeCharacter(std::uint8_t code) {
  if (StreamTarget) {
    const char byte = static_cast<char>(code);
    writeStream(std::string_view(&byte, 1));
    return;
  }
  writeScreenCharacter(code, TextBottom);
}

void ScreenOutput::writeScreenCharacter(std::uint8_t code, int bottomRow) {
  // A full line wraps only when another character comes.
  if (CursorColumn > LineWidth) {
    CursorColumn = 1;
    lineFeed(bottomRow);
  }
  writeCell({CursorRow, CursorColumn}, code);
  ++CursorColumn;
}

void ScreenOutput::writeBlanks(int count) {
  if (StreamTarget) {
    constexpr std::string_view Blanks = "              ";
    constexpr int Run = static_cast<int>(Blanks.size());
    for (; count > 0; count -= Run) {
      writeStream(Blanks.substr(0, static_cast<std::size_t>(std::min(count, Run))));
    }
    return;
  }
  for (int i = 0; i < count; ++i) writeCharacter(' ');
}

void ScreenOutput::endLine() {
  if (StreamTarget) {
    System.writeStdout("\r\n");
    StreamColumn = 1;
    return;
  }
  endScreenLine();
}

void ScreenOutput::endScreenLine() {
  CursorColumn = 1;
  lineFeed(TextBottom);
}

void ScreenOutput::lineFeed(int bottomRow) {
  if (CursorRow >= bottomRow) {
    TextDisplay.scrollUp(1, bottomRow, LightGreyOnBlack);
  } else {
    ++CursorRow;
  }
}

void ScreenOutput::setCursor(CellPosition at) {
  CursorRow = at.Row;
  CursorColumn = at.Column;
}

void ScreenOutput::scrollTextArea() {
  TextDisplay.scrollUp(1, TextBottom, LightGreyOnBlack);
}

void ScreenOutput::writeCell(CellPosition at, std::uint8_t code) {
  TextDisplay.writeCell(at, code, LightGreyOnBlack);
}

namespace {

// Whether `bytes` holds a line feed or a carriage return, a word at a
// time: most printed texts hold neither, and some are long.
// It serves the figure of games from a file to a file: those of 2 tries
// take about a tenth longer with a byte-by-byte scan.
bool holdsLineEnds(std::string_view bytes) {
  // A high bit set in each byte of `word` that is a line feed or a
  // carriage return.
  const auto lineEnds = []<typename Word>(Word word) {
    constexpr Word Ones = static_cast<Word>(0x0101010101010101U);
    constexpr Word Highs = static_cast<Word>(0x8080808080808080U);
    const Word feeds = word ^ static_cast<Word>(Ones * '\n');
    const Word returns = word ^ static_cast<Word>(Ones * '\r');
    return static_cast<Word>(((feeds - Ones) & ~feeds) | ((returns - Ones) & ~returns)) & Highs;
  };
  const auto load = []<typename Word>(const char* from, Word) {
    Word word = 0;
    std::memcpy(&word, from, sizeof word);
    return word;
  };
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size >= 8) {
    // The last word overlaps the one before it when the size is not a
    // multiple of 8.
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      if (lineEnds(load(data + i, std::uint64_t{})) != 0) return true;
    }
    return lineEnds(load(data + size - 8, std::uint64_t{})) != 0;
  }
  if (size >= 4) {
    return (lineEnds(load(data, std::uint32_t{})) |
            lineEnds(load(data + size - 4, std::uint32_t{}))) != 0;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' || data[i] == '\r') return true;
  }
  return false;
}

}  // namespace

void ScreenOutput::writeStream(std::string_view bytes) {
  System.writeStdout(bytes);
  // A line feed starts the column again at 1; a carriage return does not
  // move it; every other byte takes a column.
  if (!holdsLineEnds(bytes)) {
    StreamColumn += static_cast<int>(bytes.size());
    return;
  }
  for (const char byte : bytes) {
    if (byte == '\n') {
      StreamColumn = 1;
    } else if (byte != '\r') {
      ++StreamColumn;
    }
  }
}

void ScreenOutput::eraseStream(std::size_t count) {
  constexpr std::string_view Erase = "\b \b";
  for (std::size_t i = 0; i < count; ++i) System.writeStdout(Erase);
  StreamColumn = std::max(StreamColumn - static_cast<int>(count), 1);
}

void ScreenOutput::placeDisplayCursor() {
  TextDisplay.placeCursor({CursorRow, std::min(CursorColumn, LineWidth)});
}

void ScreenOutput::flush() {
  TextDisplay.flush();
  System.flushStdout();
}

}  // namespace qv
