// The keyboard: PC keys, each a character code with its PC scan code.
#pragma once

#include <cstdint>
#include <optional>

namespace qv::platform {

struct Key {
  std::uint8_t Character = 0;  // 0 for a key without a character
  std::uint8_t Scan = 0;       // PC scan code; (0, 0) is Ctrl+Break

  bool hasCharacter() const { return Character != 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the keys without a character that the console knows.
namespace scan {
inline constexpr std::uint8_t F1 = 59;
inline constexpr std::uint8_t F10 = 68;
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PageUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PageDown = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
inline constexpr std::uint8_t CtrlLeft = 115;
inline constexpr std::uint8_t CtrlRight = 116;
inline constexpr std::uint8_t CtrlEnd = 117;
inline constexpr std::uint8_t CtrlHome = 119;
// A key that the PC keyboard does not have (an unknown terminal sequence, a
// character without a code): a key without a character that no rule names.
inline constexpr std::uint8_t Unknown = 255;
// Scan codes that come with a character.
inline constexpr std::uint8_t Escape = 1;
inline constexpr std::uint8_t Backspace = 14;
inline constexpr std::uint8_t Tab = 15;
inline constexpr std::uint8_t Enter = 28;
inline constexpr std::uint8_t KeyC = 46;  // Ctrl+C is character 3 with this scan
}  // namespace scan

// The PC keys that the console and the terminal's key decoder name.
namespace keys {
inline constexpr Key Enter{13, scan::Enter};
inline constexpr Key Backspace{8, scan::Backspace};
inline constexpr Key Tab{9, scan::Tab};
inline constexpr Key Escape{27, scan::Escape};
inline constexpr Key CtrlC{3, scan::KeyC};
inline constexpr Key CtrlBreak{0, 0};
inline constexpr Key Unknown{0, scan::Unknown};
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Removes and returns the next key if one is waiting; never blocks for
  // long. An idle caller that polls in a loop is throttled here, so polling
  // costs no busy CPU (a platform where nothing else runs while the
  // program waits, the page, waits for the key itself from the second
  // empty poll in a row).
  virtual std::optional<Key> pollKey() = 0;
  // Waits for the next key and removes it; nothing is echoed.
  virtual Key waitKey() = 0;
  // Throws away every key that waits.
  virtual void discardKeys() = 0;
};

}  // namespace qv::platform
