#include "platform/posix/signal_state.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/posix/buffered_output.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/standard_input.h"

namespace qv::platform::posix::signals {
namespace {

constexpr std::array<int, 8> FatalSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                             SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
constexpr std::array<int, 3> EventSignals = {SIGTSTP, SIGCONT, SIGWINCH};
// + SIGPIPE, + SIGINT (the last slot, taken by takeInterrupts).
constexpr std::size_t SignalCount = FatalSignals.size() + EventSignals.size() + 2;
constexpr std::size_t InterruptSlot = SignalCount - 1;

// How long a handler waits for a reader or a terminal that does not take
// bytes: the held output, and then the restore bytes, each get this long.
constexpr std::chrono::milliseconds WriteLimit{100};

struct SavedAction {
  int Signal = 0;
  struct sigaction Earlier {};
  bool Replaced = false;
};

// Two slots, so that a handler never reads a slot while it is written: the
// new bytes go to the idle slot, then the slot index switches.
struct RestoreSlot {
  std::array<char, 256> Bytes{};
  std::size_t Length = 0;
};

// The platform's one piece of process-wide mutable state: signal handlers
// cannot reach an instance.
struct State {
  // Ordered by alignment, widest first, so that no member leaves a hole.
  alignas(16) std::array<char, 64 * 1024> AlternateStack{};
  std::atomic<BufferedOutput*> Output{nullptr};
  std::atomic<StandardInput*> Input{nullptr};
  stack_t EarlierStack{};
  struct sigaction StopAction {};
  std::array<RestoreSlot, 2> Slots{};
  std::array<SavedAction, SignalCount> Actions{};

  int TerminalFd = -1;
  std::atomic<int> ActiveSlot{0};
  int ModesFd = -1;
  int WakeRead = -1;
  int WakeWrite = -1;
  std::atomic<int> Resized{0};
  std::atomic<int> Resumed{0};
  termios SavedModes{};

  bool Installed = false;
  std::atomic<bool> HaveModes{false};
  std::atomic<bool> Interrupted{false};
  bool StopHandled = false;
  bool StackInstalled = false;
};
State Global;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handlers need lock-free flags");

SavedAction* savedActionOf(int signal) {
  for (SavedAction& saved : Global.Actions) {
    if (saved.Signal == signal) return &saved;
  }
  return nullptr;
}

void wake() noexcept {
  if (Global.WakeWrite < 0) return;
  const char byte = 1;
  // A full pipe already holds a wake-up: nothing is lost.
  [[maybe_unused]] const ssize_t ignored = ::write(Global.WakeWrite, &byte, 1);
}

bool isFault(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

// The end of the process on its emergency path: what the streams hold
// goes out, and the input stays for the next reader.
void giveBackStreams() noexcept {
  if (BufferedOutput* output = Global.Output.load()) output->emergencyWriteOut(WriteLimit);
  if (StandardInput* input = Global.Input.load()) input->giveBack();
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  giveBackStreams();
  restoreTerminal();
  if (const SavedAction* saved = savedActionOf(signal)) {
    ::sigaction(signal, &saved->Earlier, nullptr);
  }
  // A fault comes back when the instruction runs again, now meeting the
  // earlier action; a sent signal is sent again.
  if (!(isFault(signal) && info != nullptr && info->si_code > 0)) ::raise(signal);
  errno = savedErrno;
}

// The terminal given back, the process stopped. When it runs again, it
// was continued or the stop was discarded (a process group without a
// shell to continue it, an orphaned one, is not stopped): either way the
// key wait takes the terminal back.
void onStop(int) {
  const int savedErrno = errno;
  restoreTerminal();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  ::sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
  sigset_t set;
  ::sigemptyset(&set);
  ::sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);  // the process stops here until SIGCONT, if at all
  ::sigaction(SIGTSTP, &Global.StopAction, nullptr);
  Global.Resumed.store(1);
  wake();
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  Global.Resumed.store(1);
  wake();
  errno = savedErrno;
}

void onInterrupt(int) {
  const int savedErrno = errno;
  Global.Interrupted.store(true);
  wake();
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  Global.Resized.store(1);
  wake();
  errno = savedErrno;
}

// Installs `action` for `signal` unless the signal was ignored at start.
void replace(std::size_t& slot, int signal, const struct sigaction& action, bool keepIgnored) {
  SavedAction& saved = Global.Actions[slot++];
  saved.Signal = signal;
  if (::sigaction(signal, nullptr, &saved.Earlier) != 0) return;
  if (keepIgnored && saved.Earlier.sa_handler == SIG_IGN) return;
  saved.Replaced = ::sigaction(signal, &action, nullptr) == 0;
}

void openWakePipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Global.WakeRead = ends[0];
  Global.WakeWrite = ends[1];
}

void installAlternateStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours{};
  ours.ss_sp = Global.AlternateStack.data();
  ours.ss_size = Global.AlternateStack.size();
  if (::sigaltstack(&ours, &Global.EarlierStack) == 0) Global.StackInstalled = true;
}

}  // namespace

void install(int terminalFd) {
  if (Global.Installed) return;
  Global.Installed = true;
  Global.TerminalFd = terminalFd;
  Global.Slots[0].Length = 0;
  Global.ActiveSlot.store(0);
  Global.HaveModes.store(false);
  Global.Resized.store(0);
  Global.Resumed.store(0);
  Global.Interrupted.store(false);
  openWakePipe();
  installAlternateStack();

  std::size_t slot = 0;
  struct sigaction fatal {};
  fatal.sa_sigaction = onFatalSignal;
  fatal.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  ::sigemptyset(&fatal.sa_mask);
  for (const int signal : FatalSignals) replace(slot, signal, fatal, true);

  struct sigaction event {};
  event.sa_flags = SA_RESTART;
  ::sigemptyset(&event.sa_mask);
  event.sa_handler = onStop;
  Global.StopAction = event;
  replace(slot, SIGTSTP, event, true);
  Global.StopHandled = Global.Actions[slot - 1].Replaced;
  event.sa_handler = onContinue;
  replace(slot, SIGCONT, event, false);
  event.sa_handler = onResize;
  replace(slot, SIGWINCH, event, false);

  // A reader that went away makes writes fail, which the writers ignore,
  // instead of ending the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  replace(slot, SIGPIPE, ignore, false);
}

void uninstall() {
  if (!Global.Installed) return;
  for (SavedAction& saved : Global.Actions) {
    if (saved.Replaced) ::sigaction(saved.Signal, &saved.Earlier, nullptr);
    saved = SavedAction{};
  }
  Global.StopHandled = false;
  if (Global.StackInstalled) {
    ::sigaltstack(&Global.EarlierStack, nullptr);
    Global.StackInstalled = false;
  }
  Global.HaveModes.store(false);
  Global.ActiveSlot.store(0);
  Global.Slots[0].Length = 0;
  for (int* end : {&Global.WakeRead, &Global.WakeWrite}) {
    if (*end >= 0) ::close(*end);
    *end = -1;
  }
  Global.TerminalFd = -1;
  Global.Installed = false;
}

void endByBrokenPipe() {
  publishStreams(nullptr, nullptr);
  // The actions the program found, SIGPIPE's among them.
  uninstall();
  sigset_t pipe;
  ::sigemptyset(&pipe);
  ::sigaddset(&pipe, SIGPIPE);
  ::sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  ::raise(SIGPIPE);
  // Still here: SIGPIPE was ignored when the program started.
  std::exit(EXIT_FAILURE);
}

void endByFailure(std::string_view report) noexcept {
  giveBackStreams();
  restoreTerminal();
  // Nothing is left to tell of a failed write to standard error.
  writeAll(STDERR_FILENO, report.data(), report.size());
  ::_exit(EXIT_FAILURE);
}

void publishRestoreBytes(std::string_view bytes) {
  const int idle = 1 - Global.ActiveSlot.load();
  RestoreSlot& slot = Global.Slots[static_cast<std::size_t>(idle)];
  slot.Length = std::min(bytes.size(), slot.Bytes.size());
  std::memcpy(slot.Bytes.data(), bytes.data(), slot.Length);
  Global.ActiveSlot.store(idle);
}

void publishSavedModes(int fd, const termios& saved) {
  Global.HaveModes.store(false);
  Global.SavedModes = saved;
  Global.ModesFd = fd;
  Global.HaveModes.store(true);
}

void publishStreams(BufferedOutput* output, StandardInput* input) {
  Global.Output.store(output);
  Global.Input.store(input);
}

void restoreTerminal() noexcept {
  const RestoreSlot& slot = Global.Slots[static_cast<std::size_t>(Global.ActiveSlot.load())];
  if (Global.TerminalFd >= 0 && slot.Length > 0) {
    writeWithin(Global.TerminalFd, slot.Bytes.data(), slot.Length, WriteLimit);
  }
  // At once, not after the output drains: a terminal that does not read
  // would keep the process waiting.
  if (Global.HaveModes.load()) ::tcsetattr(Global.ModesFd, TCSANOW, &Global.SavedModes);
}

void stopProcess() {
  // The whole process group, as the terminal's own stop key would: the
  // others in the pipeline stop too, and the shell gets the terminal.
  if (Global.Installed && Global.StopHandled) ::kill(0, SIGTSTP);
}

bool takeInterrupts() {
  if (!Global.Installed) return false;
  if (Global.Actions[InterruptSlot].Signal != 0) return true;
  struct sigaction interrupt {};
  interrupt.sa_handler = onInterrupt;
  // No SA_RESTART: a read that waits for input returns, so that the
  // interrupt is seen at once.
  ::sigemptyset(&interrupt.sa_mask);
  std::size_t slot = InterruptSlot;
  replace(slot, SIGINT, interrupt, true);
  return true;
}

bool takeInterrupt() {
  return Global.Interrupted.load(std::memory_order_relaxed) && Global.Interrupted.exchange(false);
}

const std::atomic<bool>& interruptFlag() {
  return Global.Interrupted;
}

int wakeDescriptor() {
  return Global.WakeRead;
}

Events takeEvents() {
  if (Global.WakeRead >= 0) {
    char drain[64];
    while (::read(Global.WakeRead, drain, sizeof drain) > 0) {
    }
  }
  Events events;
  events.Resized = Global.Resized.exchange(0) != 0;
  events.Resumed = Global.Resumed.exchange(0) != 0;
  events.Interrupted = takeInterrupt();
  return events;
}

}  // namespace qv::platform::posix::signals
