#include "platform/posix/screen_renderer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/posix/escape_codes.h"

namespace qv::platform::posix {
namespace {

// PC colour numbers (blue 1, green 2, red 4) as ANSI ones (red 1, green 2,
// blue 4).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

void appendColours(std::string& out, Attribute attribute) {
  const int foreground = AnsiColour[attribute & 0x07u];
  const int background = AnsiColour[(attribute >> 4) & 0x07u];
  escape::appendGraphicRendition(out, foreground, background, (attribute & 0x08u) != 0,
                                 (attribute & 0x80u) != 0);
}

}  // namespace

ScreenRenderer::ScreenRenderer(TextMode mode, int terminalRows, int terminalColumns,
                               TerminalFlavour flavour)
    : Mode(mode),
      TerminalRows(terminalRows),
      TerminalColumns(terminalColumns),
      Flavour(flavour),
      Wanted(mode),
      Written(static_cast<std::size_t>(mode.Rows * mode.Columns), 0),
      Known(Written.size()),
      PendingErase(static_cast<std::size_t>(mode.Rows) + 1),
      BeyondBlank(static_cast<std::size_t>(mode.Rows) + 1) {
  // Nothing is wanted yet: no row to look at.
  Wanted.clearChanges();
}

std::size_t ScreenRenderer::index(int row, int column) const {
  return Wanted.index({row, column});
}

bool ScreenRenderer::pending(std::size_t i) const {
  return Written[i] != 0 && Known[i] != Wanted.cells()[i];
}

std::optional<ScreenRenderer::Cell> ScreenRenderer::wanted(int row, int column) const {
  const std::size_t i = index(row, column);
  if (!Written[i]) return std::nullopt;
  return Wanted.cells()[i];
}

int ScreenRenderer::visibleRows() const {
  return std::min(Mode.Rows, TerminalRows);
}
int ScreenRenderer::visibleColumns() const {
  return std::min(Mode.Columns, TerminalColumns);
}

void ScreenRenderer::writeCell(CellPosition at, std::uint8_t code, Attribute attribute) {
  if (!Wanted.contains(at)) return;
  Written[index(at.Row, at.Column)] = 1;
  Wanted.put(at, Cell{code, attribute});
  Wanted.markRowChanged(at.Row);
}

void ScreenRenderer::blankRows(int topRow, int bottomRow, Attribute attribute) {
  topRow = std::max(topRow, 1);
  bottomRow = std::min(bottomRow, Mode.Rows);
  if (topRow > bottomRow) return;
  Wanted.blankRows(topRow, bottomRow, attribute);
  std::fill(Written.begin() + static_cast<std::ptrdiff_t>(index(topRow, 1)),
            Written.begin() + static_cast<std::ptrdiff_t>(index(bottomRow, Mode.Columns)) + 1,
            std::uint8_t{1});
  for (int row = topRow; row <= bottomRow; ++row) {
    PendingErase[static_cast<std::size_t>(row)] = attribute;
  }
  Wanted.markChanged({topRow, bottomRow});
}

void ScreenRenderer::setCursorShape(CursorShape shape) {
  switch (shape) {
    case CursorShape::Underline:
      WantedShape = Shape::Underline;
      break;
    case CursorShape::HalfBlock:
      WantedShape = Shape::HalfBlock;
      break;
    case CursorShape::Hidden:
      WantedShape = Shape::Hidden;
      break;
  }
}

// The terminal cannot report the shape it had, so its default stands for it.
void ScreenRenderer::restoreCursorShape() {
  WantedShape = Shape::Default;
}

void ScreenRenderer::bell() {
  Out += escape::Bell;
}

void ScreenRenderer::setUp() {
  if (ModesSent) return;
  Out += escape::AutowrapOff;
  ModesSent = true;
}

void ScreenRenderer::setColours(Attribute attribute) {
  if (Colours == attribute) return;
  setUp();
  if (!Flavour.NoColour) appendColours(Out, attribute);
  Colours = attribute;
}

void ScreenRenderer::moveTo(int row, int column) {
  setUp();
  // A few columns to the left on the cursor's own row: as many backspaces,
  // shorter than a CUP (at least 6 bytes).
  constexpr int LongestBackspaceRun = 4;
  const int back = TermColumn - column;
  if (TermExact && TermRow == row && back > 0 && back <= LongestBackspaceRun) {
    for (int i = 0; i < back; ++i) Out += escape::Backspace;
  } else {
    escape::appendCursorPosition(Out, row, column);
  }
  TermRow = row;
  TermColumn = column;
  TermExact = true;
}

void ScreenRenderer::renderErasures(int row) {
  const std::optional<Attribute> attribute = PendingErase[static_cast<std::size_t>(row)];
  if (!attribute) return;
  // Blanked rows down to the display's last visible row go in one erase.
  int last = row;
  while (last < visibleRows() && PendingErase[static_cast<std::size_t>(last) + 1] == attribute) {
    ++last;
  }
  const bool toScreenEnd = last == visibleRows() && last > row;
  if (!toScreenEnd) last = row;

  moveTo(row, 1);
  setColours(*attribute);
  Out += toScreenEnd ? escape::EraseToScreenEnd : escape::EraseToLineEnd;
  for (int r = row; r <= last; ++r) {
    PendingErase[static_cast<std::size_t>(r)].reset();
    BeyondBlank[static_cast<std::size_t>(r)] = *attribute;
    for (int column = 1; column <= visibleColumns(); ++column) {
      Known[index(r, column)] = Cell{' ', *attribute};
    }
  }
}

bool ScreenRenderer::gapRewritable(int row, int from, int to) const {
  // Short gaps of unchanged cells are cheaper to write again than to jump.
  constexpr int LongestRewrittenGap = 3;
  if (TermRow != row || from < 1 || from >= to || to - from > LongestRewrittenGap) return false;
  for (int column = from; column < to; ++column) {
    const std::optional<Cell> cell = wanted(row, column);
    if (!cell || Known[index(row, column)] != cell || Colours != cell->Colours) return false;
  }
  return true;
}

bool ScreenRenderer::singleWidth(std::uint8_t code) const {
  return !Flavour.Utf8 || cp437::utf8Glyph(code).size() == 1;
}

// A row whose text the console moved left (a character deleted before the
// rest of the line) goes out as a DCH, the rest of the terminal's line
// moving with it, instead of the whole tail written again.
bool ScreenRenderer::renderDeletion(int row) {
  const int width = visibleColumns();
  int first = 0;
  int last = 0;
  for (int column = 1; column <= width; ++column) {
    if (pending(index(row, column))) {
      if (first == 0) first = column;
      last = column;
    }
  }
  // Short changes are as cheap to write again.
  constexpr int ShortestMovedRun = 5;
  if (first == 0 || last - first + 1 < ShortestMovedRun) return false;
  // Only where the terminal's columns are sure to be these: every cell
  // known and one column wide.
  for (int column = 1; column <= width; ++column) {
    const Shown& known = Known[index(row, column)];
    if (!known || !singleWidth(known->Code)) return false;
  }

  // The colours of the blanks that come in at the right: those beyond the
  // display, or, on a terminal as wide as the display, those of the blank
  // the console wants in the last column.
  std::optional<Attribute> incoming;
  if (TerminalColumns > width) {
    incoming = BeyondBlank[static_cast<std::size_t>(row)];
  } else if (const std::optional<Cell> end = wanted(row, width); end && end->Code == ' ') {
    incoming = end->Colours;
  }
  if (!incoming) return false;

  const Cell blank{' ', *incoming};
  const auto arriving = [&](int column, int count) {
    return column + count <= width ? *Known[index(row, column + count)] : blank;
  };
  for (int count = 1; count <= last - first; ++count) {
    bool moved = true;
    for (int column = first; column <= width && moved; ++column) {
      moved = wanted(row, column) == arriving(column, count);
    }
    if (!moved) continue;
    moveTo(row, first);
    setColours(*incoming);
    escape::appendDeleteCharacters(Out, count);
    for (int column = first; column <= width; ++column) {
      Known[index(row, column)] = arriving(column, count);
    }
    return true;
  }
  return false;
}

void ScreenRenderer::put(int row, int column) {
  const Cell cell = Wanted.at({row, column});
  setColours(cell.Colours);
  if (Flavour.Utf8) {
    const std::string_view glyph = cp437::utf8Glyph(cell.Code);
    Out += glyph;
    // An ASCII glyph is one column wide for sure; another might be drawn
    // wide, so after it the cursor's column is only assumed.
    if (glyph.size() != 1) TermExact = false;
  } else {
    Out += cp437::asciiGlyph(cell.Code);
  }
  Known[index(row, column)] = cell;
  // With autowrap off the cursor stays in the terminal's last column.
  TermColumn = column < TerminalColumns ? column + 1 : 0;
}

void ScreenRenderer::renderRow(int row) {
  renderDeletion(row);
  bool rowStarted = false;
  for (int column = 1; column <= visibleColumns(); ++column) {
    if (!pending(index(row, column))) continue;
    const bool there = TermRow == row && TermColumn == column && (TermExact || rowStarted);
    if (!there) {
      if (rowStarted && gapRewritable(row, TermColumn, column)) {
        for (int gap = TermColumn; gap < column; ++gap) put(row, gap);
      } else {
        // Each row starts from a CUP, in case a glyph before it was drawn wide.
        moveTo(row, column);
      }
    }
    rowStarted = true;
    put(row, column);
  }
}

void ScreenRenderer::appendShape(Shape shape) {
  const bool linux = Flavour.LinuxConsole;
  switch (shape) {
    case Shape::Underline:
      Out += linux ? escape::LinuxCursorUnderline : escape::CursorShapeBlinkingUnderline;
      ShapeChanged = true;
      break;
    case Shape::HalfBlock:
      Out += linux ? escape::LinuxCursorBlock : escape::CursorShapeBlinkingBlock;
      ShapeChanged = true;
      break;
    case Shape::Default:
      if (ShapeChanged) Out += linux ? escape::LinuxCursorDefault : escape::CursorShapeDefault;
      ShapeChanged = false;
      break;
    case Shape::Hidden:
    case Shape::Untouched:
      break;
  }
}

void ScreenRenderer::renderShapeHiding() {
  if (WantedShape != Shape::Hidden || ShownVisible == false) return;
  setUp();
  Out += escape::CursorHide;
  ShownVisible = false;
}

void ScreenRenderer::renderShapeShowing() {
  if (WantedShape == Shape::Hidden) return;
  if (CursorPlaced) {
    // A terminal smaller than the display keeps the cursor on its own
    // cells: it is placed there, so that where it is stays known.
    const int row = std::clamp(Cursor.Row, 1, visibleRows());
    const int column = std::clamp(Cursor.Column, 1, visibleColumns());
    if (TermExact && gapRewritable(row, TermColumn, column)) {
      for (int gap = TermColumn; gap < column; ++gap) put(row, gap);
    }
    if (!(TermExact && TermRow == row && TermColumn == column)) moveTo(row, column);
  }
  if (WantedShape == Shape::Untouched) return;
  if (WantedShape != ShownForm) {
    setUp();
    appendShape(WantedShape);
    ShownForm = WantedShape;
  }
  if (ShownVisible != true) {
    setUp();
    Out += escape::CursorShow;
    ShownVisible = true;
  }
}

void ScreenRenderer::renderCells() {
  for (int row = 1; row <= Mode.Rows; ++row) {
    if (row > visibleRows()) {
      PendingErase[static_cast<std::size_t>(row)].reset();
      continue;
    }
    if (!Wanted.rowChanged(row)) continue;
    renderErasures(row);
    renderRow(row);
    Wanted.clearChanges({row, row});
  }
}

void ScreenRenderer::render() {
  renderShapeHiding();
  renderCells();
  renderShapeShowing();
}

// Moves rows top+1 to bottom of what is wanted and known up one; the
// bottom row is wanted blank.
void ScreenRenderer::shiftRows(int topRow, int bottomRow, Attribute attribute) {
  Wanted.scrollUp(topRow, bottomRow, attribute);
  for (int row = topRow; row < bottomRow; ++row) {
    std::copy_n(Written.begin() + static_cast<std::ptrdiff_t>(index(row + 1, 1)), Mode.Columns,
                Written.begin() + static_cast<std::ptrdiff_t>(index(row, 1)));
    std::copy_n(Known.begin() + static_cast<std::ptrdiff_t>(index(row + 1, 1)), Mode.Columns,
                Known.begin() + static_cast<std::ptrdiff_t>(index(row, 1)));
  }
  std::fill_n(Written.begin() + static_cast<std::ptrdiff_t>(index(bottomRow, 1)), Mode.Columns, 1);
}

void ScreenRenderer::scrollUp(int topRow, int bottomRow, Attribute attribute) {
  topRow = std::max(topRow, 1);
  bottomRow = std::min(bottomRow, Mode.Rows);
  if (topRow > bottomRow) return;
  if (topRow == bottomRow) {
    blankRows(topRow, bottomRow, attribute);
    return;
  }
  // What was written before the scroll goes out first, so that it moves
  // up with the rest.
  renderCells();

  const Cell blank{' ', attribute};
  if (bottomRow <= visibleRows()) {
    setUp();
    const std::pair<int, int> region{topRow, bottomRow};
    if (Region != region) {
      escape::appendScrollRegion(Out, topRow, bottomRow);
      Region = region;
      // Where DECSTBM leaves the cursor differs: always place it after.
      TermRow = 0;
      TermExact = false;
    }
    if (TermRow != bottomRow) moveTo(bottomRow, 1);
    setColours(attribute);  // the new bottom row is blanked in these colours
    Out += escape::LineFeed;
    TermColumn = 0;  // column 1 with ONLCR, else unchanged
    TermExact = false;
    shiftRows(topRow, bottomRow, attribute);
    std::copy(BeyondBlank.begin() + topRow + 1, BeyondBlank.begin() + bottomRow + 1,
              BeyondBlank.begin() + topRow);
    BeyondBlank[static_cast<std::size_t>(bottomRow)] = attribute;
    for (int column = 1; column <= Mode.Columns; ++column) {
      Known[index(bottomRow, column)] =
          column <= visibleColumns() ? Shown{blank} : Shown{std::nullopt};
    }
    // The terminal scrolled with the shadow: its rows were all rendered
    // before, and show what is wanted.
    Wanted.clearChanges({topRow, bottomRow});
    return;
  }

  // The block reaches below a terminal that has become smaller: scroll the
  // shadow and draw its visible part anew.
  shiftRows(topRow, bottomRow, attribute);
  for (int row = topRow; row <= std::min(bottomRow, visibleRows()); ++row) {
    for (int column = 1; column <= Mode.Columns; ++column) Known[index(row, column)].reset();
    BeyondBlank[static_cast<std::size_t>(row)].reset();
    Wanted.markRowChanged(row);
  }
}

void ScreenRenderer::forgetCells() {
  std::fill(Known.begin(), Known.end(), Shown{});
  std::fill(BeyondBlank.begin(), BeyondBlank.end(), std::nullopt);
  Wanted.markAllChanged();
  // A row that the console has wholly written and that ends in a blank is
  // erased first, which also clears whatever the terminal shows beside it.
  for (int row = 1; row <= Mode.Rows; ++row) {
    bool whole = true;
    for (int column = 1; column <= Mode.Columns && whole; ++column) {
      whole = Written[index(row, column)] != 0;
    }
    const Cell& last = Wanted.at({row, Mode.Columns});
    if (whole && last.Code == ' ') PendingErase[static_cast<std::size_t>(row)] = last.Colours;
  }
}

void ScreenRenderer::forgetModes() {
  ModesSent = false;
  Colours.reset();
  Region.reset();
}

void ScreenRenderer::forgetTerminal() {
  forgetModes();
  TermRow = 0;
  TermColumn = 0;
  TermExact = false;
  ShownVisible.reset();
  ShownForm = Shape::Untouched;
  forgetCells();
}

void ScreenRenderer::resizeTerminal(int terminalRows, int terminalColumns) {
  TerminalRows = terminalRows;
  TerminalColumns = terminalColumns;
  forgetTerminal();
}

std::string ScreenRenderer::restoreSequence() const {
  if (!ModesSent) return {};
  std::string bytes;
  // Without colours sent there are no attributes to reset.
  if (!Flavour.NoColour) bytes += escape::ResetAttributes;
  bytes += escape::ResetScrollRegion;
  bytes += escape::AutowrapOn;
  if (ShapeChanged) {
    bytes += Flavour.LinuxConsole ? escape::LinuxCursorDefault : escape::CursorShapeDefault;
  }
  bytes += escape::CursorShow;
  escape::appendCursorPosition(bytes, std::clamp(Cursor.Row, 1, Mode.Rows),
                               std::clamp(Cursor.Column, 1, Mode.Columns));
  return bytes;
}

void ScreenRenderer::restored() {
  forgetModes();
  // Where the terminal put the cursor of the restore sequence.
  TermRow = std::clamp(Cursor.Row, 1, visibleRows());
  TermColumn = std::clamp(Cursor.Column, 1, visibleColumns());
  TermExact = true;
  ShapeChanged = false;
  // The shape the console asked for ends with the program: the terminal
  // keeps its default.
  WantedShape = Shape::Default;
  ShownVisible = true;
  ShownForm = Shape::Default;
}

}  // namespace qv::platform::posix
