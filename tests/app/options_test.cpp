/*
 * Pins down what the command line does for the terminal and the window program: play, an answer
 * with status 0, or an error with status 2. Most checks go through read(), which parses for the
 * terminal program unless another is named, while argumentsOf() is tested on its own. Many
 * expectations compare the exact text, so rewording a message means changing it here too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qv::app {
namespace {

CommandLine read(std::vector<const char*> arguments,
                 const ProgramDescription& program = TerminalProgram) {
  return readCommandLine(arguments, program);
}

// Counts line ends, so a last line without its newline would not be counted.
std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, NoArgumentsPlays) {
  // "--" alone ends the options and leaves nothing.
  for (const std::vector<const char*>& arguments : {std::vector<const char*>{}, {"--"}}) {
    const CommandLine line = read(arguments);
    EXPECT_TRUE(line.Play);
    EXPECT_EQ(line.Output, "");
    EXPECT_EQ(line.Error, "");
  }
}

TEST(CommandLine, ArgumentsAfterTheProgramsName) {
  // Laid out as main() receives it, with the name first and a null last. A count of 2 leaves just
  // "--help", and a count of 1 leaves nothing.
  const char* const argv[] = {"quorvandelix", "--help", nullptr};
  const auto arguments = argumentsOf(2, argv);
  ASSERT_EQ(arguments.size(), 1U);
  EXPECT_STREQ(arguments[0], "--help");
  EXPECT_TRUE(argumentsOf(1, argv).empty());
  // An empty argument vector has not even the name.
  const char* const none[] = {nullptr};
  EXPECT_TRUE(argumentsOf(0, none).empty());
}

TEST(CommandLine, AnythingElseIsAnErrorWithTheUsage) {
  struct Case {
    std::vector<const char*> Arguments;
    const char* Error;  // the first line
  };
  // An option must match in full and in case, so "--hel" and "--HELP" are unknown. The "=" alone
  // makes a value, even an empty one as in "--version=", and a lone "-" counts as an argument, not
  // an option.
  const Case cases[] = {
      {{"--bogus"}, "quorvandelix: unknown option '--bogus'"},
      {{"-h"}, "quorvandelix: unknown option '-h'"},
      {{"--hel"}, "quorvandelix: unknown option '--hel'"},
      {{"--HELP"}, "quorvandelix: unknown option '--HELP'"},
      {{"--help=yes"}, "quorvandelix: option '--help' takes no value"},
      {{"--version="}, "quorvandelix: option '--version' takes no value"},
      {{"play"}, "quorvandelix: unexpected argument 'play'"},
      {{"-"}, "quorvandelix: unexpected argument '-'"},
      {{""}, "quorvandelix: unexpected argument ''"},
      // After "--" even an option's name is an argument.
      {{"--", "--help"}, "quorvandelix: unexpected argument '--help'"},
      // Every argument is read: the first that is wrong decides, also
      // after --help or --version.
      {{"--bogus", "--help"}, "quorvandelix: unknown option '--bogus'"},
      {{"word", "--version"}, "quorvandelix: unexpected argument 'word'"},
      {{"--help", "extra"}, "quorvandelix: unexpected argument 'extra'"},
      {{"--version", "--bogus"}, "quorvandelix: unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Error);
    const CommandLine line = read(c.Arguments);
    EXPECT_FALSE(line.Play);
    EXPECT_EQ(line.Status, 2);
    EXPECT_EQ(line.Output, "");
    // For "-h" the whole text is "quorvandelix: unknown option '-h'", a newline, then the usage
    // line with its own newline.
    EXPECT_EQ(line.Error, std::string(c.Error) + "\nUsage: quorvandelix [--help | --version]\n");
  }
}

TEST(CommandLine, TheFirstOfHelpAndVersionAnswers) {
  struct Case {
    std::vector<const char*> Arguments;
    bool Help;
  };
  // With both options given, the order decides. A repeated "--version" still prints its text once,
  // as the exact comparison below shows.
  const Case cases[] = {
      {{"--help"}, true},
      {{"--version"}, false},
      {{"--help", "--version"}, true},
      {{"--version", "--help"}, false},
      {{"--version", "--version"}, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.Arguments);
    SCOPED_TRACE(c.Arguments[0]);
    EXPECT_FALSE(line.Play);
    EXPECT_EQ(line.Status, 0);
    EXPECT_EQ(line.Error, "");
    if (c.Help) {
      EXPECT_TRUE(line.Output.starts_with("Usage: quorvandelix [--help | --version]\n"));
    } else {
      // QV_TEST_VERSION has to be a string literal, because it is joined to its neighbours at
      // compile time.
      EXPECT_EQ(line.Output, "quorvandelix " QV_TEST_VERSION "\nLicence: MIT\n");
    }
  }
}

TEST(CommandLine, EachProgramsHelpNamesItsKeysAndManual) {
  struct Case {
    const ProgramDescription& Program;
    const char* BreakKeys;
    const char* Manual;
  };
  const Case cases[] = {
      {TerminalProgram, "Ctrl+C, Ctrl+\\", "\nThe manual: man 6 quorvandelix\n"},
      {WindowProgram, "Ctrl+C, Ctrl+Break", "\nThe manual: man 6 quorvandelix-window\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Program.Name);
    const CommandLine help = read({"--help"}, c.Program);
    EXPECT_TRUE(help.Output.starts_with("Usage: " + std::string(c.Program.Name) + " ["));
    EXPECT_NE(help.Output.find(c.BreakKeys), std::string::npos);
    EXPECT_NE(help.Output.find("--version"), std::string::npos);
    EXPECT_TRUE(help.Output.ends_with(c.Manual));
    // Every line fits a terminal of 80 columns.
    std::size_t start = 0;
    // Here start is a line's first character and end its newline, so end - start is the length
    // without the newline: "ab\ncd\n" gives 2 - 0 and then 5 - 3. Text after the last newline
    // would go unmeasured, but the check for the manual's line has already shown that the help
    // ends with one.
    for (std::size_t end = help.Output.find('\n'); end != std::string::npos;
         start = end + 1, end = help.Output.find('\n', start)) {
      EXPECT_LE(end - start, 79U) << help.Output.substr(start, end - start);
    }
    const CommandLine version = read({"--version"}, c.Program);
    EXPECT_EQ(version.Output, std::string(c.Program.Name) + " " QV_TEST_VERSION "\nLicence: MIT\n");
    // The error and the usage take one line each, both ended by a newline, which makes 2 for
    // either program.
    EXPECT_EQ(lineCount(read({"-x"}, c.Program).Error), 2U);
  }
}

}  // namespace
}  // namespace qv::app
