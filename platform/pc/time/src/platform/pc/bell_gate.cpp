/*
 * Measures from the last sounded tone, so bells at 0, 150 and 210 ms sound twice.
 */
#include "platform/pc/bell_gate.h"

#include "platform/pc/bell_tone.h"

namespace qv::platform::pc {

bool BellGate::ring(std::chrono::milliseconds now) {
  if (Rung && now >= ToneStart && now - ToneStart < BellLength) return false;
  Rung = true;
  ToneStart = now;
  return true;
}

}  // namespace qv::platform::pc
