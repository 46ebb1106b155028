#include "platform/dos/dos_display.h"

#include "platform/dos/pc_services.h"

namespace qv::platform::dos {
namespace {

namespace bios = bios_data;

// The colour text modes (40 and 80 columns, with and without colour burst)
// and the monochrome one.
bool isTextMode(std::uint8_t mode) {
  return mode <= 3 || mode == 7;
}

// The video BIOS's cursor off: bit 5 of the start line.
constexpr std::uint16_t CursorOff = 0x2000;

// The scan lines of each shape in a cell of `height` lines: for the VGA's
// 16, lines 13 to 14 and 8 to 15, as the PC's screen shows them.
std::uint16_t shapeLines(CursorShape shape, std::uint8_t height) {
  switch (shape) {
    case CursorShape::Underline:
      return static_cast<std::uint16_t>(
          pair(static_cast<std::uint8_t>(height - 3), static_cast<std::uint8_t>(height - 2)));
    case CursorShape::HalfBlock:
      return static_cast<std::uint16_t>(
          pair(static_cast<std::uint8_t>(height / 2), static_cast<std::uint8_t>(height - 1)));
    case CursorShape::Hidden:
      break;
  }
  return CursorOff;
}

}  // namespace

DosDisplay::DosDisplay() {
  std::uint8_t mode = peekByte(bios::Segment, bios::VideoMode);
  if (!isTextMode(mode)) {
    const bool narrow = peekWord(bios::Segment, bios::Columns) == 40;
    videoBios({.Ax = narrow ? 0x0001U : 0x0003U});
    mode = peekByte(bios::Segment, bios::VideoMode);
  }
  MemorySegment = mode == 7 ? 0xB000 : 0xB800;
  Mode.Columns = peekWord(bios::Segment, bios::Columns);
  const std::uint8_t rowsLessOne = peekByte(bios::Segment, bios::RowsLessOne);
  Mode.Rows = rowsLessOne != 0 ? rowsLessOne + 1 : 25;
  const std::uint16_t height = peekWord(bios::Segment, bios::CharacterHeight);
  CharacterHeight = height >= 8 && height <= 32 ? static_cast<std::uint8_t>(height)
                    : mode == 7                 ? 14
                                                : 8;
  Page = peekByte(bios::Segment, bios::ActivePage);
  PageOffset = peekWord(bios::Segment, bios::PageOffset);
  const std::uint16_t position =
      peekWord(bios::Segment, static_cast<std::uint16_t>(bios::CursorPositions + 2 * (Page & 7)));
  Cursor = {(position >> 8) + 1, (position & 0xFF) + 1};
  Placed = Cursor;
  SavedShape = peekWord(bios::Segment, bios::CursorShape);
  // A cursor switched off gets the normal underline back at the end.
  if ((SavedShape & CursorOff) != 0)
    SavedShape = shapeLines(CursorShape::Underline, CharacterHeight);
}

void DosDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  const auto index = static_cast<std::uint16_t>((at.Row - 1) * Mode.Columns + (at.Column - 1));
  pokeWord(MemorySegment, static_cast<std::uint16_t>(PageOffset + 2 * index),
           static_cast<std::uint16_t>(pair(attribute, code)));
}

void DosDisplay::scrollOrBlank(int lines, int topRow, int bottomRow, Attribute attribute) {
  // INT 10h function 6 on the active page: AL rows (0 blanks), BH the
  // blank's attribute, CH CL and DH DL the corners from 0.
  videoBios({.Ax = pair(0x06, static_cast<std::uint8_t>(lines)),
             .Bx = pair(attribute, 0),
             .Cx = pair(static_cast<std::uint8_t>(topRow - 1), 0),
             .Dx = pair(static_cast<std::uint8_t>(bottomRow - 1),
                        static_cast<std::uint8_t>(Mode.Columns - 1))});
}

void DosDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  scrollOrBlank(topRow == bottomRow ? 0 : 1, topRow, bottomRow, attribute);
}

void DosDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  scrollOrBlank(0, topRow, bottomRow, attribute);
}

void DosDisplay::setCursorShape(CursorShape shape) {
  videoBios({.Ax = 0x0100, .Cx = shapeLines(shape, CharacterHeight)});
}

void DosDisplay::restoreCursorShape() {
  videoBios({.Ax = 0x0100, .Cx = SavedShape});
}

void DosDisplay::flush() {
  if (Cursor.Row == Placed.Row && Cursor.Column == Placed.Column) return;
  Placed = Cursor;
  // The console's cursor may stand one past the last column (a full line):
  // the BIOS cursor stays on the screen.
  const int column = Cursor.Column > Mode.Columns ? Mode.Columns : Cursor.Column;
  videoBios({.Ax = 0x0200,
             .Bx = pair(Page, 0),
             .Dx = pair(static_cast<std::uint8_t>(Cursor.Row - 1),
                        static_cast<std::uint8_t>(column - 1))});
}

}  // namespace qv::platform::dos
