#include "console/screen_output.h"

#include <algorithm>
#include <string>

namespace qv {

using platform::CellPosition;
using platform::LightGreyOnBlack;

ScreenOutput::ScreenOutput(platform::Display& display, platform::OperatingSystem& system)
    : TextDisplay(display), System(system) {}

void ScreenOutput::takeOver() {
  const platform::TextMode mode = TextDisplay.textMode();
  LineWidth = mode.Columns >= 80 ? 80 : 40;
  ScreenRows = std::max(mode.Rows, 1);
  // The last row stays outside the text area; a one-row display has only
  // the text area.
  TextBottom = std::max(ScreenRows - 1, 1);
  StreamTarget = !System.stdoutIsConsole();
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
  // A full line wraps only when another character comes.
  if (CursorColumn > LineWidth) endLine();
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
    writeStream("\r\n");
    return;
  }
  endScreenLine();
}

void ScreenOutput::endScreenLine() {
  CursorColumn = 1;
  if (CursorRow >= TextBottom) {
    scrollTextArea();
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

void ScreenOutput::writeStream(std::string_view bytes) {
  System.writeStdout(bytes);
  // A line feed starts the column again at 1; a carriage return does not
  // move it; every other byte takes a column. Most texts hold neither: a
  // test that the compiler can vectorize finds that out.
  bool lineEnds = false;
  for (const char byte : bytes) lineEnds |= (byte == '\n') | (byte == '\r');
  if (!lineEnds) {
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

void ScreenOutput::placeDisplayCursor() {
  TextDisplay.placeCursor({CursorRow, std::min(CursorColumn, LineWidth)});
}

void ScreenOutput::flush() {
  TextDisplay.flush();
  System.flushStdout();
}

}  // namespace qv
