// The entry line and its editing keys, as a state record and pure
// operations. Drawing is a separate step: each operation says from which
// character on the line changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/keyboard.h"

namespace qv {

inline constexpr std::size_t MaxLineLength = 255;

struct EntryLine {
  std::string Characters;   // 8-bit codes
  std::size_t Cursor = 0;   // 0 to the line's length
  bool InsertMode = false;  // off: typed characters overwrite
};

enum class EditOutcome {
  Continue,  // the entry goes on
  Enter,     // the entry ends with the whole line
  Break,     // the break key: the program stops
  Suspend,   // the job-control stop key
};

struct EditResult {
  EditOutcome Outcome = EditOutcome::Continue;
  // The first character whose cell must be drawn again; npos when no
  // character changed.
  std::size_t FirstChanged = std::string::npos;
  // The line's length before the key, so the cells it lost can be blanked.
  std::size_t OldLength = 0;
  bool Bell = false;
};

// The key as the editing key it stands for: a Ctrl+letter of the usual
// Unix line-editing keys (Ctrl+A Home, Ctrl+E End, Ctrl+B Left, Ctrl+F
// Right, Ctrl+D Del, Ctrl+K Ctrl+End) as that key; any other key as it is.
platform::Key editingKeyOf(platform::Key key);

// Applies one key to the line. `suspendKey` says whether the job-control
// stop key (Ctrl+Z) stops the program; where it does not, it sounds the
// bell like the other control keys that have no meaning here.
EditResult applyKey(EntryLine& line, platform::Key key, bool suspendKey);

}  // namespace qv
