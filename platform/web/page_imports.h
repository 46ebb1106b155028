// The page's JavaScript functions that the browser platform calls, and the
// save area that lets a wait give the browser back its event loop.
//
// Only `wait` suspends: the build makes it resumable (the whole call stack
// is saved while the page runs other tasks, then rebuilt when a key comes
// or the time is up). Every other function returns at once.
#pragma once

#include <cstdint>

namespace qv::platform::web::page {

extern "C" {

// Shows the screen: `cellCount` cells of two bytes each (code, attribute)
// row by row, and the cursor at a row and column counted from 1 in one of
// the shapes of CursorShape (by its number).
[[clang::import_module("qv"), clang::import_name("present")]] void present(
    const std::uint8_t* cells, int cellCount, int cursorRow, int cursorColumn, int cursorShape);

// Waits at most `timeoutMs` milliseconds (no limit when negative). With
// `forKey`, the wait ends as soon as a key is queued and takes it off the
// queue: the key as a code of keyOfPageCode, or -1 when the time was up.
// Without `forKey` it is a pause that keys do not shorten; it gives -1.
// A wait of 0 ms returns at once.
[[clang::import_module("qv"), clang::import_name("wait")]] std::int32_t wait(std::int32_t timeoutMs,
                                                                             std::int32_t forKey);

// Throws away every queued key.
[[clang::import_module("qv"), clang::import_name("discard_keys")]] void discardKeys();

[[clang::import_module("qv"), clang::import_name("bell")]] void bell();

// Milliseconds on a monotonic clock.
[[clang::import_module("qv"), clang::import_name("now")]] double now();

// Marks the program as ended with `status` and stops it: the call never
// comes back (the page abandons the running call).
[[clang::import_module("qv"), clang::import_name("end")]] void end(std::int32_t status);

}  // extern "C"

}  // namespace qv::platform::web::page
