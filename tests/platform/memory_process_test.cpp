#include "platform/memory/memory_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_keyboard.h"
#include "platform/memory/memory_operating_system.h"

namespace qv::platform {
namespace {

// Keeps `text`'s heap block in use as far as the compiler can tell,
// without a pointer to it anywhere but the frame that holds it.
void keep(const std::string& text) {
  asm volatile("" : : "r"(text.data()) : "memory");
}

TEST(MemoryProcess, EachWayARunComesBack) {
  struct Case {
    const char* Name;
    bool EndProcess;
    bool RunOutOfKeys;
    RunEnd::Way How;
    int Status;
  };
  const Case cases[] = {
      {"the body returns", false, false, RunEnd::Way::Returned, 0},
      {"the program ends the process", true, false, RunEnd::Way::Ended, 3},
      {"the key script runs out", false, true, RunEnd::Way::ScriptRanOut, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MemoryOperatingSystem system;
    MemoryKeyboard keys;
    keys.Process = &system.Process;
    keys.type("a");
    std::vector<std::string> seen;
    bool after = false;
    const RunEnd end = system.Process.run([&] {
      EXPECT_TRUE(system.Process.running());
      seen.push_back(std::string(40, static_cast<char>(keys.waitKey().Character)));
      system.writeStdout("bye");
      if (c.EndProcess) system.endProcess(3);
      if (c.RunOutOfKeys) keys.waitKey();
      after = true;
    });
    EXPECT_EQ(end.How, c.How);
    EXPECT_EQ(end.Status, c.Status);
    EXPECT_FALSE(system.Process.running());
    // What the run did stays with the test; nothing of it goes on after
    // its end.
    EXPECT_EQ(seen, std::vector<std::string>{std::string(40, 'a')});
    EXPECT_EQ(system.Stdout, c.EndProcess ? "bye" : "");
    EXPECT_EQ(after, c.How == RunEnd::Way::Returned);
  }
}

// The program's frames may hold heap memory when the process ends: nothing
// unwinds them, and under the sanitizers the test program's leak check at
// its exit fails unless that memory is counted as the process's at its
// exit. A process runs again after such an end, and many times over.
TEST(MemoryProcess, EndsWithMemoryInTheFramesAndRunsAgain) {
  MemoryOperatingSystem system;
  for (int i = 0; i < 200; ++i) {
    const std::optional<int> status = system.Process.exitStatusOf([&] {
      const std::string held(1000, 'x');
      const std::vector<std::string> more(3, held);
      keep(held);
      keep(more.back());
      system.endProcess(i % 256);
    });
    ASSERT_EQ(status, i % 256);
  }
  EXPECT_EQ(system.Process.exitStatusOf([] {}), std::nullopt);
}

}  // namespace
}  // namespace qv::platform
