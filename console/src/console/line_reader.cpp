/*
 * Reads one entry line, from the output cursor's position to Enter, a break or the end of input.
 * Each turn of readLine shows the cursor, waits for a key, applies it to the EntryLine and draws
 * what changed. Cell positions are computed from StartRow and StartColumn, so scrolling and reveal
 * must keep StartRow in step with the screen. The outcome then decides how the output is left for
 * the next operation.
 */
#include "console/line_reader.h"

#include <algorithm>
#include <utility>

#include "console/stream_entry.h"

namespace qv {

using platform::CellPosition;
using platform::Key;

LineReader::LineReader(ScreenOutput& output, KeySource& input, platform::Platform platform)
    : Output(output), Input(input), Services(platform) {}

CellPosition LineReader::positionOf(std::size_t index) const {
  const int width = Output.lineWidth();
  // With 80 columns and a start in column 3, index 77 falls in column 80 and index 78 in column 1
  // of the next row. The row is not limited to the text area here.
  const int offset = StartColumn - 1 + static_cast<int>(index);
  return {StartRow + offset / width, offset % width + 1};
}

CellPosition LineReader::scrollToFit(CellPosition at) {
  // The line moves up with the text area, and `at` with it.
  for (; at.Row > Output.textBottom(); --at.Row) {
    Output.scrollTextArea();
    // Without this, later positions would point at rows the text has left. For a line taller than
    // the area StartRow falls to 0 or below.
    --StartRow;
  }
  return at;
}

CellPosition LineReader::scrollToPositionOf(std::size_t index) {
  return scrollToFit(positionOf(index));
}

CellPosition LineReader::cursorPositionOf(const EntryLine& line) const {
  const CellPosition at = positionOf(line.Cursor);
  // At the end of a line that exactly fills its last row, the wrap is still
  // pending: the cursor stands on that row's last column, and nothing moves
  // to the next row until the line grows.
  const bool wrapPending = line.Cursor == line.Characters.size() && at.Column == 1 &&
                           StartColumn - 1 + static_cast<int>(line.Cursor) > 0;
  // With 80 columns and a start in column 3, 78 characters put the cursor at column 1 of the next
  // row, which becomes column 80 of the row above. An empty line starting in column 1 has offset 0
  // and stays where it is.
  return wrapPending ? CellPosition{at.Row - 1, Output.lineWidth()} : at;
}

CellPosition LineReader::scrollToCursorOf(const EntryLine& line) {
  return scrollToFit(cursorPositionOf(line));
}

void LineReader::draw(const EntryLine& line, const EditResult& change) {
  if (change.FirstChanged == std::string::npos) return;
  if (Output.streamOnScreen()) {
    const StreamEcho echo = streamEcho(line, change);
    Output.eraseStream(echo.Erased);
    Output.writeStream(echo.Written);
    return;
  }
  const std::size_t length = line.Characters.size();
  // Covers cells the line has lost: when "abc" becomes "ab", index 2 is still visited and blanked.
  const std::size_t end = std::max(length, change.OldLength);
  for (std::size_t i = change.FirstChanged; i < end; ++i) {
    // Only characters still in the line may scroll the area; blanking lost cells must not move
    // anything.
    const CellPosition at = i < length ? scrollToPositionOf(i) : positionOf(i);
    // A line taller than the text area loses its first rows off the top.
    if (at.Row < 1 || at.Row > Output.textBottom()) continue;
    Output.writeCell(at, i < length ? static_cast<std::uint8_t>(line.Characters[i]) : ' ');
  }
}

void LineReader::reveal(const EntryLine& line, int row) {
  if (row >= 1) return;
  // The wanted row becomes row 1: from row -1 the start moves down by 2. The whole area is then
  // drawn again, since the screen does not keep rows scrolled off the top.
  StartRow += 1 - row;
  const int width = Output.lineWidth();
  for (int r = 1; r <= Output.textBottom(); ++r) {
    for (int c = 1; c <= width; ++c) {
      // The reverse of positionOf: the index of the character that belongs in this cell, negative
      // before the line's start.
      const int at = (r - StartRow) * width + (c - StartColumn);
      if (at < 0) {
        Output.writeCell({r, c}, ' ');  // where the prompt stood
        continue;
      }
      const auto i = static_cast<std::size_t>(at);
      Output.writeCell(
          {r, c}, i < line.Characters.size() ? static_cast<std::uint8_t>(line.Characters[i]) : ' ');
    }
  }
}

void LineReader::showCursor(const EntryLine& line) {
  reveal(line, cursorPositionOf(line).Row);
  // Computed again, because reveal may have moved StartRow.
  const CellPosition at = scrollToCursorOf(line);
  Services.TextDisplay.placeCursor(at);
  Services.TextDisplay.setCursorShape(line.InsertMode ? platform::CursorShape::HalfBlock
                                                      : platform::CursorShape::Underline);
  Output.flush();
}

void LineReader::finishLine(const EntryLine& line, std::size_t cursorIndex) {
  reveal(line, positionOf(cursorIndex).Row);
  Output.setCursor(scrollToPositionOf(cursorIndex));
  // A stream on the screen has shown the line as it was typed.
  if (Output.streamTarget() && !Output.streamOnScreen()) Output.writeStream(line.Characters);
}

void LineReader::enterLine(const EntryLine& line) {
  reveal(line, cursorPositionOf(line).Row);
  // The cursor's row respects a pending wrap, so a line that exactly fills its row leaves no empty
  // row below it.
  Output.setCursor({scrollToCursorOf(line).Row, 1});
  // Output.endLine writes only to the stream when there is one, so the screen's row is advanced
  // separately.
  Output.endScreenLine();
  if (Output.streamTarget()) {
    if (!Output.streamOnScreen()) Output.writeStream(line.Characters);
    Output.endLine();
  }
}

EnteredLine LineReader::readLine() {
  const CellPosition start = Output.cursor();
  StartRow = start.Row;
  StartColumn = start.Column;
  EntryLine line;
  for (;;) {
    // The cursor shows where someone types.
    if (Input.fromKeyboard()) showCursor(line);
    const std::optional<Key> key = Input.waitKey();
    Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
    if (!key) {
      // Characters typed so far stay on show, but the caller gets an empty line.
      finishLine(line, line.Characters.size());
      return {LineOutcome::InputEnded, {}};
    }

    const EditResult change = Output.cellsShown() ? applyKey(line, *key, Input.canSuspend())
                                                  : applyStreamKey(line, *key, Input.canSuspend());
    if (change.Bell) Services.System.bell();
    draw(line, change);

    switch (change.Outcome) {
      case EditOutcome::Continue:
        break;
      case EditOutcome::Enter:
        enterLine(line);
        return {LineOutcome::Enter, std::move(line.Characters)};
      case EditOutcome::Break:
        finishLine(line, line.Characters.size());
        return {LineOutcome::Break, {}};
      case EditOutcome::Suspend:
        // What was drawn must be out before the program stops. applyKey reports Suspend only if
        // canSuspend() held, which requires a non-null Terminal.
        Output.flush();
        Services.Terminal->suspend();
        break;
    }
  }
}

}  // namespace qv
