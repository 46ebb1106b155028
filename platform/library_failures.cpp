// What the standard library's headers call where they would throw (or
// where a pure virtual function is called during construction or
// destruction), for a program without the C++ library's run time: each
// ends the program with a report. Only those that the programs call: a
// new one shows as a symbol that their link does not find.

#include "platform/runtime_failure.h"

using qv::platform::runtime::fail;

// The names and the signatures are the library's own (the headers declare
// the std:: ones, noreturn), whatever the checks say of names like these.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,cert-dcl58-cpp,cert-dcl50-cpp)

extern "C" [[noreturn]] void __cxa_pure_virtual() {
  fail("internal error");
}

namespace std {
void __throw_bad_alloc() {
  fail("out of memory");
}
void __throw_bad_array_new_length() {
  fail("out of memory");
}
void __throw_length_error(const char*) {
  fail("text too long");
}
void __throw_logic_error(const char*) {
  fail("internal error");
}
void __throw_out_of_range_fmt(const char*, ...) {
  fail("internal error");
}
// An empty std::function called.
void __throw_bad_function_call() {
  fail("internal error");
}
}  // namespace std
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,cert-dcl58-cpp,cert-dcl50-cpp)
