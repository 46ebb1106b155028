#include "app/options.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace qv::app {
namespace {

// The project's version, from the build (the CMake project version).
constexpr std::string_view Version = QV_VERSION;
constexpr std::string_view Licence = "MIT";

// The editing keys that both programs have; each adds its own after them.
constexpr std::string_view SharedKeys =
    "  Enter                   ends the entry\n"
    "  Backspace, Del          delete the character before or under the cursor\n"
    "  Esc, Ctrl+U             empty the line\n"
    "  Left, Right, Home, End  move the cursor (Ctrl+Left, Ctrl+Right: by words)\n"
    "  Ins                     switches between overwrite and insert mode\n";

// The texts are built by appending pieces: g++ 12 at -O2 reports a false
// overlap (-Wrestrict) in `"literal" + std::string(...)`.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

std::string usage(const ProgramDescription& program) {
  return joined({"Usage: ", program.Name, " [--help | --version]\n"});
}

std::string help(const ProgramDescription& program) {
  std::string text = usage(program);
  text += "Guess four different digits, in the right order, in eight tries: ";
  text += program.Summary;
  text +=
      "\n"
      "Options:\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Keys at an entry:\n";
  text += SharedKeys;
  text += program.Keys;
  // Both programs' manual pages are in section 6, under their names.
  text += "\nThe manual: man 6 ";
  text += program.Name;
  text += '\n';
  return text;
}

std::string version(const ProgramDescription& program) {
  return joined({program.Name, " ", Version, "\nLicence: ", Licence, "\n"});
}

CommandLine refused(const ProgramDescription& program, std::string_view message) {
  CommandLine line;
  line.Play = false;
  line.Status = UsageStatus;
  line.Error = joined({program.Name, ": ", message, "\n", usage(program)});
  return line;
}

}  // namespace

std::span<const char* const> argumentsOf(int argc, const char* const* argv) {
  if (argc < 1 || argv == nullptr) return {};
  return {argv + 1, static_cast<std::size_t>(argc - 1)};
}

CommandLine readCommandLine(std::span<const char* const> arguments,
                            const ProgramDescription& program) {
  // Every argument is read before the first --help or --version answers,
  // so that a wrong one is refused wherever it stands.
  bool optionsEnded = false;
  enum class Asked { Nothing, Help, Version } asked = Asked::Nothing;
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      return refused(program, joined({"unexpected argument '", word, "'"}));
    }
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help" || word == "--version") {
      if (asked == Asked::Nothing) asked = word == "--help" ? Asked::Help : Asked::Version;
    } else if (word.starts_with("--help=") || word.starts_with("--version=")) {
      return refused(program,
                     joined({"option '", word.substr(0, word.find('=')), "' takes no value"}));
    } else {
      return refused(program, joined({"unknown option '", word, "'"}));
    }
  }
  switch (asked) {
    case Asked::Help:
      return {false, 0, help(program), {}};
    case Asked::Version:
      return {false, 0, version(program), {}};
    case Asked::Nothing:
      break;
  }
  return {};
}

int answer(const CommandLine& line, const ProgramDescription& program) {
  int status = line.Status;
  if (!line.Output.empty()) {
    // An answer that did not reach standard output (a full disk, a closed
    // descriptor) is a failure, said on standard error.
    const bool written =
        std::fwrite(line.Output.data(), 1, line.Output.size(), stdout) == line.Output.size();
    int error = written ? 0 : errno;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed && error == 0) error = errno;
    if (!written || !flushed) {
      const std::string message =
          joined({program.Name, ": write error: ", std::strerror(error != 0 ? error : EIO), "\n"});
      std::fwrite(message.data(), 1, message.size(), stderr);
      status = WriteErrorStatus;
    }
  }
  // A failed write to standard error leaves nothing to report it on: the
  // status stays.
  if (!line.Error.empty()) std::fwrite(line.Error.data(), 1, line.Error.size(), stderr);
  return status;
}

const ProgramDescription TerminalProgram{
    "quorvandelix",
    "a game\n"
    "for the text console.\n",
    "  Ctrl+C, Ctrl+\\          the break key: ends the game with *Break*\n"
    "  Ctrl+Z                  suspends the game\n"
    "On a terminal that cannot place its cursor (TERM=dumb, or TERM unset) the\n"
    "keys that move the cursor, Ins and Del ring the bell.\n",
};

const ProgramDescription WindowProgram{
    "quorvandelix-window",
    "the\n"
    "game on the PC's text screen, in a window of its own.\n",
    "  Ctrl+C, Ctrl+Break      the break key: ends the game with *Break*\n"
    "  Alt+Enter               full screen and back\n",
};

}  // namespace qv::app
