// Every escape sequence that the terminal platform sends, each with a note
// of what it does. Nothing else in the platform spells out an escape code.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace qv::platform::posix::escape {

// Control Sequence Introducer: ESC [.
inline constexpr std::string_view Csi = "\x1b[";

// The bell.
inline constexpr std::string_view Bell = "\a";
// Backspace: the cursor one column to the left (none at the left margin).
inline constexpr std::string_view Backspace = "\b";
// Line feed: at the bottom margin of the scroll region it scrolls the region
// up by one and blanks its bottom row in the current colours.
inline constexpr std::string_view LineFeed = "\n";

// SGR 0: all character attributes back to the terminal's defaults.
inline constexpr std::string_view ResetAttributes = "\x1b[0m";
// DECSTBM with no parameters: the scroll region is the whole screen again
// (the cursor goes to the home position).
inline constexpr std::string_view ResetScrollRegion = "\x1b[r";
// DECAWM off: writing the last column does not wrap nor scroll.
inline constexpr std::string_view AutowrapOff = "\x1b[?7l";
// DECAWM on: the usual wrap at the right margin.
inline constexpr std::string_view AutowrapOn = "\x1b[?7h";
// DECTCEM: hide and show the cursor.
inline constexpr std::string_view CursorHide = "\x1b[?25l";
inline constexpr std::string_view CursorShow = "\x1b[?25h";
// EL 0: erase from the cursor to the end of the line, in the current
// background colour.
inline constexpr std::string_view EraseToLineEnd = "\x1b[K";
// ED 0: erase from the cursor to the end of the screen, in the current
// background colour.
inline constexpr std::string_view EraseToScreenEnd = "\x1b[J";

// DECSCUSR: the cursor's shape. 0 gives the terminal's default shape back.
inline constexpr std::string_view CursorShapeDefault = "\x1b[0 q";
inline constexpr std::string_view CursorShapeBlinkingBlock = "\x1b[1 q";
inline constexpr std::string_view CursorShapeBlinkingUnderline = "\x1b[3 q";
// The Linux console's own cursor sizes (it does not know DECSCUSR):
// default, underline, and a full block.
inline constexpr std::string_view LinuxCursorDefault = "\x1b[?0c";
inline constexpr std::string_view LinuxCursorUnderline = "\x1b[?2c";
inline constexpr std::string_view LinuxCursorBlock = "\x1b[?8c";

// Final bytes of the SGR, CUP and DECSTBM sequences built below.
inline constexpr char SgrFinal = 'm';
inline constexpr char CupFinal = 'H';
inline constexpr char ScrollRegionFinal = 'r';
inline constexpr char DeleteCharactersFinal = 'P';
// SGR parameters: reset, bold (the bright colours), blink, and the bases of
// the eight foreground and background colours (30 + n, 40 + n).
inline constexpr int SgrReset = 0;
inline constexpr int SgrBold = 1;
inline constexpr int SgrBlink = 5;
inline constexpr int SgrForegroundBase = 30;
inline constexpr int SgrBackgroundBase = 40;

inline void appendNumber(std::string& out, int value) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// CUP: the cursor to row, column (both from 1).
inline void appendCursorPosition(std::string& out, int row, int column) {
  out += Csi;
  appendNumber(out, row);
  out += ';';
  appendNumber(out, column);
  out += CupFinal;
}

// DCH: deletes `count` characters at the cursor; the rest of the line moves
// left and as many blanks in the current background colour come in at the
// right margin. The cursor stays. One character needs no parameter.
inline void appendDeleteCharacters(std::string& out, int count) {
  out += Csi;
  if (count != 1) appendNumber(out, count);
  out += DeleteCharactersFinal;
}

// DECSTBM: the scroll region from top to bottom row (both from 1). Where
// the cursor goes afterwards differs between terminals.
inline void appendScrollRegion(std::string& out, int top, int bottom) {
  out += Csi;
  appendNumber(out, top);
  out += ';';
  appendNumber(out, bottom);
  out += ScrollRegionFinal;
}

// SGR with an explicit reset first, so that no attribute of an earlier
// setting stays: CSI 0;fg;bg m, and the bold and blink additions.
inline void appendGraphicRendition(std::string& out, int foreground, int background, bool bold,
                                   bool blink) {
  out += Csi;
  appendNumber(out, SgrReset);
  if (bold) {
    out += ';';
    appendNumber(out, SgrBold);
  }
  if (blink) {
    out += ';';
    appendNumber(out, SgrBlink);
  }
  out += ';';
  appendNumber(out, SgrForegroundBase + foreground);
  out += ';';
  appendNumber(out, SgrBackgroundBase + background);
  out += SgrFinal;
}

// Bytes of input sequences that the key decoder knows.
namespace input {
inline constexpr unsigned char Escape = 0x1b;
inline constexpr unsigned char CsiIntroducer = '[';
inline constexpr unsigned char Ss3Introducer = 'O';
// rxvt's endings of ESC [ n: plain, Shift, Ctrl, Ctrl+Shift.
inline constexpr unsigned char TildeEnding = '~';
inline constexpr unsigned char RxvtShiftEnding = '$';
inline constexpr unsigned char RxvtCtrlEnding = '^';
inline constexpr unsigned char RxvtCtrlShiftEnding = '@';
// ESC [ Z: Shift+Tab.
inline constexpr unsigned char BackTabFinal = 'Z';
}  // namespace input

}  // namespace qv::platform::posix::escape
