/*
 * Handles keys for an entry line shown as a plain stream, where the cursor cannot go back over the
 * text. A key first goes through applyStreamKey, which changes the line or only asks for the bell;
 * streamEcho then turns that result into an erase count and a tail to write.
 */
#include "console/stream_entry.h"

#include <algorithm>
#include <string>

namespace qv {
namespace {

namespace scan = platform::scan;

// The keys that would need the cursor moved over the line on the screen,
// their Ctrl+letter aliases included.
bool movesOverTheLine(platform::Key key) {
  const platform::Key editing = editingKeyOf(key);
  if (editing.hasCharacter()) return false;
  switch (editing.Scan) {
    case scan::Left:
    case scan::Right:
    case scan::Home:
    case scan::End:
    case scan::CtrlLeft:
    case scan::CtrlRight:
    case scan::Insert:
    case scan::Delete:
      return true;
    default:
      return false;
  }
}

}  // namespace

EditResult applyStreamKey(EntryLine& line, platform::Key key, bool suspendKey) {
  if (!movesOverTheLine(key)) return applyKey(line, key, suspendKey);
  EditResult result;
  result.OldLength = line.Characters.size();
  result.Bell = true;
  return result;
}

StreamEcho streamEcho(const EntryLine& line, const EditResult& change) {
  if (change.FirstChanged == std::string::npos) return {};
  // Shortening "abc" to "ab" with FirstChanged 2 erases 3 - 2 = 1 and writes nothing. The min
  // keeps substr from throwing.
  const std::size_t first = std::min(change.FirstChanged, line.Characters.size());
  const std::size_t erased = change.OldLength > first ? change.OldLength - first : 0;
  return {erased, std::string_view(line.Characters).substr(first)};
}

}  // namespace qv
