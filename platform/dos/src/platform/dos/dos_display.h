// The PC's text display: the characters and colours written straight into
// text memory on the active page, scrolling, blanking and the cursor
// through the video BIOS.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace qv::platform::dos {

class DosDisplay final : public Display {
 public:
  // Reads the text mode once from the BIOS data area. A display in a
  // graphics mode (or a text mode of another width) is switched to the
  // 80-column text mode, or the 40-column one when it showed 40 columns;
  // one already in a text mode is taken over as it stands.
  DosDisplay();

  TextMode textMode() const override { return Mode; }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override;
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override;
  void blankRows(int topRow, int bottomRow, Attribute attribute) override;
  void placeCursor(CellPosition at) override { Cursor = at; }
  CellPosition cursor() const override { return Cursor; }
  void setCursorShape(CursorShape shape) override;
  void restoreCursorShape() override;
  void flush() override;

 private:
  void scrollOrBlank(int lines, int topRow, int bottomRow, Attribute attribute);

  TextMode Mode;
  std::uint16_t MemorySegment = 0xB800;  // B000 for the monochrome mode
  std::uint16_t PageOffset = 0;
  std::uint8_t Page = 0;
  std::uint8_t CharacterHeight = 16;
  std::uint16_t SavedShape = 0;  // start line, end line
  CellPosition Cursor;
  CellPosition Placed{0, 0};  // where the BIOS cursor was last put
};

}  // namespace qv::platform::dos
