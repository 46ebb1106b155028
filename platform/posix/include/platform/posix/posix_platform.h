// The platform on a POSIX terminal.
//
//   const qv::platform::OwnedPlatform terminal = qv::platform::posix::makePosixPlatform();
//   qv::platform::Platform platform = terminal->platform();
//
// The display is the terminal on standard output, else the one on standard
// input, else none (never the controlling terminal behind a redirected
// run). Keys come from standard input when it is a terminal. The terminal
// is given back on every way out of the program, and when the handle goes.
#pragma once

#include "platform/platform.h"

namespace qv::platform::posix {

OwnedPlatform makePosixPlatform();

}  // namespace qv::platform::posix
