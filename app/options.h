// The command line of the programs: --help and --version, and nothing
// else. Read before anything touches the terminal or opens a window.
//
//   const qv::app::CommandLine line =
//       qv::app::readCommandLine(qv::app::argumentsOf(argc, argv), qv::app::TerminalProgram);
//   if (!line.Play) return qv::app::answer(line);
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv::app {

// What a program says about itself in its help.
struct ProgramDescription {
  std::string_view Name;     // the command's name
  std::string_view Summary;  // what it is: the end of the sentence after the rule
  std::string_view Keys;     // its own keys at an entry, one a line
};

extern const ProgramDescription TerminalProgram;
extern const ProgramDescription WindowProgram;

// What the command line asks for: the game, or an answer with its exit
// status.
struct CommandLine {
  bool Play = true;
  int Status = 0;
  std::string Output;  // for standard output
  std::string Error;   // for standard error
};

inline constexpr int UsageStatus = 2;

// The arguments after the program's name; none when even the name is
// missing (a program started with an empty argument vector).
std::span<const char* const> argumentsOf(int argc, const char* const* argv);

// `arguments`: those after the program's name. Read in order: --help and
// --version answer at once; any other argument is an error with the usage
// (status 2); "--" ends the options, and what follows it is an argument.
CommandLine readCommandLine(std::span<const char* const> arguments,
                            const ProgramDescription& program);

// Writes the answer to standard output and standard error; its status.
int answer(const CommandLine& line);

}  // namespace qv::app
