#include "platform/web/page_presenter.h"

#include "platform/pc/vga_palette.h"
#include "platform/web/page_glyphs.h"
#include "platform/web/page_imports.h"

namespace qv::platform::web {
namespace {

constexpr pc::Palette CanvasPalette = pc::rgbaBytesPalette();

// The row the cursor shows on; 0 when it does not show.
int entryRow(const pc::CellGrid& cells, CellPosition at, CursorShape shape) {
  return shape != CursorShape::Hidden && cells.contains(at) ? at.Row : 0;
}

}  // namespace

PagePresenter::PagePresenter() : Frame(pageGlyphs(), CanvasPalette) {}

void PagePresenter::present(pc::CellGrid& cells, CellPosition at, CursorShape shape) {
  sendText(cells, at, shape);
  // The page draws the cursor over the frame and blinks it on its timer.
  const pc::RowBand rows = Frame.draw(cells, pc::CursorView{at, CursorShape::Hidden});
  const pc::CursorBar cursor = pc::cursorBar(cells, pc::CursorView{at, shape});
  page::present(reinterpret_cast<const std::uint8_t*>(Frame.pixels().data()),
                (rows.Top - 1) * pc::CellHeight, rows.count() * pc::CellHeight, cursor.Rect.X,
                cursor.Rect.Y, cursor.Rect.Width, cursor.Rect.Height,
                static_cast<std::int32_t>(cursor.Colour & 0xFFFFFFU),
                static_cast<std::int32_t>(pc::BlinkHalfPeriod.count()));
}

// The screen as text: the rows the frame is about to show anew (before the
// draw, which clears the grid's changes).
void PagePresenter::sendText(const pc::CellGrid& cells, CellPosition at, CursorShape shape) {
  const pc::RowBand changed = cells.changedRows();
  for (int row = changed.Top; row <= changed.Bottom; ++row) {
    if (!cells.rowChanged(row)) continue;
    const std::u16string_view text = rowText(cells, row, Text);
    page::screenRow(row, text.data(), static_cast<std::int32_t>(text.size()));
  }
  page::entryRow(entryRow(cells, at, shape));
}

void PagePresenter::tellPrinted(const pc::CellGrid& cells, CellPosition at, CursorShape shape) {
  const RowSet rows = Printed.takeAtKeyWait(entryRow(cells, at, shape));
  for (int row = 1; row <= cells.mode().Rows; ++row) {
    if ((rows & rowBit(row)) == 0) continue;
    const std::u16string_view text = rowText(cells, row, Text);
    if (!text.empty()) page::tellRow(text.data(), static_cast<std::int32_t>(text.size()));
  }
}

}  // namespace qv::platform::web
