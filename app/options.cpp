#include "app/options.h"

#include <cstddef>
#include <cstdio>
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
  bool optionsEnded = false;
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      return refused(program, joined({"unexpected argument '", word, "'"}));
    }
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help") {
      return {false, 0, help(program), {}};
    } else if (word == "--version") {
      return {false, 0, version(program), {}};
    } else if (word.starts_with("--help=") || word.starts_with("--version=")) {
      return refused(program,
                     joined({"option '", word.substr(0, word.find('=')), "' takes no value"}));
    } else {
      return refused(program, joined({"unknown option '", word, "'"}));
    }
  }
  return {};
}

int answer(const CommandLine& line) {
  // A failed write leaves nothing to report it on: the status stays.
  if (!line.Output.empty()) std::fwrite(line.Output.data(), 1, line.Output.size(), stdout);
  if (!line.Error.empty()) std::fwrite(line.Error.data(), 1, line.Error.size(), stderr);
  return line.Status;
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
