#include "platform/posix/terminal_platform.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/posix/fd_io.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/signal_state.h"

namespace qv::platform::posix {
namespace {

bool speaksUtf8() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf-8" || codeset == "utf8" || codeset == "UTF8";
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

bool isLinuxConsole(std::string_view term) {
  return term == "linux" || term.starts_with("linux-");
}

// A terminal that cannot place its cursor: one that says it is dumb, or
// one that does not say what it is.
bool addressesCells(std::string_view term) {
  return !term.empty() && term != "dumb";
}

// Set and not empty: the user asks every program for no colour.
bool noColour() {
  return !environment("NO_COLOR").empty();
}

}  // namespace

TerminalPlatform::Surroundings TerminalPlatform::look() {
  openClosedStandardDescriptors();
  Surroundings found;
  found.Streams.InputIsTerminal = ::isatty(found.Streams.Input) == 1;
  found.Streams.OutputIsTerminal = ::isatty(found.Streams.Output) == 1;
  if (found.Streams.OutputIsTerminal) {
    termios modes{};
    found.Streams.OutputAddsCarriageReturns = ::tcgetattr(found.Streams.Output, &modes) == 0 &&
                                              (modes.c_oflag & OPOST) != 0 &&
                                              (modes.c_oflag & ONLCR) != 0;
  }
  if (found.Streams.OutputIsTerminal) {
    found.DisplayFd = found.Streams.Output;
  } else if (found.Streams.InputIsTerminal) {
    found.DisplayFd = found.Streams.Input;
  }
  found.KeysFd = found.Streams.InputIsTerminal ? found.Streams.Input : -1;
  // The modes of the terminal the keys come from; without one, those of
  // the display, so that typing does not echo over it.
  found.ModesFd = found.KeysFd >= 0 ? found.KeysFd : found.DisplayFd;

  const std::optional<TerminalSize> size = readTerminalSize(found.DisplayFd);
  found.Mode = textModeFor(size);
  found.Size = size.value_or(TerminalSize{found.Mode.Rows, found.Mode.Columns});
  // The locale says how the terminal's characters are encoded; without a
  // terminal nothing is drawn or decoded, and its files are not loaded.
  if (found.DisplayFd >= 0 || found.KeysFd >= 0) {
    std::setlocale(LC_CTYPE, "");
    const std::string_view term = environment("TERM");
    found.Flavour =
        TerminalFlavour{speaksUtf8(), isLinuxConsole(term), noColour(), addressesCells(term)};
  }
  return found;
}

TerminalPlatform::SignalHandling::SignalHandling(int terminalFd) {
  signals::install(terminalFd);
}
TerminalPlatform::SignalHandling::~SignalHandling() {
  signals::uninstall();
}

TerminalPlatform::TerminalPlatform()
    : Found(look()),
      Signals(Found.DisplayFd),
      Modes(Found.ModesFd),
      Display(Found.DisplayFd, Found.Mode, Found.Size, Found.Flavour),
      Keys(
          Found.KeysFd, Found.Flavour.Utf8, signals::wakeDescriptor(), [this] { handleSignals(); },
          [this] { System.writeOutBeforeWait(); }),
      System(Found.Streams, Display, [this] { giveBack(); }) {}

TerminalPlatform::~TerminalPlatform() {
  giveBack();
}

void TerminalPlatform::giveBack() {
  System.giveBackStreams();
  Display.giveBack();
  Modes.giveBack();
}

void TerminalPlatform::handleSignals() {
  const signals::Events events = signals::takeEvents();
  if (events.Interrupted) Keys.typeBreak();
  if (events.Resumed) {
    Modes.takeOverAgain();
    Display.repaint();
  }
  if (events.Resized) {
    if (const auto size = readTerminalSize(Found.DisplayFd)) Display.resize(*size);
  }
}

void TerminalPlatform::suspend() {
  System.writeOutBeforeWait();
  Display.giveBackForAWhile();
  const bool raw = Modes.takenOver();
  Modes.giveBack();
  signals::stopProcess();
  if (raw) Modes.takeOver();
  const signals::Events events = signals::takeEvents();
  if (events.Interrupted) Keys.typeBreak();
  const auto size = events.Resized ? readTerminalSize(Found.DisplayFd) : std::nullopt;
  if (size) {
    Display.resize(*size);
  } else {
    Display.repaint();
  }
}

OwnedPlatform makePosixPlatform() {
  return std::make_unique<TerminalPlatform>();
}

}  // namespace qv::platform::posix
