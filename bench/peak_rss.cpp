// Runs a program and notes its peak resident memory.
//
//   peak_rss REPORT_FILE PROGRAM [ARG...]
//
// PROGRAM runs with this process's standard streams; when it ends, its
// peak resident set (getrusage's ru_maxrss of the child, in KiB) goes to
// REPORT_FILE and its exit status is this one's. The child is made with a
// plain fork of this small process and has its own address space after
// exec, so the figure is the program's and not its parent's (a driver
// that shares its memory with the child until exec, as vfork does, would
// be counted in).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REPORT_FILE PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::execvp(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return 127;
  if (std::FILE* report = std::fopen(argv[1], "w")) {
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
