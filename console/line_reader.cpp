/*
 * Builds one line from keys or stream bytes and keeps its picture on the screen in step. For each
 * key, readLine lets applyKey change the line, redraws from the first changed character on and
 * then acts on the outcome. Cells are computed from StartRow and StartColumn, which readLine takes
 * from the screen cursor; scrolling lowers StartRow, even below 1, and reveal raises it again. The
 * stream target gets the characters once, when the line ends, not while it is edited.
 */
#include "console/line_reader.h"

#include <algorithm>

namespace qv {

using platform::CellPosition;
using platform::Key;

LineReader::LineReader(ScreenOutput& screen, platform::Platform platform)
    : Screen(screen), Services(platform) {}

std::optional<std::uint8_t> LineReader::readStreamByte() {
  std::optional<std::uint8_t> byte = Services.System.readStdinByte();
  // The line feed is dropped on the read after the carriage return, so the return itself is
  // delivered without waiting for another byte. The flag lasts from one line to the next: "A\r\nB"
  // gives A, \r, B, while a second line feed would come through.
  if (byte && *byte == '\n' && LastByteWasCarriageReturn) byte = Services.System.readStdinByte();
  LastByteWasCarriageReturn = byte && *byte == '\r';
  return byte;
}

std::optional<Key> LineReader::nextKey() {
  // The hang-up test comes before waitKey, which is the call that waits. Terminal may be null, and
  // then the test is skipped.
  if (Services.System.stdinIsConsole()) {
    // A keyboard whose terminal hung up is an input that ended.
    if (Services.Terminal != nullptr && Services.Terminal->hungUp()) return std::nullopt;
    return Services.Keys.waitKey();
  }
  const std::optional<std::uint8_t> byte = readStreamByte();
  if (!byte) return std::nullopt;
  // Each byte is a key with that character code; a zero byte is a key
  // without a character that no rule names.
  if (*byte == 0) return platform::keys::Unknown;
  return Key{*byte, 0};
}

CellPosition LineReader::positionOf(std::size_t index) const {
  const int width = Screen.lineWidth();
  // Counts cells from column 1 of StartRow. With width 80 and a start at row 5, column 3, index 77
  // has offset 79 and lands at row 5, column 80; index 78 wraps to row 6, column 1.
  const int offset = StartColumn - 1 + static_cast<int>(index);
  return {StartRow + offset / width, offset % width + 1};
}

CellPosition LineReader::placeOf(std::size_t index) {
  while (positionOf(index).Row > Screen.textBottom()) {
    Screen.scrollTextArea();
    // The text moved up one row, so the line's start moves with it; otherwise later positions
    // would be a row too low.
    --StartRow;
  }
  return positionOf(index);
}

void LineReader::draw(const EntryLine& line, const EditResult& change) {
  if (change.FirstChanged == std::string::npos) return;
  const std::size_t length = line.Characters.size();
  // Running to the longer of the two lengths blanks what a deletion left behind: going from 5
  // characters to 3 with the first change at 2 rewrites cell 2 and blanks 3 and 4. Blanks use
  // positionOf, so erasing never scrolls.
  const std::size_t end = std::max(length, change.OldLength);
  for (std::size_t i = change.FirstChanged; i < end; ++i) {
    const CellPosition at = i < length ? placeOf(i) : positionOf(i);
    // A line taller than the text area loses its first rows off the top.
    if (at.Row < 1 || at.Row > Screen.textBottom()) continue;
    Screen.writeCell(at, i < length ? static_cast<std::uint8_t>(line.Characters[i]) : ' ');
  }
}

void LineReader::reveal(const EntryLine& line, std::size_t index) {
  const int row = positionOf(index).Row;
  if (row >= 1) return;
  // For a character at row -1, StartRow grows by 2, which brings it to row 1.
  StartRow += 1 - row;
  const int width = Screen.lineWidth();
  for (int r = 1; r <= Screen.textBottom(); ++r) {
    for (int c = 1; c <= width; ++c) {
      // The inverse of positionOf: the index shown in this cell, negative before the line's first
      // character.
      const int at = (r - StartRow) * width + (c - StartColumn);
      if (at < 0) {
        Screen.writeCell({r, c}, ' ');  // where the prompt stood
        continue;
      }
      const auto i = static_cast<std::size_t>(at);
      Screen.writeCell(
          {r, c}, i < line.Characters.size() ? static_cast<std::uint8_t>(line.Characters[i]) : ' ');
    }
  }
}

void LineReader::showCursor(const EntryLine& line) {
  // reveal handles a cursor above the top row, placeOf one below the bottom. The cursor may stand
  // one past the last character, so even that empty cell can cause a scroll.
  reveal(line, line.Cursor);
  const CellPosition at = placeOf(line.Cursor);
  Services.TextDisplay.placeCursor(at);
  Services.TextDisplay.setCursorShape(line.InsertMode ? platform::CursorShape::HalfBlock
                                                      : platform::CursorShape::Underline);
  Screen.flush();
}

void LineReader::finishLine(const EntryLine& line, std::size_t cursorIndex) {
  reveal(line, cursorIndex);
  Screen.setCursor(placeOf(cursorIndex));
  if (Screen.streamTarget()) Screen.writeStream(line.Characters);
}

std::expected<std::string, LineEnd> LineReader::readLine() {
  const CellPosition start = Screen.cursor();
  StartRow = start.Row;
  StartColumn = start.Column;
  const bool fromConsole = Services.System.stdinIsConsole();
  // Ctrl+Z suspends only where there is a terminal to give back.
  const bool suspendKey = fromConsole && Services.Terminal != nullptr;

  EntryLine line;
  for (;;) {
    if (fromConsole) showCursor(line);
    const std::optional<Key> key = nextKey();
    Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
    if (!key) {
      finishLine(line, line.Characters.size());
      return std::unexpected(LineEnd::InputEnded);
    }

    // suspendKey tells the editor whether a suspend is possible; the Suspend case below uses
    // Terminal without a null test and relies on that.
    const EditResult change = applyKey(line, *key, suspendKey);
    if (change.Bell) Services.System.bell();
    draw(line, change);

    switch (change.Outcome) {
      case EditOutcome::Continue:
        break;
      case EditOutcome::Enter:
        // The row is taken from the editing cursor, not from the end of the text, so Enter in the
        // first row of a two-row line continues on the second.
        finishLine(line, line.Cursor);
        Screen.setCursor({Screen.cursor().Row, 1});
        Screen.endScreenLine();
        if (Screen.streamTarget()) Screen.endLine();
        return line.Characters;
      case EditOutcome::Break:
        finishLine(line, line.Characters.size());
        return std::unexpected(LineEnd::Break);
      case EditOutcome::Suspend:
        // Pending output goes out before the terminal is given up. The line is kept, and the next
        // round shows its cursor again.
        Screen.flush();
        Services.Terminal->suspend();
        break;
    }
  }
}

}  // namespace qv
