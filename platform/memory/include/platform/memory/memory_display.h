// An in-memory display: the PC's screen of cells, the cursor and its
// shape, read back by tests. The test fixture for every console rule.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/pc_display.h"
#include "platform/pc/screen_presenter.h"

namespace qv::platform {

namespace memory {

// Shows nothing; a call outside the screen stops the test program, so that
// the fault is seen.
class CheckingPresenter final : public pc::ScreenPresenter {
 public:
  explicit CheckingPresenter(bool showsCells) : Shows(showsCells) {}
  bool showsCells() const override { return Shows; }
  void present(pc::CellGrid&, CellPosition, CursorShape) override {}
  [[noreturn]] void outside(const char* what) override;

 private:
  bool Shows;
};

}  // namespace memory

// The PC's screen (pc::PcDisplay), which it holds, with the read-back.
class MemoryDisplay final : public Display {
 public:
  // `addressesCells` false: a display that says it cannot show cells (as
  // a terminal that cannot place its cursor); it still keeps what is
  // written to it, so that a test sees that nothing was.
  explicit MemoryDisplay(TextMode mode = {}, bool addressesCells = true);
  MemoryDisplay(const MemoryDisplay&) = delete;
  MemoryDisplay& operator=(const MemoryDisplay&) = delete;
  ~MemoryDisplay() override;

  TextMode textMode() const override { return Screen.textMode(); }
  bool addressesCells() const override { return Screen.addressesCells(); }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override {
    Screen.writeCell(at, code, attribute);
  }
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override {
    Screen.scrollUp(topRow, bottomRow, attribute);
  }
  void blankRows(int topRow, int bottomRow, Attribute attribute) override {
    Screen.blankRows(topRow, bottomRow, attribute);
  }
  void placeCursor(CellPosition at) override { Screen.placeCursor(at); }
  CellPosition cursor() const override { return Screen.cursor(); }
  void setCursorShape(CursorShape shape) override { Screen.setCursorShape(shape); }
  void restoreCursorShape() override { Screen.restoreCursorShape(); }
  void flush() override { Screen.flush(); }

  // Row r (from 1) as text, trailing blanks removed.
  std::string row(int r) const;
  // Every row, trailing blanks removed.
  std::vector<std::string> rows() const;
  std::uint8_t cell(CellPosition at) const;
  Attribute attribute(CellPosition at) const;
  CursorShape cursorShape() const { return Screen.cursorShape(); }

  // Fills a row as if some earlier program had left text there.
  void fillRow(int r, const std::string& text);

 private:
  // The cell at `p`; outside the display, the test program stops.
  const pc::Cell& at(CellPosition p) const;

  memory::CheckingPresenter Checks;
  pc::PcDisplay Screen;
};

}  // namespace qv::platform
