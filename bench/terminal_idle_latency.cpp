// Idle CPU and key-to-screen latency of the game on a pseudo-terminal.
//
//   terminal_idle_latency PROGRAM [SECONDS] [-- ARG...]
//
// Runs PROGRAM (the game, or a peer such as a shell's line reader, with
// ARGs) on a new pseudo-terminal of 80x25 and measures:
//  - the CPU it uses while it sits in the opening pause (a pollKey loop);
//  - the time from a key to the first byte on the screen, at the opening
//    pause and at an entry;
//  - the CPU it uses while it waits at an entry (the line editor's wait);
//  - its peak resident memory by then.
// CPU time and wake-ups come from /proc/PID/schedstat (nanoseconds on the
// CPU, and the number of times the program was run), the
// peak resident memory from VmHWM in /proc/PID/status (the program's own
// image, whatever the driver's size).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Scheduled {
  long long OnCpuNanoseconds = -1;
  long long TimesRun = -1;  // each wake-up is one more
};

Scheduled scheduled(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  Scheduled found;
  long long waiting = 0;
  stat >> found.OnCpuNanoseconds >> waiting >> found.TimesRun;
  return found;
}

// The high-water mark of the resident set, in KiB; -1 if unknown.
long peakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = -1;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

// Reads whatever the program wrote within `limit`; returns when `until`
// appears in it or the time is up.
std::string readScreen(int master, std::chrono::milliseconds limit, const std::string& until = "") {
  std::string seen;
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    pollfd entry{master, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) continue;
    char bytes[4096];
    const ssize_t got = ::read(master, bytes, sizeof bytes);
    if (got <= 0) break;
    seen.append(bytes, static_cast<std::size_t>(got));
    if (!until.empty() && seen.find(until) != std::string::npos) break;
  }
  return seen;
}

// Microseconds from writing `key` to the first byte of output.
double keyToScreen(int master, const std::string& key) {
  readScreen(master, std::chrono::milliseconds{20});  // drain
  const auto start = Clock::now();
  if (::write(master, key.data(), key.size()) < 0) return -1;
  pollfd entry{master, POLLIN, 0};
  if (::poll(&entry, 1, 2000) <= 0) return -1;
  const auto microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  readScreen(master, std::chrono::milliseconds{5});
  return microseconds;
}

struct Idle {
  double CpuPercent = 0;
  double WakeUpsPerSecond = 0;
};

Idle idleFor(pid_t pid, int master, int seconds) {
  const Scheduled before = scheduled(pid);
  const auto start = Clock::now();
  readScreen(master, std::chrono::seconds{seconds});
  const Scheduled after = scheduled(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return Idle{
      100.0 * static_cast<double>(after.OnCpuNanoseconds - before.OnCpuNanoseconds) / 1e9 / wall,
      static_cast<double>(after.TimesRun - before.TimesRun) / wall};
}

void reportIdle(const char* where, const Idle& idle, int seconds) {
  std::printf("idle CPU %s: %.2f %% of a core over %d s, %.1f wake-ups a second\n", where,
              idle.CpuPercent, seconds, idle.WakeUpsPerSecond);
}

void report(const char* what, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  std::printf("%-44s median %7.1f us   max %7.1f us   (%zu keys)\n", what,
              samples[samples.size() / 2], samples.back(), samples.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [SECONDS] [-- ARG...]\n", argv[0]);
    return 2;
  }
  const int seconds = argc > 2 && std::strcmp(argv[2], "--") != 0 ? std::atoi(argv[2]) : 5;
  // The program's argument vector: its name, then what follows "--".
  std::vector<char*> programArgs{argv[1]};
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      programArgs.insert(programArgs.end(), argv + i + 1, argv + argc);
      break;
    }
  }
  programArgs.push_back(nullptr);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return 1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const char* slaveName = ::ptsname(master);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int slave = ::open(slaveName, O_RDWR);
    ::ioctl(slave, TIOCSCTTY, 0);
    ::ioctl(slave, TIOCSWINSZ, &size);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
    ::setenv("TERM", "xterm", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execv(argv[1], programArgs.data());
    std::_Exit(127);
  }

  readScreen(master, std::chrono::milliseconds{500});
  reportIdle("in the opening pause (pollKey loop)", idleFor(pid, master, seconds), seconds);

  // Some games print a prompt first; the key ends the pause and the first
  // screen appears.
  std::vector<double> pause{keyToScreen(master, "x")};
  readScreen(master, std::chrono::milliseconds{300});

  std::vector<double> typed;
  for (int i = 0; i < 100; ++i) {
    typed.push_back(keyToScreen(master, i % 2 == 0 ? "5" : "\x7f"));
  }
  reportIdle("at an entry (key wait)", idleFor(pid, master, seconds), seconds);
  report("key to screen, end of the opening pause:", pause);
  report("key to screen, typed at an entry:", typed);
  std::printf("peak resident memory (VmHWM): %ld KiB\n", peakResidentKib(pid));

  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return 0;
}
