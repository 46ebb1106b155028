#include "console/program_frame.h"

#include <chrono>
#include <cstdlib>
#include <string>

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

ProgramFrame::ProgramFrame(ScreenOutput& output, const KeySource& input,
                           platform::Platform platform)
    : Output(output), Input(input), Services(platform) {}

void ProgramFrame::startConsole() {
  Services.System.ignoreBreakSignal();
  Output.takeOver();
  // The cursor shows only while an entry waits for a key.
  Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  if (Services.Terminal != nullptr) Services.Terminal->takeOverBreakChecking();
}

void ProgramFrame::writeThroughSystem(std::string_view text) {
  if (Output.streamTarget()) {
    Output.writeStream(text);
    return;
  }
  platform::CellPosition at = Output.cursor();
  const int width = Output.lineWidth();
  const int rows = Output.screenRows();
  const auto lineFeed = [&] {
    if (at.Row >= rows) {
      Services.TextDisplay.scrollUp(1, rows, platform::LightGreyOnBlack);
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
      Output.writeCell(at, static_cast<std::uint8_t>(c));
      ++at.Column;
    }
  }
  Output.setCursor(at);
}

void ProgramFrame::returnPrompt() {
  // Only where someone can answer at the keyboard and sees the prompt.
  if (!Input.keyboardAnswers() || !Services.System.stdoutIsConsole()) return;
  writeThroughSystem(LineBreak);
  writeThroughSystem(ReturnPrompt);
  Output.placeDisplayCursor();
  Output.flush();
  Services.System.pause(ReturnPromptPause);
  Services.Keys.discardKeys();
  Services.Keys.waitKey();
  Services.Keys.discardKeys();
  writeThroughSystem(LineBreak);
}

void ProgramFrame::handBack(int status) {
  Output.placeDisplayCursor();
  Services.TextDisplay.restoreCursorShape();
  Output.flush();
  if (Services.Terminal != nullptr) Services.Terminal->restoreBreakChecking();
  Services.System.endProcess(status);
  // endProcess does not return; a virtual call does not say so to the
  // compiler.
  std::abort();
}

void ProgramFrame::endProgram() {
  handBack(EndStatus);
}

void ProgramFrame::breakProgram() {
  Services.Keys.discardKeys();
  writeThroughSystem(BreakMark);
  returnPrompt();
  handBack(BreakStatus);
}

void ProgramFrame::failProgram(FailurePlace place) {
  // Written piece by piece: nothing the report holds outlives it, since
  // the process ends from inside this call.
  writeThroughSystem(LineBreak);
  writeThroughSystem(UnprintableError);
  writeThroughSystem(" in ");
  writeThroughSystem("module ");
  writeThroughSystem(ModuleName);
  writeThroughSystem(" at address ");
  writeThroughSystem(hexGroup(0));
  writeThroughSystem(":");
  writeThroughSystem(hexGroup(static_cast<std::uint16_t>(place)));
  writeThroughSystem(LineBreak);
  returnPrompt();
  handBack(FailStatus);
}

}  // namespace qv
