// SETMODE 40 | 50 | 80: sets the text mode that the next program starts
// in, through the video BIOS: 40 the 40x25 mode (mode 1), 80 the 80x25
// mode (mode 3), 50 the 80-column mode with the 8x8 font (mode 3, then
// INT 10h function 1112h), which gives a VGA 50 rows.
#include "platform/dos/pc_services.h"
#include "tests/dos/programs/command_tail.h"

using namespace qv::platform::dos;
using qv::dos_test::endWith;
using qv::dos_test::firstWord;

extern "C" [[noreturn]] void dosMain() {
  char word[4];
  firstWord(word, sizeof word);
  const bool two = word[0] != '\0' && word[1] != '\0' && word[2] == '\0';
  if (two && word[0] == '4' && word[1] == '0') {
    videoBios({.Ax = 0x0001});
  } else if (two && word[0] == '8' && word[1] == '0') {
    videoBios({.Ax = 0x0003});
  } else if (two && word[0] == '5' && word[1] == '0') {
    videoBios({.Ax = 0x0003});
    videoBios({.Ax = 0x1112, .Bx = 0});
  } else {
    endWith("usage: SETMODE 40|50|80\r\n", 1);
  }
  dos({.Ax = 0x4C00});
  __builtin_unreachable();
}
