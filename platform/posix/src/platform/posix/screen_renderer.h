// The display's cells as a shadow, and the bytes that bring a terminal to
// show them. Pure: it only appends to its output buffer, which the terminal
// display writes in one go (and tests compare).
//
// It keeps what the console wants on each cell and what the terminal is
// known to show, and renders only the difference. Nothing is known of the
// terminal at start and nothing is drawn until the console writes a cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pc/cell_grid.h"

namespace qv::platform::posix {

struct TerminalFlavour {
  bool Utf8 = true;           // glyphs in UTF-8, else in ASCII
  bool LinuxConsole = false;  // cursor shapes by CSI ?n c instead of DECSCUSR
  // No colours sent: every cell shows in the terminal's own colours (the
  // user asked for no colour).
  bool NoColour = false;
  // Whether the terminal can address its cells (place the cursor, scroll a
  // region); one that cannot takes only text and line breaks.
  bool AddressesCells = true;
};

class ScreenRenderer {
 public:
  // `mode`: the display's text mode; `terminalRows`, `terminalColumns`: the
  // terminal's present size (cells outside it are clipped).
  ScreenRenderer(TextMode mode, int terminalRows, int terminalColumns, TerminalFlavour flavour);

  TextMode textMode() const { return Mode; }

  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute);
  // Renders what is pending, then scrolls the terminal's block with a
  // scroll region and a line feed (never by redrawing it).
  void scrollUp(int topRow, int bottomRow, Attribute attribute);
  void blankRows(int topRow, int bottomRow, Attribute attribute);
  void placeCursor(CellPosition at) {
    Cursor = at;
    CursorPlaced = true;
  }
  CellPosition cursor() const { return Cursor; }
  void setCursorShape(CursorShape shape);
  void restoreCursorShape();
  // A BEL in the output (the bell's rule, pc::BellGate, is the caller's).
  void bell();

  // Appends the pending changes, the cursor and its shape to the output.
  void render();
  // The bytes rendered so far; the caller writes them and clears them.
  std::string& output() { return Out; }

  // The terminal's size changed: what it shows is no longer known, so the
  // next render repaints every cell the console has written.
  void resizeTerminal(int terminalRows, int terminalColumns);
  // The terminal was given back and taken over again (a stop and resume):
  // its modes and cells are unknown; the next render sets the modes up
  // again and repaints.
  void forgetTerminal();

  // The bytes that give the terminal back: colours reset, scroll region
  // and autowrap as usual, the cursor visible in its default shape at the
  // display's cursor. Empty while nothing has been sent.
  std::string restoreSequence() const;
  // The restore sequence was written for good: the terminal's modes and
  // cursor shape are its own again; a later render sets them up anew.
  void restored();

 private:
  using Cell = pc::Cell;
  // What a cell of the terminal is known to show; nothing when unknown.
  using Shown = std::optional<Cell>;
  enum class Shape { Untouched, Underline, HalfBlock, Hidden, Default };

  std::size_t index(int row, int column) const;
  // What the console wants on a cell; nothing where it has not written.
  std::optional<Cell> wanted(int row, int column) const;
  // The cell at index `i` is written and the terminal is not known to show it.
  bool pending(std::size_t i) const;
  int visibleRows() const;
  int visibleColumns() const;
  void setUp();
  void setColours(Attribute attribute);
  void moveTo(int row, int column);
  void renderErasures(int row);
  bool gapRewritable(int row, int from, int to) const;
  bool singleWidth(std::uint8_t code) const;
  bool renderDeletion(int row);
  void put(int row, int column);
  void renderRow(int row);
  void renderCells();
  void renderShapeHiding();
  void renderShapeShowing();
  void appendShape(Shape shape);
  void shiftRows(int topRow, int bottomRow, Attribute attribute);
  void forgetCells();
  // The terminal's modes (set-up, colours, scroll region) are unknown.
  void forgetModes();

  TextMode Mode;
  int TerminalRows;
  int TerminalColumns;
  TerminalFlavour Flavour;

  // What the console has put on each cell, and which cells it has written
  // since start (the others are not drawn). The grid's changed rows are
  // those where Wanted and Known may differ: only they are looked at.
  pc::CellGrid Wanted;
  std::vector<std::uint8_t> Written;
  std::vector<Shown> Known;
  // Rows blanked since the last render, with their colours: rendered by an
  // erase, which also clears the terminal's cells right of the display.
  std::vector<std::optional<Attribute>> PendingErase;
  // Rows (from 1) whose cells right of the display, out to the terminal's
  // edge, are known blank in these colours (erased or scrolled in).
  std::vector<std::optional<Attribute>> BeyondBlank;

  CellPosition Cursor;
  bool CursorPlaced = false;  // the console has placed it: from then on it is kept there
  Shape WantedShape = Shape::Untouched;
  // The terminal's cursor: shown or hidden (nothing: unknown), and the
  // shape last sent (Untouched: unknown).
  std::optional<bool> ShownVisible;
  Shape ShownForm = Shape::Untouched;
  bool ShapeChanged = false;  // a shape was sent: the restore gives the default back

  // What is known of the terminal's modes.
  bool ModesSent = false;  // the modes setUp() sends (autowrap off) are in effect
  std::optional<Attribute> Colours;
  std::optional<std::pair<int, int>> Region;
  // The terminal's cursor: Row/Column 0 when unknown. Exact when placed by
  // a CUP; after glyphs it is only assumed (a glyph may be drawn wide).
  int TermRow = 0;
  int TermColumn = 0;
  bool TermExact = false;

  std::string Out;
};

}  // namespace qv::platform::posix
