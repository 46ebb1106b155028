// The end of a program that brings its own run-time pieces instead of the
// C++ library's (the MS-DOS program, the terminal program): the standard
// library's headers call a few functions where they would throw, and
// operator new has memory to report missing. Each such platform defines
// fail; library_failures.cpp is the rest, written once.
#pragma once

#include <string_view>

namespace qv::platform::runtime {

// A failure of the run time (memory exhausted, a broken precondition of
// the library): gives back what the program took over, says `what` on
// standard error after the program's name and ends with a failure status.
[[noreturn]] void fail(std::string_view what) noexcept;

}  // namespace qv::platform::runtime
