// The in-memory process: a test runs the console on a stack of its own,
// and the end of the program, which never returns, switches back to the
// test's stack. Nothing unwinds the console's frames, which are built
// without exceptions, as in the program that ships.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace qv::platform {

// How a run came back to the test that started it.
struct RunEnd {
  enum class Way {
    Returned,      // the body returned
    Ended,         // the program ended the process, with Status
    ScriptRanOut,  // the program waited for more than the test's script holds
  };
  Way How;
  int Status = 0;
};

class MemoryProcess {
 public:
  MemoryProcess() = default;
  MemoryProcess(const MemoryProcess&) = delete;
  MemoryProcess& operator=(const MemoryProcess&) = delete;
  ~MemoryProcess() = default;

  // Runs `body` on a stack of its own until it returns or the process ends.
  RunEnd run(const std::function<void()>& body);
  // The same, as most tests want it: the exit status, or nothing when the
  // body returned. A script that ran out stops the test program with a
  // message: the test fails instead of hanging.
  std::optional<int> exitStatusOf(const std::function<void()>& body);

  bool running() const { return Body != nullptr; }
  // From inside a run: back to the test, which sees `how`. Outside a run
  // there is no test to go back to; the test program stops with `what`.
  [[noreturn]] void end(RunEnd how, const char* what);

 private:
  struct Switch;
  static void enter(unsigned high, unsigned low);

  const std::function<void()>* Body = nullptr;
  Switch* Contexts = nullptr;
  RunEnd Outcome{RunEnd::Way::Returned};
  // Where the run's stack stood when it was left for good.
  const std::byte* Abandoned = nullptr;
};

// A fault that no test can be handed back (a run that cannot come back, a
// cell outside the display): the test program stops with `what` on
// standard error.
[[noreturn]] void stopTestProgram(const char* what);

// Ends the run that `process` (possibly none) is in; see MemoryProcess::end.
[[noreturn]] void endRun(MemoryProcess* process, RunEnd how, const char* what);

}  // namespace qv::platform
