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
  Cells.put(at, pc::Cell{code, attribute});
}

void WebDisplay::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  Cells.scrollUp(topRow, bottomRow, attribute);
}

void WebDisplay::blankRows(int topRow, int bottomRow, Attribute attribute) {
  Cells.blankRows(topRow, bottomRow, attribute);
}

void WebDisplay::flush() {
  // The page draws the cursor over the frame and blinks it on its timer.
  const pc::RowBand rows = Frame.draw(Cells, pc::CursorView{Cursor, CursorShape::Hidden});
  const pc::CursorBar cursor = pc::cursorBar(Cells, pc::CursorView{Cursor, Shape});
  page::present(reinterpret_cast<const std::uint8_t*>(Frame.pixels().data()),
                (rows.Top - 1) * pc::CellHeight, rows.count() * pc::CellHeight, cursor.Rect.X,
                cursor.Rect.Y, cursor.Rect.Width, cursor.Rect.Height,
                static_cast<std::int32_t>(cursor.Colour & 0xFFFFFFU),
                static_cast<std::int32_t>(pc::BlinkHalfPeriod.count()));
}

}  // namespace qv::platform::web
