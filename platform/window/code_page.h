// The code page 437 table as the window platform uses it.
#pragma once

#include "platform/posix/cp437.h"

namespace qv::platform::window {
namespace cp437 = qv::platform::posix::cp437;
}  // namespace qv::platform::window
