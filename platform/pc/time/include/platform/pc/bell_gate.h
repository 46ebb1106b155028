// The bell's one rule for every front end: bells in quick succession sound
// as one. A bell that comes while the tone of an earlier one sounds is
// merged into that tone, which it does not lengthen; any other bell starts
// a tone of BellLength. The rule counts a tone as sounding for BellLength
// from its start, which every front end can carry out: the window and the
// page play a tone of that length, the PC speaker sounds it for as many
// clock ticks, and a terminal, which cannot tell when its own bell ends,
// is sent one BEL for each tone.
#pragma once

#include <chrono>

namespace qv::platform::pc {

class BellGate {
 public:
  // A bell rung at `now`, on any steady clock of the front end's: whether
  // it sounds a tone (true) or is merged into the tone that sounds (false).
  // A clock that went back (a count that starts again at midnight) ends
  // the tone that sounded.
  bool ring(std::chrono::milliseconds now);

 private:
  bool Rung = false;
  std::chrono::milliseconds ToneStart{};
};

}  // namespace qv::platform::pc
