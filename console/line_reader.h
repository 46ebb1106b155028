// Reads one entry line: the keys from the keyboard (or the bytes of a
// standard input that is not the console), the line editor, and the
// drawing of the line at the screen cursor.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>

#include "console/line_editor.h"
#include "console/screen_output.h"
#include "platform/platform.h"

namespace qv {

// How reading a line ended when it gave no line.
enum class LineEnd {
  Break,       // the break key; the cursor stands after the typed text
  InputEnded,  // no key can come any more: the input ended or hung up
};

class LineReader {
 public:
  LineReader(ScreenOutput& screen, platform::Platform platform);

  // Reads a line from the cursor on. Returns the whole line at Enter, with
  // the cursor at column 1 of the row below the editing cursor's row, or
  // how the line ended without Enter, with the cursor after the typed text.
  std::expected<std::string, LineEnd> readLine();

  // The next byte of a standard input that is not the console; nothing at
  // its end. A line feed directly after a carriage return is one line end.
  std::optional<std::uint8_t> readStreamByte();

 private:
  // The key the editor gets next; nothing at the end of the input.
  std::optional<platform::Key> nextKey();
  // Cell of the line's character `index`, scrolling the text area when the
  // line grows past its bottom row.
  platform::CellPosition placeOf(std::size_t index);
  platform::CellPosition positionOf(std::size_t index) const;
  void draw(const EntryLine& line, const EditResult& change);
  // A line taller than the text area loses its first rows off the top.
  // When the character `index` lies up there (after Home, Esc, a shorter
  // line), the line moves down so that its row is the top row, and the
  // text area is drawn anew.
  void reveal(const EntryLine& line, std::size_t index);
  void showCursor(const EntryLine& line);
  // Ends the entry's row on the screen and hands the typed line to the
  // stream target.
  void finishLine(const EntryLine& line, std::size_t cursorIndex);

  ScreenOutput& Screen;
  platform::Platform Services;
  int StartRow = 1;
  int StartColumn = 1;
  bool LastByteWasCarriageReturn = false;
};

}  // namespace qv
