#include "platform/posix/terminal_display.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "platform/posix/fd_io.h"
#include "platform/posix/signal_state.h"

namespace qv::platform::posix {

std::optional<TerminalSize> readTerminalSize(int fd) {
  if (fd < 0) return std::nullopt;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

TextMode textModeFor(std::optional<TerminalSize> size) {
  if (!size) return TextMode{80, 25};
  // The console's text area is every row but the last, so it needs two.
  return TextMode{textColumnsFor(size->Columns), std::max(size->Rows, 2)};
}

TerminalDisplay::TerminalDisplay(int fd, TextMode mode, TerminalSize size, TerminalFlavour flavour)
    : Fd(fd),
      Cells(fd >= 0 && flavour.AddressesCells),
      Renderer(mode, size.Rows, size.Columns, flavour) {}

void TerminalDisplay::writeOut() {
  std::string& out = Renderer.output();
  // A terminal that went away leaves nothing to show the output on: the
  // failed write is ignored.
  if (Fd >= 0 && !out.empty()) writeAll(Fd, out.data(), out.size());
  out.clear();
  if (Fd < 0) return;
  std::string restore = Renderer.restoreSequence();
  if (restore != Published) {
    signals::publishRestoreBytes(restore);
    Published = std::move(restore);
  }
}

void TerminalDisplay::flush() {
  // Without a terminal there is nothing to render and nothing to write.
  if (Fd < 0) return;
  // A terminal that cannot address its cells gets nothing but the bell.
  if (Cells) Renderer.render();
  writeOut();
}

void TerminalDisplay::repaint() {
  Renderer.forgetTerminal();
  flush();
}

void TerminalDisplay::resize(TerminalSize size) {
  Renderer.resizeTerminal(size.Rows, size.Columns);
  flush();
}

void TerminalDisplay::giveBackForAWhile() {
  giveBack(GivenBack::ForAWhile);
}

void TerminalDisplay::giveBack() {
  giveBack(GivenBack::ForGood);
}

void TerminalDisplay::giveBack(GivenBack how) {
  if (Cells) {
    Renderer.render();
    Renderer.output() += Renderer.restoreSequence();
    if (how == GivenBack::ForAWhile) {
      Renderer.forgetTerminal();
    } else {
      Renderer.restored();
    }
  }
  writeOut();
}

}  // namespace qv::platform::posix
