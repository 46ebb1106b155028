// The PC's text cursor: the scan lines each shape lights in its cell, and
// its blink.
#pragma once

#include <chrono>

#include "platform/display.h"
#include "platform/pc/screen_geometry.h"

namespace qv::platform::pc {

// The cursor as the screen shows it at one moment.
struct CursorView {
  CellPosition At;
  CursorShape Shape = CursorShape::Hidden;
  bool Lit = true;  // the blink's phase: false while it is off
  constexpr bool shows() const { return Shape != CursorShape::Hidden && Lit; }
};

// The scan lines that a cursor shape lights in its cell: 13 to 14 for the
// underline, 8 to 15 for the half block; nothing (no width, no height) for
// a hidden cursor.
constexpr PixelRect cursorRect(CellPosition at, CursorShape shape) {
  const int x = (at.Column - 1) * CellWidth;
  const int y = (at.Row - 1) * CellHeight;
  switch (shape) {
    case CursorShape::Underline:
      return {x, y + 13, CellWidth, 2};
    case CursorShape::HalfBlock:
      return {x, y + 8, CellWidth, 8};
    case CursorShape::Hidden:
      break;
  }
  return {x, y, 0, 0};
}

// The PC's blink rate: the VGA turns the cursor on or off every 8 frames
// of its 70 Hz text mode, a whole blink in 16 frames: about 114 ms lit,
// 114 ms dark.
inline constexpr std::chrono::milliseconds BlinkHalfPeriod{114};

// The cursor's blink: lit for a half period, dark for the next, counted
// from the moment it last moved or changed shape, so that it shows at once
// where it lands.
class CursorBlink {
 public:
  using Clock = std::chrono::steady_clock;

  explicit CursorBlink(Clock::time_point start = {}) : Start(start) {}

  void restart(Clock::time_point now) { Start = now; }
  bool lit(Clock::time_point now) const {
    return now < Start || ((now - Start) / BlinkHalfPeriod) % 2 == 0;
  }
  // The first moment after `now` at which the phase turns.
  Clock::time_point nextTurn(Clock::time_point now) const {
    if (now < Start) return Start + BlinkHalfPeriod;
    return Start + BlinkHalfPeriod * ((now - Start) / BlinkHalfPeriod + 1);
  }

 private:
  Clock::time_point Start;
};

}  // namespace qv::platform::pc
