// The console's operations as the game sees them. The game drives the
// console through this interface and nothing else, so it can run on the
// system's own console or on a scripted one in tests.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// A text is a sequence of 8-bit character codes.
using Text = std::string;

// What follows a printed item.
enum class PrintEnd {
  Join,      // nothing: the next item follows directly
  NextZone,  // on to the next 14-column print zone
  EndLine,   // end of the line
};

class ConsoleOperations {
 public:
  virtual ~ConsoleOperations() = default;

  // Blanks the text area; the cursor stands at row 1, column 1.
  virtual void clearScreen() = 0;
  // Shows the text at the cursor, followed by `end`.
  virtual void printText(std::string_view text, PrintEnd end) = 0;
  // Shows the number's text and one blank, followed by `end`.
  virtual void printNumber(float value, PrintEnd end) = 0;
  // Prompts "? " and reads one line holding one number; asks again until
  // the line is readable.
  virtual float inputNumber() = 0;
  // The same for one text item.
  virtual Text inputText() = 0;
  // Returns at once: the empty text when no key waits, else the key as a
  // one- or two-character text.
  virtual Text pollKey() = 0;
  // True exactly when both texts have the same length and codes.
  virtual bool textEquals(std::string_view a, std::string_view b) const = 0;
  // Ends the run with exit status 0, printing nothing. Never returns.
  [[noreturn]] virtual void endProgram() = 0;
};

}  // namespace qv
