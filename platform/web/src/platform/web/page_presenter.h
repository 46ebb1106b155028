// How the page shows the PC's screen: flushed, the cells are drawn into a
// 720x400 frame of canvas pixels, of which the page copies the rows that
// changed onto its canvas; the cursor goes to the page as a rectangle and
// a colour, which it blinks. The rows' text goes to the page as well, for
// assistive technology.
#pragma once

#include "platform/display.h"
#include "platform/pc/cell_grid.h"
#include "platform/pc/rasteriser.h"
#include "platform/pc/screen_presenter.h"
#include "platform/web/screen_text.h"

namespace qv::platform::web {

class PagePresenter final : public pc::ScreenPresenter {
 public:
  PagePresenter();

  void present(pc::CellGrid& cells, CellPosition at, CursorShape shape) override;
  void rowWritten(int row) override { Printed.written(row); }
  void scrolledUp(int topRow, int bottomRow) override { Printed.scrolledUp(topRow, bottomRow); }
  void blanked(int topRow, int bottomRow) override { Printed.blanked(topRow, bottomRow); }

  // At a wait for a key: tells the page the rows of `cells` printed since
  // the last one, for a screen reader.
  void tellPrinted(const pc::CellGrid& cells, CellPosition at, CursorShape shape);

 private:
  pc::Rasteriser Frame;
  // The screen as text, for the page's assistive technology.
  PrintedRows Printed;
  RowText Text{};

  // Gives the page the text of each changed row, and the entry's row.
  void sendText(const pc::CellGrid& cells, CellPosition at, CursorShape shape);
};

}  // namespace qv::platform::web
