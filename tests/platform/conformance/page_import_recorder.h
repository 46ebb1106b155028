// The page's imports for a test on the host: `present` records what the
// web display hands the page, as the page's canvas would show it.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::platform::web::page::testing {

struct Presented {
  std::vector<std::uint8_t> Cells;  // two bytes a cell: code, attribute
  int CursorRow = 1;
  int CursorColumn = 1;
  int CursorShape = 0;  // a CursorShape by its number
  int Count = 0;        // how many times present was called
};

// What the last calls of present left; cleared by forgetPresented.
const Presented& presented();
void forgetPresented();

}  // namespace qv::platform::web::page::testing
