// What the tests read off the in-memory screen: its first rows, and the
// welcome text that the game prints, whole and in rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/memory/memory_display.h"

namespace qv::testing {

// The welcome screen's text as the game prints it, before it is laid out
// in rows of 80.
inline const std::string WelcomeText =
    "    Welcome to the Quorvandelix Game! In the game you type in 4 differnt numbers(from "
    "0-9),to guess the correct answer. Read the helpfile--' Help.exe' for more information. "
    "Remember that you only have 8 times to guess! ";
// The same text in its rows of 80, 80 and 59, as MemoryDisplay::rows reads
// them back: without their trailing blanks.
inline const std::vector<std::string> WelcomeRows = {
    WelcomeText.substr(0, 80), WelcomeText.substr(80, 79), WelcomeText.substr(160, 58)};

// The display's first `count` rows, as MemoryDisplay::rows reads them.
inline std::vector<std::string> firstRows(const platform::MemoryDisplay& display,
                                          std::size_t count) {
  std::vector<std::string> rows = display.rows();
  rows.resize(count);
  return rows;
}

}  // namespace qv::testing
