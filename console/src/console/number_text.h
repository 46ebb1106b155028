// The system's own text of a number. Pure: no state, no I/O, no locale.
#pragma once

#include <string>

namespace qv {

// The sign position ("-" or a blank) followed by the body: 2 to 13
// characters, never ending in a blank.
std::string formatNumber(float value);

}  // namespace qv
