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

// Shows nothing; a call outside the screen throws std::out_of_range, so
// that a test sees it.
class CheckingPresenter final : public pc::ScreenPresenter {
 public:
  explicit CheckingPresenter(bool showsCells) : Shows(showsCells) {}
  bool showsCells() const override { return Shows; }
  void present(pc::CellGrid&, CellPosition, CursorShape) override {}
  [[noreturn]] void outside(const char* what) override;

 private:
  bool Shows;
};

// Constructed before the screen that it presents.
struct CheckedScreen {
  CheckingPresenter Checks;
};

}  // namespace memory

class MemoryDisplay final : private memory::CheckedScreen, public pc::PcDisplay {
 public:
  // `addressesCells` false: a display that says it cannot show cells (as
  // a terminal that cannot place its cursor); it still keeps what is
  // written to it, so that a test sees that nothing was.
  explicit MemoryDisplay(TextMode mode = {}, bool addressesCells = true);
  MemoryDisplay(const MemoryDisplay&) = delete;
  MemoryDisplay& operator=(const MemoryDisplay&) = delete;

  // Row r (from 1) as text, trailing blanks removed.
  std::string row(int r) const;
  // Every row, trailing blanks removed.
  std::vector<std::string> rows() const;
  std::uint8_t cell(CellPosition at) const;
  Attribute attribute(CellPosition at) const;

  // Fills a row as if some earlier program had left text there.
  void fillRow(int r, const std::string& text);

 private:
  // The cell at `p`; throws std::out_of_range outside the display.
  const pc::Cell& at(CellPosition p) const;
};

}  // namespace qv::platform
