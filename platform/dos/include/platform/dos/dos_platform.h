// The platform on the PC itself under MS-DOS: text memory and the video
// BIOS, the BIOS keyboard, DOS's services.
//
//   const qv::platform::OwnedPlatform pc = qv::platform::dos::makeDosPlatform();
//   qv::Console console(pc->platform());
#pragma once

#include "platform/platform.h"

namespace qv::platform::dos {

// Made once, at start: the one allocation of its parts.
OwnedPlatform makeDosPlatform();

}  // namespace qv::platform::dos
