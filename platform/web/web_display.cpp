/*
 * Keeps the text screen as a grid of cells and hands it to the page in two forms, pixels and text.
 * Writes, scrolls and blanks change the grid and report the same rows to a record of what was
 * printed, so the two must be updated together. A flush sends the changed rows as text and then as
 * pixels, while the printed rows are told separately, at a wait for a key.
 */
#include "platform/web/web_display.h"

#include "platform/pc/vga_palette.h"
#include "platform/web/page_glyphs.h"
#include "platform/web/page_imports.h"

namespace qv::platform::web {
namespace {

constexpr pc::Palette CanvasPalette = pc::rgbaBytesPalette();

}  // namespace

WebDisplay::WebDisplay() : Frame(pageGlyphs(), CanvasPalette) {}

void WebDisplay::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  if (Cells.put(at, pc::Cell{code, attribute})) Printed.written(at.Row);
}

void WebDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  Cells.scrollUp(topRow, bottomRow, attribute);
  Printed.scrolledUp(topRow, bottomRow);
}

void WebDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  Cells.blankRows(topRow, bottomRow, attribute);
  Printed.blanked(topRow, bottomRow);
}

void WebDisplay::flush() {
  sendText();
  // The page draws the cursor over the frame and blinks it on its timer.
  const pc::RowBand rows = Frame.draw(Cells, pc::CursorView{Cursor, CursorShape::Hidden});
  // The frame is drawn with the cursor hidden, so its pixels never hold the bar; its place and
  // colour are worked out from the real shape here.
  const pc::CursorBar cursor = pc::cursorBar(Cells, pc::CursorView{Cursor, Shape});
  page::present(reinterpret_cast<const std::uint8_t*>(Frame.pixels().data()),
                (rows.Top - 1) * pc::CellHeight, rows.count() * pc::CellHeight, cursor.Rect.X,
                cursor.Rect.Y, cursor.Rect.Width, cursor.Rect.Height,
                static_cast<std::int32_t>(cursor.Colour & 0xFFFFFFU),
                static_cast<std::int32_t>(pc::BlinkHalfPeriod.count()));
}

// The screen as text: the rows the frame is about to show anew (before the
// draw, which clears the grid's changes).
void WebDisplay::sendText() {
  const pc::RowBand changed = Cells.changedRows();
  for (int row = changed.Top; row <= changed.Bottom; ++row) {
    // The band runs from the first changed row to the last and can span rows that did not change.
    if (!Cells.rowChanged(row)) continue;
    const std::u16string_view text = rowText(Cells, row, Text);
    page::screenRow(row, text.data(), static_cast<std::int32_t>(text.size()));
  }
  // Sent at every flush, even when no row changed, because the cursor can move or change shape
  // without touching a cell.
  page::entryRow(entryRow());
}

void WebDisplay::tellPrinted() {
  // Only row numbers are taken from the record; the text is read from the grid now, so a row
  // written several times is told once, as it finally stands.
  const RowSet rows = Printed.takeAtKeyWait(entryRow());
  for (int row = 1; row <= Mode.Rows; ++row) {
    if ((rows & rowBit(row)) == 0) continue;
    const std::u16string_view text = rowText(Cells, row, Text);
    if (!text.empty()) page::tellRow(text.data(), static_cast<std::int32_t>(text.size()));
  }
}

int WebDisplay::entryRow() const {
  // Row numbers start at 1, which leaves 0 free to mean that no row is being typed in.
  return Shape != CursorShape::Hidden && Cells.contains(Cursor) ? Cursor.Row : 0;
}

}  // namespace qv::platform::web
