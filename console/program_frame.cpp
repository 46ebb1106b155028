#include "console/program_frame.h"

#include <chrono>
#include <string>

#include "console/program_exit.h"

namespace qv {
namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view BreakMark = "*Break*";
constexpr std::string_view ReturnPrompt = "Hit any key to return to system";
constexpr std::string_view UnprintableError = "Unprintable error";
// The program's module name, in the 8 characters a report gives it.
constexpr std::string_view ModuleName = "QUORVAND";
constexpr std::chrono::milliseconds ReturnPromptPause{500};

std::string hexGroup(std::uint16_t value) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  std::string group(4, '0');
  for (int i = 3; i >= 0; --i) {
    group[static_cast<std::size_t>(i)] = Digits[value & 0xFU];
    value = static_cast<std::uint16_t>(value >> 4U);
  }
  return group;
}

}  // namespace

ProgramFrame::ProgramFrame(ScreenOutput& screen, platform::Platform platform)
    : Screen(screen), Platform(platform) {}

void ProgramFrame::startConsole() {
  Platform.System.ignoreBreakSignal();
  Screen.takeOver();
  // The cursor shows only while an entry waits for a key.
  Platform.Screen.setCursorShape(platform::CursorShape::Hidden);
  Platform.System.takeOverBreakChecking();
}

void ProgramFrame::writeThroughSystem(std::string_view text) {
  if (Screen.streamTarget()) {
    Screen.writeStream(text);
    return;
  }
  platform::CellPosition at = Screen.cursor();
  const int width = Screen.lineWidth();
  const int rows = Screen.screenRows();
  const auto lineFeed = [&] {
    if (at.Row >= rows) {
      Platform.Screen.scrollUp(1, rows, platform::LightGreyOnBlack);
    } else {
      ++at.Row;
    }
  };
  for (const char c : text) {
    if (c == '\r') {
      at.Column = 1;
    } else if (c == '\n') {
      lineFeed();
    } else {
      if (at.Column > width) {
        at.Column = 1;
        lineFeed();
      }
      Screen.writeCell(at, static_cast<std::uint8_t>(c));
      ++at.Column;
    }
  }
  Screen.setCursor(at);
}

void ProgramFrame::returnPrompt() {
  if (!Platform.System.stdinIsConsole() || !Platform.System.stdoutIsConsole()) return;
  // Nobody can answer on a terminal that hung up.
  if (Platform.Keys.closed()) return;
  writeThroughSystem(LineBreak);
  writeThroughSystem(ReturnPrompt);
  Screen.placeDisplayCursor();
  Screen.flush();
  Platform.System.pause(ReturnPromptPause);
  Platform.Keys.discardKeys();
  Platform.Keys.waitKey();
  Platform.Keys.discardKeys();
  writeThroughSystem(LineBreak);
}

void ProgramFrame::handBack(int status) {
  Screen.placeDisplayCursor();
  Platform.Screen.restoreCursorShape();
  Screen.flush();
  Platform.System.restoreBreakChecking();
  throw ProgramExit{status};
}

void ProgramFrame::endProgram() {
  handBack(EndStatus);
}

void ProgramFrame::breakProgram() {
  Platform.Keys.discardKeys();
  writeThroughSystem(BreakMark);
  returnPrompt();
  handBack(BreakStatus);
}

void ProgramFrame::failProgram(FailurePlace place) {
  std::string report(LineBreak);
  report += UnprintableError;
  report += " in ";
  report += "module ";
  report += ModuleName;
  report += " at address ";
  report += hexGroup(0);
  report += ':';
  report += hexGroup(static_cast<std::uint16_t>(place));
  report += LineBreak;
  writeThroughSystem(report);
  returnPrompt();
  handBack(FailStatus);
}

}  // namespace qv
