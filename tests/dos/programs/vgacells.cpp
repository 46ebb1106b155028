// VGACELLS: shows the VGA reference's cells (vga_cells.h) in the 80x25
// colour text mode, set afresh through the video BIOS, with the cursor of
// the first step; each key shows the next step's cursor, and the key after
// the last ends the program. Before the cells it writes VGA.DAT, the
// colours that the mode gives the 16 attribute colours, four bytes each:
// the attribute controller's palette register (the DAC register that the
// colour takes), then that DAC register's red, green and blue (6 bits).
#include <cstdint>

#include "platform/dos/pc_services.h"
#include "tests/dos/programs/vga_cells.h"

using namespace qv::platform::dos;
namespace cells = qv::vga_cells;

namespace {

constexpr std::uint16_t TextMemory = 0xB800;

void put(int row, int column) {
  const cells::Cell cell = cells::cellAt(row, column);
  pokeWord(TextMemory, static_cast<std::uint16_t>(2 * ((row - 1) * cells::Columns + column - 1)),
           static_cast<std::uint16_t>(pair(cell.Attribute, cell.Code)));
}

void showCursor(const cells::CursorStep& step, bool setShape) {
  if (setShape) videoBios({.Ax = 0x0100, .Cx = pair(step.FirstLine, step.LastLine)});
  videoBios({.Ax = 0x0200,
             .Bx = 0,
             .Dx = pair(static_cast<std::uint8_t>(step.Row - 1),
                        static_cast<std::uint8_t>(step.Column - 1))});
}

// The attribute controller's and the DAC's registers through the video
// BIOS (functions 1007h and 1015h).
void writeColours() {
  static std::uint8_t colours[4 * 16];
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    const std::uint8_t dac = videoBios({.Ax = 0x1007, .Bx = colour}).Bx >> 8 & 0xFF;
    const Registers rgb = videoBios({.Ax = 0x1015, .Bx = dac});
    std::uint8_t* entry = colours + 4 * colour;
    entry[0] = dac;
    entry[1] = static_cast<std::uint8_t>(rgb.Dx >> 8);
    entry[2] = static_cast<std::uint8_t>(rgb.Cx >> 8);
    entry[3] = static_cast<std::uint8_t>(rgb.Cx);
  }
  static const char name[] = "VGA.DAT";
  const Registers created = dos({.Ax = 0x3C00, .Cx = 0, .Dx = offsetOf(name)});
  if (created.Carry) return;  // the test finds no file and says so
  const std::uint32_t handle = created.Ax & 0xFFFF;
  dos({.Ax = 0x4000, .Bx = handle, .Cx = sizeof colours, .Dx = offsetOf(colours)});
  dos({.Ax = 0x3E00, .Bx = handle});
}

}  // namespace

extern "C" [[noreturn]] void dosMain() {
  // Mode 3: 80x25 in 16 colours, 9x16 cells on the VGA, and its own cursor.
  videoBios({.Ax = 0x0003});
  writeColours();
  for (int row = 1; row <= cells::Rows; ++row) {
    for (int column = 1; column <= cells::Columns; ++column) {
      if (row != cells::MarkRow || column != cells::MarkColumn) put(row, column);
    }
  }
  // The underline is the mode's own cursor: its shape is left as set.
  showCursor(cells::CursorSteps[0], false);
  put(cells::MarkRow, cells::MarkColumn);
  for (int step = 1; step < cells::Steps; ++step) {
    keyboardBios({.Ax = 0x0000});
    showCursor(cells::CursorSteps[step], true);
  }
  keyboardBios({.Ax = 0x0000});
  dos({.Ax = 0x4C00});
  __builtin_unreachable();
}
