/*
 * Builds the DOS platform as one heap object that holds its parts.
 */
#include "platform/dos/pc_dos_platform.h"

#include <memory>

#include "platform/dos/dos_platform.h"

namespace qv::platform::dos {

OwnedPlatform makeDosPlatform() {
  return std::make_unique<PcDosPlatform>();
}

}  // namespace qv::platform::dos
