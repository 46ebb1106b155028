// The command line of the programs: --help and --version, and nothing
// else. Read before anything touches the terminal or opens a window.
//
//   const qv::app::CommandLine line =
//       qv::app::readCommandLine(qv::app::argumentsOf(argc, argv), qv::app::TerminalProgram);
//   if (!line.Play) return qv::app::answer(line, qv::app::TerminalProgram);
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
// The answer could not be written to standard output.
inline constexpr int WriteErrorStatus = 1;

// The arguments after the program's name; none when even the name is
// missing (a program started with an empty argument vector).
std::span<const char* const> argumentsOf(int argc, const char* const* argv);

// `arguments`: those after the program's name, every one read: any
// argument but --help and --version is an error with the usage (status 2),
// the first wrong one named; else the first of --help and --version
// answers. "--" ends the options, and what follows it is an argument.
CommandLine readCommandLine(std::span<const char* const> arguments,
                            const ProgramDescription& program);

// Writes the answer to standard output and standard error; its status, or
// WriteErrorStatus when the answer could not be written.
int answer(const CommandLine& line, const ProgramDescription& program);

}  // namespace qv::app
