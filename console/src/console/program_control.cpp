#include "console/program_control.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/operating_system.h"
#include "platform/terminal_control.h"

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

ProgramControl::ProgramControl(ScreenOutput& output, const KeySource& input,
                               platform::Platform platform)
    : Output(output), Input(input), Services(platform) {}

void ProgramControl::startConsole() {
  Services.System.ignoreBreakSignal();
  Output.setUp();
  // The cursor shows only while an entry waits for a key.
  Services.TextDisplay.setCursorShape(platform::CursorShape::Hidden);
  if (Services.Terminal != nullptr) Services.Terminal->takeOverTerminalModes();
}

void ProgramControl::writeEndText(std::string_view text) {
  if (Output.streamTarget()) {
    Output.writeStream(text);
    return;
  }
  // A carriage return and a line feed each make their own move.
  const int rows = Output.screenRows();
  for (const char c : text) {
    if (c == '\r') {
      Output.setCursor({Output.cursor().Row, 1});
    } else if (c == '\n') {
      Output.lineFeed(rows);
    } else {
      Output.writeScreenCharacter(static_cast<std::uint8_t>(c), rows);
    }
  }
}

void ProgramControl::returnPrompt() {
  // Only where someone can answer at the keyboard and sees the prompt.
  if (!Input.keyboardAnswers() || !Services.System.stdoutIsConsole()) return;
  writeEndText(LineBreak);
  writeEndText(ReturnPrompt);
  Output.placeDisplayCursor();
  Output.flush();
  Services.System.pause(ReturnPromptPause);
  Services.Keys.discardKeys();
  Services.Keys.waitKey();
  Services.Keys.discardKeys();
  writeEndText(LineBreak);
}

void ProgramControl::giveBackAndEnd(int status) {
  Output.placeDisplayCursor();
  Services.TextDisplay.restoreCursorShape();
  Output.flush();
  if (Services.Terminal != nullptr) Services.Terminal->giveBackTerminalModes();
  Services.System.endProcess(status);
  // endProcess does not return; a virtual call does not say so to the
  // compiler.
  std::abort();
}

void ProgramControl::endProgram() {
  giveBackAndEnd(EndStatus);
}

void ProgramControl::breakProgram() {
  Services.Keys.discardKeys();
  writeEndText(BreakMark);
  returnPrompt();
  giveBackAndEnd(BreakStatus);
}

void ProgramControl::failProgram(FailurePlace place) {
  // Written piece by piece: nothing the report holds outlives it, since
  // the process ends from inside this call.
  writeEndText(LineBreak);
  writeEndText(UnprintableError);
  writeEndText(" in ");
  writeEndText("module ");
  writeEndText(ModuleName);
  writeEndText(" at address ");
  writeEndText(hexGroup(0));
  writeEndText(":");
  writeEndText(hexGroup(static_cast<std::uint16_t>(place)));
  writeEndText(LineBreak);
  returnPrompt();
  giveBackAndEnd(FailStatus);
}

}  // namespace qv
