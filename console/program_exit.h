// How the console ends the program: every ending operation throws a
// ProgramExit, which only the entry point catches. Unwinding to main lets
// the destructors give the terminal back before the process exits.
#pragma once

namespace qv {

struct ProgramExit {
  int Status;
};

}  // namespace qv
