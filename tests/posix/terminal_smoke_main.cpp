// Runs a fixed sequence of display operations on the POSIX terminal and on
// an in-memory display, and writes what the in-memory display shows, so
// that a test can compare it with the terminal's screen.
//
//   terminal_smoke DIR keys   then writes each decoded key to DIR/keys as
//                             it comes, until the q key, and ends normally
//   terminal_smoke DIR hold   then waits for keys until it is killed
//
// DIR/expected: the in-memory rows in UTF-8; DIR/ready: the process id,
// written once the terminal shows the screen.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/memory/memory_display.h"
#include "platform/posix/terminal_platform.h"

namespace {

using qv::platform::Attribute;
using qv::platform::Display;
using qv::platform::LightGreyOnBlack;

constexpr Attribute Grey = LightGreyOnBlack;

void write(Display& d, int row, int column, std::string_view text) {
  for (const char c : text) d.writeCell({row, column++}, static_cast<std::uint8_t>(c), Grey);
}

// The console's kind of work: a cleared screen, lines that scroll the text
// area of rows 1 to 24 while row 25 stays, glyphs, a blanked row, the last
// column, and a scroll of the whole screen.
void drawScript(Display& d) {
  const int rows = d.textMode().Rows;
  d.blankRows(1, rows, Grey);
  write(d, rows, 1, "row 25 stays while rows 1 to 24 scroll");
  int row = 1;
  for (int line = 1; line <= 30; ++line) {
    if (row > rows - 1) {
      d.scrollUp(1, rows - 1, Grey);
      row = rows - 1;
    }
    write(d, row, 1, "line " + std::to_string(line));
    if (line % 7 == 0) write(d, row, 70, "zone six");
    ++row;
  }
  const std::uint8_t glyphs[] = {0x01, 0x03, 0x1A, 0x7F, 0x80, 0x82, 0xB0,
                                 0xB3, 0xC4, 0xC9, 0xDB, 0xE1, 0xFE};
  int column = 20;
  for (const std::uint8_t g : glyphs) d.writeCell({5, column++}, g, Grey);
  d.blankRows(8, 8, Grey);
  write(d, 9, 80, ">");  // the last column: nothing wraps, nothing scrolls
  d.scrollUp(1, rows, Grey);
  write(d, rows, 1, "after a whole-screen scroll");
  d.placeCursor({20, 1});
  d.setCursorShape(qv::platform::CursorShape::Underline);
}

bool writeFile(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << text;
    if (!out) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string dir = argv[1];
  const std::string_view then = argv[2];

  qv::platform::posix::TerminalPlatform terminal;
  qv::platform::Platform platform = terminal.platform();
  platform.System.ignoreBreakSignal();
  platform.Terminal->takeOverTerminalModes();

  qv::platform::MemoryDisplay memory(platform.TextDisplay.textMode());
  drawScript(platform.TextDisplay);
  drawScript(memory);
  platform.TextDisplay.flush();

  std::string expected;
  for (int r = 1; r <= memory.textMode().Rows; ++r) {
    std::string line;
    for (int c = 1; c <= memory.textMode().Columns; ++c) {
      line += qv::platform::cp437::utf8Glyph(memory.cell({r, c}));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    expected += line + "\n";
  }
  if (!writeFile(dir + "/expected", expected)) return 3;
  if (!writeFile(dir + "/ready", std::to_string(::getpid()) + "\n")) return 3;

  std::ofstream keys(dir + "/keys", std::ios::binary);
  for (;;) {
    const qv::platform::Key key = platform.Keys.waitKey();
    if (then != "keys") continue;
    keys << int{key.Character} << "," << int{key.Scan} << std::endl;
    if (key.Character == 'q') break;
  }
  platform.TextDisplay.restoreCursorShape();
  platform.Terminal->giveBackTerminalModes();
  platform.TextDisplay.flush();
  return 0;
}
