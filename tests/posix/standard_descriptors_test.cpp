#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/signal_state.h"
#include "platform/posix/terminal_platform.h"

namespace qv::platform::posix {
namespace {

// What a child found wrong, as bits of its exit status.
constexpr int WakePipeBelowThree = 1;
constexpr int StillClosed = 2;
constexpr int NotDevNull = 4;
constexpr int WrongAccess = 8;

bool isDevNull(int fd) {
  struct stat null {};
  struct stat found {};
  return ::stat("/dev/null", &null) == 0 && ::fstat(fd, &found) == 0 && S_ISCHR(found.st_mode) &&
         found.st_rdev == null.st_rdev;
}

// In a child with standard input an empty pipe and standard output and
// errors another pipe (never a terminal), closes the descriptors among 0, 1
// and 2 whose bits are set in `closed`, starts the platform, and checks
// what stands on 0, 1 and 2 and where the self-pipe went. Returns the
// child's findings.
int findingsWithClosed(unsigned closed) {
  const pid_t child = ::fork();
  if (child == 0) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) ::_exit(99);
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::dup2(output[1], 2);
    for (const int end : {input[0], input[1], output[0], output[1]}) ::close(end);
    for (int fd = 0; fd <= 2; ++fd) {
      if ((closed & (1U << fd)) != 0) ::close(fd);
    }
    int findings = 0;
    {
      TerminalPlatform terminal;
      if (signals::wakeDescriptor() < 3) findings |= WakePipeBelowThree;
      for (int fd = 0; fd <= 2; ++fd) {
        if ((closed & (1U << fd)) == 0) continue;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1) {
          findings |= StillClosed;
          continue;
        }
        if (!isDevNull(fd)) findings |= NotDevNull;
        if ((flags & O_ACCMODE) != (fd == 0 ? O_RDONLY : O_WRONLY)) findings |= WrongAccess;
      }
    }
    ::_exit(findings);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(StandardDescriptors, ClosedOnesOpenOnDevNullBeforeTheSelfPipe) {
  for (unsigned closed = 0; closed < 8; ++closed) {
    SCOPED_TRACE(testing::Message()
                 << "closed:" << ((closed & 1U) != 0 ? " 0" : "")
                 << ((closed & 2U) != 0 ? " 1" : "") << ((closed & 4U) != 0 ? " 2" : ""));
    EXPECT_EQ(findingsWithClosed(closed), 0)
        << "1: self-pipe below 3, 2: still closed, 4: not /dev/null, 8: wrong access mode";
  }
}

}  // namespace
}  // namespace qv::platform::posix
