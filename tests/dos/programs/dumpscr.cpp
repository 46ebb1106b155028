// DUMPSCR FILE: writes what the screen shows to FILE, for a test to read
// after the program before it has ended. The file holds a header of eight
// bytes, then the visible page's cells (character, attribute) row by row:
//
//   0  columns (BIOS data 40:4A)          4  the cursor's end line
//   1  rows (BIOS data 40:84, plus one)   5  0
//   2  scan lines a cell (CRTC 09h)       6  the cursor's cell from the page's start,
//   3  the cursor's start line (CRTC 0Ah)    low byte first (CRTC 0Eh, 0Fh)
//
// The cursor and the page are read from the CRT controller, what the
// hardware shows, rather than from the BIOS's copies.
#include <cstdint>

#include "platform/dos/pc_services.h"
#include "tests/dos/programs/command_tail.h"

using namespace qv::platform::dos;
using qv::dos_test::endWith;
using qv::dos_test::firstWord;

namespace {

constexpr std::uint16_t CrtIndex = 0x3D4;
constexpr std::uint16_t CrtData = 0x3D5;

std::uint8_t crtRegister(std::uint8_t index) {
  outPort(CrtIndex, index);
  return inPort(CrtData);
}

// The largest screen: 80 columns by 50 rows, two bytes a cell.
constexpr int MaxCells = 80 * 50;
std::uint8_t Dump[8 + 2 * MaxCells];

}  // namespace

extern "C" [[noreturn]] void dosMain() {
  char name[80];
  if (firstWord(name, sizeof name) == 0) endWith("usage: DUMPSCR FILE\r\n", 1);

  const auto columns = static_cast<std::uint8_t>(peekWord(bios_data::Segment, bios_data::Columns));
  const auto rows =
      static_cast<std::uint8_t>(peekByte(bios_data::Segment, bios_data::RowsLessOne) + 1);
  const int cells = columns * rows;
  if (cells > MaxCells) endWith("DUMPSCR: the screen is too large\r\n", 1);
  const std::uint16_t start =
      static_cast<std::uint16_t>(pair(crtRegister(0x0C), crtRegister(0x0D)));
  const std::uint16_t cursor =
      static_cast<std::uint16_t>(pair(crtRegister(0x0E), crtRegister(0x0F)));
  const auto at = static_cast<std::uint16_t>(cursor - start);
  Dump[0] = columns;
  Dump[1] = rows;
  Dump[2] = static_cast<std::uint8_t>((crtRegister(0x09) & 0x1F) + 1);
  Dump[3] = crtRegister(0x0A);
  Dump[4] = crtRegister(0x0B);
  Dump[5] = 0;
  Dump[6] = static_cast<std::uint8_t>(at);
  Dump[7] = static_cast<std::uint8_t>(at >> 8);
  for (int cell = 0; cell < cells; ++cell) {
    const std::uint16_t word = peekWord(0xB800, static_cast<std::uint16_t>(2 * (start + cell)));
    Dump[8 + 2 * cell] = static_cast<std::uint8_t>(word);
    Dump[9 + 2 * cell] = static_cast<std::uint8_t>(word >> 8);
  }

  // Create (or truncate) the file, write it whole, close it.
  const Registers created = dos({.Ax = 0x3C00, .Cx = 0, .Dx = offsetOf(name)});
  if (created.Carry) endWith("DUMPSCR: cannot create the file\r\n", 2);
  const std::uint32_t handle = created.Ax & 0xFFFF;
  const auto size = static_cast<std::uint32_t>(8 + 2 * cells);
  const Registers written = dos({.Ax = 0x4000, .Bx = handle, .Cx = size, .Dx = offsetOf(Dump)});
  dos({.Ax = 0x3E00, .Bx = handle});
  if (written.Carry || (written.Ax & 0xFFFF) != size)
    endWith("DUMPSCR: cannot write the file\r\n", 2);
  dos({.Ax = 0x4C00});
  __builtin_unreachable();
}
