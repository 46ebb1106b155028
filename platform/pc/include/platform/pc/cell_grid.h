// The text screen's cells: a grid of character codes with their colours,
// row by row from the top left, that knows which rows changed since the
// displays last showed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"

namespace qv::platform::pc {

struct Cell {
  std::uint8_t Code = ' ';
  Attribute Colours = LightGreyOnBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Where the cell at `at` lies in a grid of `columns` columns stored row by
// row from the top left.
constexpr std::size_t cellIndex(CellPosition at, int columns) {
  return static_cast<std::size_t>((at.Row - 1) * columns + (at.Column - 1));
}

// Rows `Top` to `Bottom`, counted from 1; none when Bottom < Top.
struct RowBand {
  int Top = 1;
  int Bottom = 0;
  constexpr bool empty() const { return Bottom < Top; }
  constexpr int count() const { return empty() ? 0 : Bottom - Top + 1; }
  constexpr bool contains(int row) const { return row >= Top && row <= Bottom; }
  // The smallest band that holds both.
  constexpr RowBand joined(RowBand other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {Top < other.Top ? Top : other.Top, Bottom > other.Bottom ? Bottom : other.Bottom};
  }
  friend bool operator==(const RowBand&, const RowBand&) = default;
};

class CellGrid {
 public:
  // Every cell a light grey blank on black, every row changed: nothing of
  // it has been shown yet.
  explicit CellGrid(TextMode mode = {});

  TextMode mode() const { return Mode; }
  bool contains(CellPosition at) const {
    return at.Row >= 1 && at.Row <= Mode.Rows && at.Column >= 1 && at.Column <= Mode.Columns;
  }
  std::size_t index(CellPosition at) const { return cellIndex(at, Mode.Columns); }
  // `at` lies within the grid.
  const Cell& at(CellPosition at) const { return Cells[index(at)]; }
  std::span<const Cell> cells() const { return Cells; }

  // Writes one cell; a cell that differs from what it held marks its row.
  // Whether it differed.
  bool put(CellPosition at, Cell cell) {
    Cell& held = Cells[index(at)];
    if (held == cell) return false;
    held = cell;
    markRowChanged(at.Row);
    return true;
  }
  // Each row from top+1 to bottom moves up one; the bottom row is blanked.
  void scrollUp(int topRow, int bottomRow, Attribute attribute);
  // Blanks every cell of rows top to bottom.
  void blankRows(int topRow, int bottomRow, Attribute attribute);

  // The change tracking: which rows differ from what was last shown.
  bool rowChanged(int row) const { return Changed[static_cast<std::size_t>(row)]; }
  // From the first changed row to the last; empty when none changed.
  RowBand changedRows() const;
  void markChanged(RowBand rows);
  void markRowChanged(int row) { Changed[static_cast<std::size_t>(row)] = true; }
  void markAllChanged() { markChanged({1, Mode.Rows}); }
  // The rows were shown: they count as unchanged until written again.
  void clearChanges(RowBand rows);
  void clearChanges() { clearChanges({1, Mode.Rows}); }

 private:
  TextMode Mode;
  std::vector<Cell> Cells;
  // One flag a row, by row number (index 0 unused).
  std::vector<bool> Changed;
};

}  // namespace qv::platform::pc
