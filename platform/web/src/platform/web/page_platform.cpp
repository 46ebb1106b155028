/*
 * Builds the browser platform as one PagePlatform that the caller owns.
 */
#include "platform/web/page_platform.h"

#include <memory>

#include "platform/web/web_platform.h"

namespace qv::platform::web {

OwnedPlatform makeWebPlatform() {
  return std::make_unique<PagePlatform>();
}

}  // namespace qv::platform::web
