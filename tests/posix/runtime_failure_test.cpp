// The terminal program's own run-time pieces, linked into this test as
// into the program: each failure path of the library (memory exhausted, a
// text too long, a broken precondition) ends the process with one line on
// standard error and exit status 1, the platform's emergency path run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/posix/terminal_platform.h"

namespace qv::platform::posix {
namespace {

// Beyond what malloc gives (it refuses more than PTRDIFF_MAX at once),
// and beyond any length a string or an array may have; volatile, so that
// the compiler does not see the failure coming.
volatile std::size_t Huge = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());
volatile std::size_t Largest = std::numeric_limits<std::size_t>::max();
// Where an allocation goes, so that the compiler keeps it.
void* volatile Kept = nullptr;

struct Ending {
  int Status = -1;  // the exit status; -1 when the child did not exit
  std::string Errors;
};

// Runs `fail` in a child whose standard input is /dev/null and whose
// output and errors are pipes, with the platform started as the program
// starts it.
Ending endingOf(void (*fail)()) {
  int errors[2];
  if (::pipe(errors) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errors[1], 2);
    ::close(errors[0]);
    ::close(errors[1]);
    TerminalPlatform terminal;
    fail();
    ::_exit(99);  // not reached: the failure ends the process
  }
  ::close(errors[1]);
  Ending ending;
  char bytes[256];
  ssize_t got = 0;
  while ((got = ::read(errors[0], bytes, sizeof bytes)) > 0) {
    ending.Errors.append(bytes, static_cast<std::size_t>(got));
  }
  ::close(errors[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    ending.Status = WEXITSTATUS(status);
  }
  return ending;
}

struct FailureCase {
  const char* Name;
  void (*Fail)();
  const char* Report;
};

const FailureCase Cases[] = {
    {"operator new", [] { Kept = ::operator new(Huge); }, "quorvandelix: out of memory\n"},
    {"operator new[]", [] { Kept = ::operator new[](Huge); }, "quorvandelix: out of memory\n"},
    {"aligned operator new", [] { Kept = ::operator new (Huge, std::align_val_t{64}); },
     "quorvandelix: out of memory\n"},
    {"an array too long for the allocator",
     [] { Kept = std::allocator<std::uint64_t>{}.allocate(Largest); },
     "quorvandelix: out of memory\n"},
    {"a string too long",
     [] {
       std::string text;
       text.reserve(Largest);
     },
     "quorvandelix: text too long\n"},
    {"an element out of range",
     [] {
       const std::vector<int> none;
       static_cast<void>(none.at(Huge));
     },
     "quorvandelix: internal error\n"},
    {"an empty std::function called",
     [] {
       const std::function<void()> none;
       none();
     },
     "quorvandelix: internal error\n"},
};

TEST(RuntimeFailure, EachEndsWithItsReportAndStatusOne) {
  for (const FailureCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    const Ending ending = endingOf(c.Fail);
    EXPECT_EQ(ending.Status, 1);
    EXPECT_EQ(ending.Errors, c.Report);
  }
}

TEST(RuntimeFailure, AllocationsWork) {
  // Every form gives memory that can be written and given back.
  auto* one = new std::uint64_t{7};
  auto* many = new std::uint64_t[100]{};
  struct alignas(64) Wide {
    char Bytes[64];
  };
  auto* wide = new Wide{};
  auto* none = new (std::nothrow) char[static_cast<std::size_t>(Huge)];
  EXPECT_EQ(*one, 7U);
  EXPECT_EQ(many[99], 0U);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0U);
  EXPECT_EQ(none, nullptr);
  delete wide;
  delete[] many;
  delete one;
}

}  // namespace
}  // namespace qv::platform::posix
