// The entry line on a screen that shows only a stream of text (a terminal
// that cannot place its cursor): the cursor stays at the line's end, and
// each change goes out as characters erased from the end and characters
// written after them.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/line_editor.h"

namespace qv {

// Applies one key as applyKey does, except for the keys that move the
// cursor over the line or edit under it (Left, Right, Home, End,
// Ctrl+Left, Ctrl+Right, Ins, Del and the control keys that stand for
// them): they ring the bell and change nothing.
EditResult applyStreamKey(EntryLine& line, platform::Key key, bool suspendKey);

// What the stream must show of a change that applyStreamKey made: the
// characters to erase from its end, then the characters to write.
struct StreamEcho {
  std::size_t Erased = 0;
  std::string_view Written;  // a part of the line
};
StreamEcho streamEcho(const EntryLine& line, const EditResult& change);

}  // namespace qv
