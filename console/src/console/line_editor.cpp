/*
 * Turns one key at a time into a change of an EntryLine. applyKey first maps the Ctrl+letter
 * aliases to their editing keys, then sends keys without a character to applyExtendedKey and
 * handles character codes itself. The helpers edit the line in place and record the change in one
 * shared EditResult, from which the caller can redraw. They keep the cursor between 0 and the
 * line's length.
 */
#include "console/line_editor.h"

#include <algorithm>

namespace qv {
namespace {

using platform::Key;
namespace scan = platform::scan;

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Marks the line as changed from `index` on.
void changedFrom(EditResult& result, std::size_t index) {
  // The lowest index wins; npos is the largest value, so the first change always replaces it.
  result.FirstChanged = std::min(result.FirstChanged, index);
}

// Puts a character in as typed; false when the line is full.
bool putCharacter(EntryLine& line, std::uint8_t code, EditResult& result) {
  const char c = static_cast<char>(code);
  const bool overwrite = !line.InsertMode && line.Cursor < line.Characters.size();
  if (overwrite) {
    // Overwriting keeps the length, so it still works in a line of 255 characters; the limit below
    // applies only where the line would grow.
    line.Characters[line.Cursor] = c;
  } else {
    if (line.Characters.size() >= MaxLineLength) return false;
    line.Characters.insert(line.Cursor, 1, c);
  }
  changedFrom(result, line.Cursor);
  ++line.Cursor;
  return true;
}

// Puts characters in as typed; what does not fit is dropped with one bell.
void putCharacters(EntryLine& line, std::uint8_t code, std::size_t count, EditResult& result) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!putCharacter(line, code, result)) {
      result.Bell = true;
      return;
    }
  }
}

void deleteAt(EntryLine& line, std::size_t index, EditResult& result) {
  // At the line's end there is nothing to delete, and FirstChanged stays as it was, so nothing is
  // redrawn.
  if (index >= line.Characters.size()) return;
  line.Characters.erase(index, 1);
  changedFrom(result, index);
}

// Skips separators to the left, then the word before them: in "ab, cd" the cursor goes from 6 to
// 4, and from 4 to 0.
std::size_t previousWordStart(const std::string& text, std::size_t cursor) {
  std::size_t i = cursor;
  while (i > 0 && !isWordCharacter(text[i - 1])) --i;
  while (i > 0 && isWordCharacter(text[i - 1])) --i;
  return i;
}

// Skips the rest of the word, then the separators after it: in "ab, cd" the cursor goes from 0 to
// 4, and from 4 to the end at 6.
std::size_t nextWordStart(const std::string& text, std::size_t cursor) {
  std::size_t i = cursor;
  while (i < text.size() && isWordCharacter(text[i])) ++i;
  while (i < text.size() && !isWordCharacter(text[i])) ++i;
  return i;
}

// Keys without a character: the grey keys and the function keys.
void applyExtendedKey(EntryLine& line, std::uint8_t scanCode, EditResult& result) {
  const bool functionKey = (scanCode >= scan::F1 && scanCode <= scan::F10) ||
                           scanCode == scan::F11 || scanCode == scan::F12;
  switch (scanCode) {
    case scan::Left:
      if (line.Cursor > 0) --line.Cursor;
      line.InsertMode = false;
      return;
    case scan::Right:
      line.InsertMode = false;
      if (line.Cursor < line.Characters.size()) {
        ++line.Cursor;
      } else {
        // At the end of the line the key types a blank, so it can lengthen the line and rings the
        // bell when the line is full.
        putCharacters(line, ' ', 1, result);
      }
      return;
    case scan::Home:
      line.Cursor = 0;
      line.InsertMode = false;
      return;
    case scan::End:
      line.Cursor = line.Characters.size();
      line.InsertMode = false;
      return;
    case scan::CtrlLeft:
      line.Cursor = previousWordStart(line.Characters, line.Cursor);
      line.InsertMode = false;
      return;
    case scan::CtrlRight:
      line.Cursor = nextWordStart(line.Characters, line.Cursor);
      line.InsertMode = false;
      return;
    case scan::CtrlEnd:
      if (line.Cursor < line.Characters.size()) {
        line.Characters.erase(line.Cursor);
        changedFrom(result, line.Cursor);
      }
      line.InsertMode = false;
      return;
    case scan::Insert:
      line.InsertMode = !line.InsertMode;
      return;
    case scan::Delete:
      deleteAt(line, line.Cursor, result);
      return;
    default:
      // Function keys without a case here are ignored silently; other unknown keys ring.
      if (!functionKey) result.Bell = true;
      return;
  }
}

void backspace(EntryLine& line, EditResult& result) {
  if (line.Cursor > 0) {
    --line.Cursor;
    deleteAt(line, line.Cursor, result);
  } else {
    // With the cursor at 0 there is nothing to its left, so the character under it goes instead:
    // "abc" becomes "bc".
    deleteAt(line, 0, result);
  }
}

void escape(EntryLine& line, EditResult& result) {
  // The test must come before the clear. An empty line reports no change; otherwise OldLength
  // tells how many cells to blank.
  if (!line.Characters.empty()) changedFrom(result, 0);
  line.Characters.clear();
  line.Cursor = 0;
  line.InsertMode = false;
}

constexpr std::uint8_t ctrl(char letter) {
  // Takes capital letters: 'H' is 72 and '@' is 64, which gives code 8.
  return static_cast<std::uint8_t>(letter - '@');
}

// The usual line-editing keys of Unix terminals, on the keys they match.
struct ControlAlias {
  std::uint8_t Control;
  std::uint8_t Scan;
};
constexpr ControlAlias ControlAliases[] = {
    {ctrl('A'), platform::scan::Home},   {ctrl('E'), platform::scan::End},
    {ctrl('B'), platform::scan::Left},   {ctrl('F'), platform::scan::Right},
    {ctrl('D'), platform::scan::Delete}, {ctrl('K'), platform::scan::CtrlEnd},
};

}  // namespace

Key editingKeyOf(Key key) {
  for (const ControlAlias& alias : ControlAliases) {
    if (key.Character == alias.Control) return Key{0, alias.Scan};
  }
  return key;
}

EditResult applyKey(EntryLine& line, Key key, bool suspendKey) {
  // An alias becomes a key without a character, so this must come before the hasCharacter test.
  key = editingKeyOf(key);
  EditResult result;
  result.OldLength = line.Characters.size();

  if (!key.hasCharacter()) {
    if (key.Scan == 0) {
      result.Outcome = EditOutcome::Break;  // Ctrl+Break
    } else {
      applyExtendedKey(line, key.Scan, result);
    }
    return result;
  }

  const std::uint8_t c = key.Character;
  if (c >= 32) {
    putCharacters(line, c, 1, result);
    return result;
  }
  switch (c) {
    case '\r':
    case '\n':
      line.InsertMode = false;
      result.Outcome = EditOutcome::Enter;
      break;
    case ctrl('C'):
      result.Outcome = EditOutcome::Break;
      break;
    case ctrl('H'):
      backspace(line, result);
      break;
    case '\t':
      // Blanks up to the next multiple of 8: from 10 it takes 6, from 16 a full 8. At the end of a
      // 250-character line it wants 6, but 5 fit and the bell rings.
      putCharacters(line, ' ', 8 - line.Cursor % 8, result);
      break;
    case 27:
    case ctrl('U'):
      escape(line, result);
      break;
    case ctrl('Z'):
      if (suspendKey) {
        // The line is left untouched, so the entry can go on after the stop.
        result.Outcome = EditOutcome::Suspend;
      } else {
        result.Bell = true;
      }
      break;
    default:
      result.Bell = true;
      break;
  }
  return result;
}

}  // namespace qv
