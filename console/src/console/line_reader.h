// Reads one entry line: the keys from the console's key source, the line
// editor, and the drawing of the line at the screen cursor.
#pragma once

#include <cstddef>
#include <string>

#include "console/key_source.h"
#include "console/line_editor.h"
#include "console/screen_output.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace qv {

// How reading a line ended.
enum class LineOutcome {
  Enter,       // the line is the entry
  Break,       // the break key; the cursor stands after the typed text
  InputEnded,  // no key can come any more: the input ended or hung up
};

// A line as reading it ended. (A plain record, not a std::expected: clang
// before 16, which the fuzz build and clang-tidy use, cannot destroy a
// std::expected that holds a string.)
struct EnteredLine {
  LineOutcome End;
  std::string Characters;  // the whole line at Enter
};

class LineReader {
 public:
  LineReader(ScreenOutput& output, KeySource& input, platform::Platform platform);

  // Reads a line from the cursor on. Returns the whole line at Enter, with
  // the cursor at column 1 of the row below the editing cursor's row, or
  // how the line ended without Enter, with the cursor after the typed text.
  EnteredLine readLine();

 private:
  // Cell of the line's character `index`; the scrolling form first scrolls
  // the text area when the line grows past its bottom row.
  platform::CellPosition scrollToPositionOf(std::size_t index);
  platform::CellPosition positionOf(std::size_t index) const;
  // Where the editing cursor stands: the cell of its character, or the
  // last column of a row that the line exactly fills when the cursor is at
  // the line's end there (the wrap still pending). scrollToCursorOf scrolls
  // the text area when that row lies below its bottom row.
  platform::CellPosition cursorPositionOf(const EntryLine& line) const;
  platform::CellPosition scrollToCursorOf(const EntryLine& line);
  // Scrolls the text area until `at`, a cell of the line, lies within it;
  // returns where that cell is then.
  platform::CellPosition scrollToFit(platform::CellPosition at);
  void draw(const EntryLine& line, const EditResult& change);
  // A line taller than the text area loses its first rows off the top.
  // When the line's `row` lies up there (after Home, Esc, a shorter line),
  // the line moves down so that this row is the top row, and the text
  // area is drawn anew.
  void reveal(const EntryLine& line, int row);
  void showCursor(const EntryLine& line);
  // Puts the screen cursor after the character `cursorIndex` and hands the
  // typed line to the stream target.
  void finishLine(const EntryLine& line, std::size_t cursorIndex);
  // Enter: the cursor to column 1 of the row below the editing cursor's
  // row, and the typed line with its line end to the stream target.
  void enterLine(const EntryLine& line);

  ScreenOutput& Output;
  KeySource& Input;
  platform::Platform Services;
  int StartRow = 1;
  int StartColumn = 1;
};

}  // namespace qv
