// Runs scripts of display operations through the screen renderer and
// prints, at each point where the program would have flushed, the bytes
// rendered so far and the screen that a terminal must then show. The
// renderer property test feeds those bytes to an independent terminal
// emulator and compares.
//
// A script, one operation a line; scripts are separated by "end" lines:
//   display <columns> <rows>        first: the text mode
//   terminal <rows> <columns>       second: the terminal's size at start
//   flavour <utf8 0|1> <linux 0|1>  third
//   write <row> <column> <code> <attribute>
//   scroll <top> <bottom> <attribute>
//   blank <top> <bottom> <attribute>
//   cursor <row> <column>
//   shape underline|halfblock|hidden|default
//   bell
//   flush                           a render, then a check
//   resize <rows> <columns>         the terminal's new size, then a check
//   stop                            handed over to the shell, then a check
//   resume                          taken back (a repaint), then a check
// Attributes and codes are decimal; lines starting with # are for the
// test (what the terminal does meanwhile) and skipped here.
//
// For each check: "check <what>" (the operation; "stop-unsent" for a stop
// with nothing ever sent to give back), "bytes <hex>", "cursor <placed 0|1>
// <row> <column> <hidden 0|1>" (row and column within the text mode), one
// "row" line per display row with a cell each: "-" where nothing was
// written, else "<glyph in hex>:<attribute in hex>"; then "done". After
// each script: "end". A malformed script ends the run with status 2.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/posix/screen_renderer.h"

namespace {

using qv::platform::Attribute;
using qv::platform::CursorShape;
using qv::platform::TextMode;
using qv::platform::posix::ScreenRenderer;
using qv::platform::posix::TerminalFlavour;
namespace cp437 = qv::platform::cp437;

[[noreturn]] void malformed(const std::string& line) {
  std::cerr << "malformed script line: " << line << "\n";
  std::exit(2);
}

// What the console has put on the display, kept by the display's own rules
// (a scroll moves rows top+1 to bottom up one and blanks the bottom row).
class Wanted {
 public:
  struct Cell {
    std::uint8_t Code;
    Attribute Colours;
  };

  explicit Wanted(TextMode mode)
      : Mode(mode), Cells(static_cast<std::size_t>(mode.Rows * mode.Columns)) {}

  void write(int row, int column, std::uint8_t code, Attribute attribute) {
    if (row < 1 || row > Mode.Rows || column < 1 || column > Mode.Columns) return;
    at(row, column) = Cell{code, attribute};
  }
  void blank(int top, int bottom, Attribute attribute) {
    for (int row = std::max(top, 1); row <= std::min(bottom, Mode.Rows); ++row) {
      for (int column = 1; column <= Mode.Columns; ++column) at(row, column) = Cell{' ', attribute};
    }
  }
  void scroll(int top, int bottom, Attribute attribute) {
    top = std::max(top, 1);
    bottom = std::min(bottom, Mode.Rows);
    if (top > bottom) return;
    for (int row = top; row < bottom; ++row) {
      for (int column = 1; column <= Mode.Columns; ++column) at(row, column) = at(row + 1, column);
    }
    blank(bottom, bottom, attribute);
  }
  const std::optional<Cell>& at(int row, int column) const {
    return Cells[static_cast<std::size_t>((row - 1) * Mode.Columns + (column - 1))];
  }

 private:
  std::optional<Cell>& at(int row, int column) {
    return Cells[static_cast<std::size_t>((row - 1) * Mode.Columns + (column - 1))];
  }

  TextMode Mode;
  std::vector<std::optional<Cell>> Cells;
};

std::string hex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += Digits[b >> 4];
    text += Digits[b & 15];
  }
  return text;
}

class Script {
 public:
  Script(TextMode mode, int rows, int columns, TerminalFlavour flavour)
      : Mode(mode), Flavour(flavour), Renderer(mode, rows, columns, flavour), Screen(mode) {}

  void run(const std::string& line) {
    std::istringstream in(line);
    std::string op;
    in >> op;
    int a = 0, b = 0, c = 0, d = 0;
    if (op == "write") {
      if (!(in >> a >> b >> c >> d)) malformed(line);
      Renderer.writeCell({a, b}, static_cast<std::uint8_t>(c), static_cast<Attribute>(d));
      Screen.write(a, b, static_cast<std::uint8_t>(c), static_cast<Attribute>(d));
    } else if (op == "scroll" || op == "blank") {
      if (!(in >> a >> b >> c)) malformed(line);
      const auto attribute = static_cast<Attribute>(c);
      if (op == "scroll") {
        Renderer.scrollUp(a, b, attribute);
        Screen.scroll(a, b, attribute);
      } else {
        Renderer.blankRows(a, b, attribute);
        Screen.blank(a, b, attribute);
      }
    } else if (op == "cursor") {
      if (!(in >> a >> b)) malformed(line);
      Renderer.placeCursor({a, b});
      CursorPlaced = true;
    } else if (op == "shape") {
      std::string shape;
      in >> shape;
      if (shape == "underline") {
        Renderer.setCursorShape(CursorShape::Underline);
      } else if (shape == "halfblock") {
        Renderer.setCursorShape(CursorShape::HalfBlock);
      } else if (shape == "hidden") {
        Renderer.setCursorShape(CursorShape::Hidden);
      } else if (shape == "default") {
        Renderer.restoreCursorShape();
      } else {
        malformed(line);
      }
      Hidden = shape == "hidden";
    } else if (op == "bell") {
      Renderer.bell();
    } else if (op == "flush") {
      Renderer.render();
      check("flush");
    } else if (op == "resize") {
      if (!(in >> a >> b)) malformed(line);
      Renderer.resizeTerminal(a, b);
      Renderer.render();
      check("resize");
    } else if (op == "stop") {
      // What the terminal display does when the program is stopped: the
      // pending cells out, the terminal given back, nothing of it known.
      Renderer.render();
      const std::string restore = Renderer.restoreSequence();
      Renderer.output() += restore;
      Renderer.forgetTerminal();
      // The cursor is shown where the console left it (unless nothing was
      // ever sent, when the terminal is as it was).
      check(restore.empty() ? "stop-unsent" : "stop", !restore.empty());
    } else if (op == "resume") {
      Renderer.forgetTerminal();
      Renderer.render();
      check("resume");
    } else {
      malformed(line);
    }
  }

 private:
  // `restored`: the terminal was just given back, cursor shown.
  void check(const char* what, bool restored = false) {
    std::string& out = Renderer.output();
    std::cout << "check " << what << "\nbytes " << hex(out) << "\n";
    out.clear();
    const qv::platform::CellPosition at = Renderer.cursor();
    std::cout << "cursor " << (CursorPlaced || restored ? 1 : 0) << ' '
              << std::clamp(at.Row, 1, Mode.Rows) << ' ' << std::clamp(at.Column, 1, Mode.Columns)
              << ' ' << (Hidden && !restored ? 1 : 0) << "\n";
    for (int row = 1; row <= Mode.Rows; ++row) {
      std::cout << "row";
      for (int column = 1; column <= Mode.Columns; ++column) {
        const auto& cell = std::as_const(Screen).at(row, column);
        if (!cell) {
          std::cout << " -";
          continue;
        }
        const std::string glyph = Flavour.Utf8 ? std::string(cp437::utf8Glyph(cell->Code))
                                               : std::string(1, cp437::asciiGlyph(cell->Code));
        char colours[3];
        std::snprintf(colours, sizeof colours, "%02x", cell->Colours);
        std::cout << ' ' << hex(glyph) << ':' << colours;
      }
      std::cout << "\n";
    }
    std::cout << "done\n";
  }

  TextMode Mode;
  TerminalFlavour Flavour;
  ScreenRenderer Renderer;
  Wanted Screen;
  bool CursorPlaced = false;
  bool Hidden = false;
};

// The three header lines of a script.
std::optional<Script> start(std::istream& in) {
  std::string line;
  TextMode mode;
  int rows = 0, columns = 0, utf8 = 1, linux = 0;
  std::string word;
  if (!std::getline(in, line)) return std::nullopt;
  if (!(std::istringstream(line) >> word >> mode.Columns >> mode.Rows) || word != "display") {
    malformed(line);
  }
  if (!std::getline(in, line) || !(std::istringstream(line) >> word >> rows >> columns) ||
      word != "terminal") {
    malformed(line);
  }
  if (!std::getline(in, line) || !(std::istringstream(line) >> word >> utf8 >> linux) ||
      word != "flavour") {
    malformed(line);
  }
  if (mode.Columns < 1 || mode.Rows < 1 || rows < 1 || columns < 1) malformed(line);
  return Script(mode, rows, columns, TerminalFlavour{utf8 != 0, linux != 0});
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  while (std::optional<Script> script = start(std::cin)) {
    std::string line;
    while (std::getline(std::cin, line) && line != "end") {
      if (!line.empty() && line[0] != '#') script->run(line);
    }
    std::cout << "end\n";
  }
  return 0;
}
