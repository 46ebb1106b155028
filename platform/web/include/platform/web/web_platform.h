// The platform in the browser: the page's canvas, its keys and its
// services.
//
//   const qv::platform::OwnedPlatform page = qv::platform::web::makeWebPlatform();
//   qv::Console console(page->platform());
#pragma once

#include "platform/platform.h"

namespace qv::platform::web {

OwnedPlatform makeWebPlatform();

}  // namespace qv::platform::web
