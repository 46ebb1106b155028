#include "platform/memory/memory_process.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace qv::platform {
namespace {

// Room for the console, the game and a test's callbacks, under the
// sanitizers too; only the pages that a run touches take memory.
constexpr std::size_t StackSize = std::size_t{256} << 10U;

// The sanitizer's record of which stack runs: told before each switch and
// after it (it keeps its own stack bounds, for its reports and its checks).
void startSwitch(void** saved, const void* bottom, std::size_t size) {
#ifdef QV_ADDRESS_SANITIZER
  __sanitizer_start_switch_fiber(saved, bottom, size);
#else
  (void)saved, (void)bottom, (void)size;
#endif
}

// The stack switched from, where asked for (without the sanitizer: none).
void finishSwitch(void* saved, const void** bottom, std::size_t* size) {
#ifdef QV_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(saved, bottom, size);
#else
  (void)saved;
  if (bottom != nullptr) *bottom = nullptr;
  if (size != nullptr) *size = 0;
#endif
}

// What the frames of a run that ended still hold (a line being typed, the
// game's last answer) is what a process holds at its exit: nothing unwinds
// those frames, built without exceptions, so nothing frees it. The leak
// checker is told so, as it counts a process's own stack at its exit: every
// heap block that a word of the frames points into is no leak, nor what it
// points to in turn.
#ifdef QV_ADDRESS_SANITIZER
[[gnu::no_sanitize_address]] void keepWhatFramesHold(const std::byte* from, const std::byte* to) {
  constexpr std::size_t Word = sizeof(void*);
  const std::size_t misaligned = reinterpret_cast<std::uintptr_t>(from) % Word;
  for (const std::byte* at = from + (misaligned == 0 ? 0 : Word - misaligned); at + Word <= to;
       at += Word) {
    __lsan_ignore_object(*reinterpret_cast<const void* const*>(at));
  }
}
#else
void keepWhatFramesHold(const std::byte*, const std::byte*) {}
#endif

// A run's stack, with an inaccessible page below it so that an overflow
// faults instead of writing over other memory.
class RunStack {
 public:
  RunStack()
      : Guard(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
        Mapping(mmap(nullptr, Guard + StackSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0)) {
    if (Mapping == MAP_FAILED) stopTestProgram("no memory for a run's stack");
    if (mprotect(Mapping, Guard, PROT_NONE) != 0) stopTestProgram("no guard below a run's stack");
  }
  RunStack(const RunStack&) = delete;
  RunStack& operator=(const RunStack&) = delete;
  ~RunStack() {
#ifdef QV_ADDRESS_SANITIZER
    // Frames left for good leave their guard zones marked in the
    // sanitizer's shadow, which would outlive the mapping.
    __asan_unpoison_memory_region(bottom(), StackSize);
#endif
    munmap(Mapping, Guard + StackSize);
  }

  std::byte* bottom() const {
    return static_cast<std::byte*>(Mapping) + Guard;
  }
  std::byte* top() const {
    return bottom() + StackSize;
  }

 private:
  std::size_t Guard;
  void* Mapping;
};

}  // namespace

// The two sides of a run: the test's context, where run() waits, and the
// program's, on the run's own stack.
struct MemoryProcess::Switch {
  ucontext_t Test{};
  ucontext_t Program{};
  RunStack Stack;
  // The test's stack, as the sanitizer gives it on the program's side.
  const void* TestBottom = nullptr;
  std::size_t TestSize = 0;
};

void stopTestProgram(const char* what) {
  std::fprintf(stderr, "in-memory platform: %s\n", what);
  std::abort();
}

void endRun(MemoryProcess* process, RunEnd how, const char* what) {
  if (process == nullptr) stopTestProgram(what);
  process->end(how, what);
}

RunEnd MemoryProcess::run(const std::function<void()>& body) {
  if (running()) stopTestProgram("a run started inside a run");
  Switch contexts;
  if (getcontext(&contexts.Program) != 0) stopTestProgram("no context for a run");
  contexts.Program.uc_stack.ss_sp = contexts.Stack.bottom();
  contexts.Program.uc_stack.ss_size = StackSize;
  contexts.Program.uc_link = nullptr;
  // makecontext passes int arguments only: the process goes in two halves.
  const auto self = reinterpret_cast<std::uintptr_t>(this);
  makecontext(&contexts.Program, reinterpret_cast<void (*)()>(&enter), 2,
              static_cast<unsigned>(self >> 32U), static_cast<unsigned>(self & 0xFFFFFFFFU));
  Body = &body;
  Contexts = &contexts;
  Abandoned = nullptr;

  void* testFakeStack = nullptr;
  startSwitch(&testFakeStack, contexts.Stack.bottom(), StackSize);
  if (swapcontext(&contexts.Test, &contexts.Program) != 0) stopTestProgram("no switch to a run");
  finishSwitch(testFakeStack, nullptr, nullptr);

  Body = nullptr;
  Contexts = nullptr;
  // end() noted where the program's frames stood when it left them.
  if (Outcome.How != RunEnd::Way::Returned && Abandoned != nullptr) {
    keepWhatFramesHold(Abandoned, contexts.Stack.top());
    // The registers that the frames kept, as the switch saved them.
    const auto* saved = reinterpret_cast<const std::byte*>(&contexts.Program);
    keepWhatFramesHold(saved, saved + sizeof contexts.Program);
  }
  return Outcome;
}

std::optional<int> MemoryProcess::exitStatusOf(const std::function<void()>& body) {
  const RunEnd end = run(body);
  if (end.How == RunEnd::Way::ScriptRanOut) {
    stopTestProgram("the program waited for more than the test's script holds");
  }
  if (end.How == RunEnd::Way::Returned) return std::nullopt;
  return end.Status;
}

void MemoryProcess::enter(unsigned high, unsigned low) {
  auto* self = std::bit_cast<MemoryProcess*>((std::uintptr_t{high} << 32U) | low);
  finishSwitch(nullptr, &self->Contexts->TestBottom, &self->Contexts->TestSize);
  (*self->Body)();
  self->end({RunEnd::Way::Returned}, "a run returned outside a run");
}

void MemoryProcess::end(RunEnd how, const char* what) {
  if (!running()) stopTestProgram(what);
  Outcome = how;
  Abandoned = static_cast<const std::byte*>(__builtin_frame_address(0));
  Switch& contexts = *Contexts;
  // No fake stack to keep: this stack is left for good.
  startSwitch(nullptr, contexts.TestBottom, contexts.TestSize);
  swapcontext(&contexts.Program, &contexts.Test);
  stopTestProgram("a run went on after its end");
}

}  // namespace qv::platform
