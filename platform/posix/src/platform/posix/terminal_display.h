// The display on a terminal: the screen renderer's bytes written to the
// terminal in one write per flush.
#pragma once

#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/posix/screen_renderer.h"

namespace qv::platform::posix {

struct TerminalSize {
  int Rows = 25;
  int Columns = 80;
};

// The terminal's size; nothing when it cannot be read or is not set.
std::optional<TerminalSize> readTerminalSize(int fd);
// The text mode on a terminal of `size`: the PC's columns for its width
// (textColumnsFor), as many rows as it has; 80 by 25 when the size is
// unknown.
TextMode textModeFor(std::optional<TerminalSize> size);

class TerminalDisplay final : public Display {
 public:
  // `fd`: the terminal, or -1 for none: then nothing is ever written. A
  // terminal whose flavour cannot address its cells gets only the bell.
  TerminalDisplay(int fd, TextMode mode, TerminalSize size, TerminalFlavour flavour);

  TextMode textMode() const override { return Renderer.textMode(); }
  bool addressesCells() const override { return Cells; }
  // Where nobody sees the cells (no terminal, or one that cannot show
  // them) they are not kept.
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override {
    if (Cells) Renderer.writeCell(at, code, attribute);
  }
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override {
    if (Cells) Renderer.scrollUp(topRow, bottomRow, attribute);
  }
  void blankRows(int topRow, int bottomRow, Attribute attribute) override {
    if (Cells) Renderer.blankRows(topRow, bottomRow, attribute);
  }
  void placeCursor(CellPosition at) override { Renderer.placeCursor(at); }
  CellPosition cursor() const override { return Renderer.cursor(); }
  void setCursorShape(CursorShape shape) override { Renderer.setCursorShape(shape); }
  void restoreCursorShape() override { Renderer.restoreCursorShape(); }
  void flush() override;

  // The bell goes out with the next flush; without a terminal it has
  // nowhere to go.
  void bell() {
    if (Fd >= 0) Renderer.bell();
  }
  // The terminal's cells and modes are unknown (it was given back for a
  // while): set it up and repaint it now.
  void repaint();
  // The terminal has a new size: clip to it and repaint now. The text mode
  // stays as it was.
  void resize(TerminalSize size);
  // Gives the terminal back for a while (the process stops): the restore
  // bytes now; the next flush sets it up again and repaints it whole.
  void giveBackForAWhile();
  // Writes what is pending and gives the terminal back: colours, scroll
  // region, autowrap, the cursor's default shape, shown at the display's
  // cursor. Does nothing more when called again.
  void giveBack();

 private:
  // For a while, the terminal's cells and modes are unknown when it comes
  // back; for good, its modes are its own again.
  enum class GivenBack { ForAWhile, ForGood };

  void writeOut();
  // Writes what is pending and the restore bytes after it.
  void giveBack(GivenBack how);

  int Fd;
  // Cells are drawn: there is a terminal and it can address them.
  bool Cells;
  ScreenRenderer Renderer;
  std::string Published;
};

}  // namespace qv::platform::posix
