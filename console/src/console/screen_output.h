// The output half of the console: the cursor, the print rules that lay
// printed items out in lines and 14-column zones, the text area that
// scrolls, and the stream that takes the output when standard output is
// not the console, or is a console whose display cannot show cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console_operations.h"
#include "platform/display.h"
#include "platform/operating_system.h"

namespace qv {

class ScreenOutput {
 public:
  static constexpr int ZoneWidth = 14;

  ScreenOutput(platform::Display& display, platform::OperatingSystem& system);

  // Reads the display's mode and decides the output target; called once
  // at start.
  void setUp();

  void clearScreen();
  // Prints one item under the fit test, then applies `end`.
  void printItem(std::string_view text, PrintEnd end);
  // Ends the line: column 1 of the next row, scrolling the text area at
  // its bottom row (or, on the stream, the bytes 13 and 10).
  void endLine();
  // Ends the line on the screen alone, whatever the output target: the
  // entry line is shown on the screen while it is edited.
  void endScreenLine();
  // On the screen alone, in rows 1 to `bottomRow`: printing keeps to the
  // text area, the program's last words take the whole screen. The first
  // writes a character at the screen cursor, wrapping a full line first;
  // the second moves the cursor down a row in its column, scrolling those
  // rows up at the bottom one.
  void writeScreenCharacter(std::uint8_t code, int bottomRow);
  void lineFeed(int bottomRow);

  // The screen cursor. On the stream target it is where the entry line is
  // shown while it is edited.
  platform::CellPosition cursor() const { return {CursorRow, CursorColumn}; }
  void setCursor(platform::CellPosition at);
  int lineWidth() const { return LineWidth; }
  int screenRows() const { return ScreenRows; }
  // The last row that printing uses; rows below it never scroll.
  int textBottom() const { return TextBottom; }
  bool streamTarget() const { return StreamTarget; }
  // Whether the display shows cells; where it does not, no line can be
  // edited in the middle.
  bool cellsShown() const { return CellsShown; }
  // The stream is what the user sees: standard output is the console, on
  // a display that cannot show cells. The entry line is then echoed on
  // the stream as it is typed.
  bool streamOnScreen() const { return StreamOnScreen; }

  // Scrolls the text area up by one row.
  void scrollTextArea();
  // Writes one cell of the text area in the console's colours.
  void writeCell(platform::CellPosition at, std::uint8_t code);
  // Writes bytes to the stream target, keeping its column.
  void writeStream(std::string_view bytes);
  // Erases the last `count` characters written to the stream on the
  // screen: backspace, blank, backspace for each.
  void eraseStream(std::size_t count);

  // Puts the display's cursor at the screen cursor (within the line).
  void placeDisplayCursor();
  // Puts the operation's output on the screen and into the stream.
  void flush();

 private:
  void writeCharacter(std::uint8_t code);
  void writeBlanks(int count);
  // Columns occupied on the current line: 0 at its start.
  int occupied() const;

  platform::Display& TextDisplay;
  platform::OperatingSystem& System;
  int CursorRow = 1;
  int CursorColumn = 1;
  int LineWidth = 80;
  int ScreenRows = 25;
  int TextBottom = 24;
  bool StreamTarget = false;
  bool CellsShown = true;
  bool StreamOnScreen = false;
  int StreamColumn = 1;
};

}  // namespace qv
