// The page's glyph atlas, made from the PC font when the page is built
// (make_glyph_atlas writes its definition) and linked in as constant data.
#pragma once

#include "platform/pc/glyph_atlas.h"

namespace qv::platform::web {

const pc::GlyphAtlas& pageGlyphs();

}  // namespace qv::platform::web
