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

// Shows the screen. `frame`: the 720x400 frame, row after row, 4 bytes a
// pixel (red, green, blue, alpha), of which the `lineCount` pixel rows
// from `firstLine` (counted from 0 at the top) changed since the last call
// (none when lineCount is 0). The cursor: its rectangle in frame pixels
// (hidden when it has no width), its colour as 0xRRGGBB, and the blink's
// half period in milliseconds (lit at once whenever the rectangle
// changes, then dark and lit by turns).
[[clang::import_module("qv"), clang::import_name("present")]] void present(
    const std::uint8_t* frame, std::int32_t firstLine, std::int32_t lineCount, std::int32_t cursorX,
    std::int32_t cursorY, std::int32_t cursorWidth, std::int32_t cursorHeight,
    std::int32_t cursorRgb, std::int32_t blinkMs);

// The screen as text, for assistive technology. `screenRow` gives row
// `row`'s text (counted from 1 at the top) whenever it changed: `length`
// UTF-16 units at `text`, without trailing blanks. `entryRow` names the
// row the cursor shows on (0: it does not show), the entry being typed.
// `tellRow` gives, at a wait for a key, one row printed since the last
// one, top to bottom, for the page to announce.
[[clang::import_module("qv"), clang::import_name("screen_row")]] void screenRow(
    std::int32_t row, const char16_t* text, std::int32_t length);
[[clang::import_module("qv"), clang::import_name("entry_row")]] void entryRow(std::int32_t row);
[[clang::import_module("qv"), clang::import_name("tell_row")]] void tellRow(const char16_t* text,
                                                                            std::int32_t length);

// Waits at most `timeoutMs` milliseconds (no limit when negative). With
// `forKey`, the wait ends as soon as a key is queued and takes it off the
// queue: the key as a code of keyOfPageCode, or -1 when the time was up.
// Without `forKey` it is a pause that keys do not shorten; it gives -1.
// A wait of 0 ms returns at once. A wait for a key that finds one queued
// after the program has run long without a break (a paste of many keys)
// lets the page run its other tasks first, so no task of the page's runs
// long.
[[clang::import_module("qv"), clang::import_name("wait")]] std::int32_t wait(std::int32_t timeoutMs,
                                                                             std::int32_t forKey);

// Throws away every queued key.
[[clang::import_module("qv"), clang::import_name("discard_keys")]] void discardKeys();

// Plays a square-wave tone of `frequencyHz` for `milliseconds`.
[[clang::import_module("qv"), clang::import_name("bell")]] void bell(std::int32_t frequencyHz,
                                                                     std::int32_t milliseconds);

// Marks the program as ended with `status` and stops it: the call never
// comes back (the page abandons the running call).
[[clang::import_module("qv"), clang::import_name("end")]] void end(std::int32_t status);

}  // extern "C"

}  // namespace qv::platform::web::page
