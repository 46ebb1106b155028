/*
 * Delivers keys from the keyboard or, when standard input is redirected, from its bytes, by the
 * choice fixed in the constructor. Waiting and polling share the hang-up test and readStreamByte,
 * so an input that ended gives an empty optional from both.
 */
#include "console/key_source.h"

namespace qv {

KeySource::KeySource(platform::Platform platform)
    : Keys(platform.Keys),
      System(platform.System),
      Terminal(platform.Terminal),
      FromKeyboard(platform.System.stdinIsConsole()) {}

std::optional<std::uint8_t> KeySource::readStreamByte() {
  std::optional<std::uint8_t> byte = System.readStdinByte();
  // The bytes 13, 10, 65 come out as 13 and 65.
  if (byte && LineEnds.secondHalf(*byte)) byte = System.readStdinByte();
  if (byte) LineEnds.note(*byte);
  return byte;
}

std::optional<platform::Key> KeySource::waitKey() {
  if (FromKeyboard) {
    // A keyboard whose terminal hung up is an input that ended.
    if (hungUp()) return std::nullopt;
    return Keys.waitKey();
  }
  const std::optional<std::uint8_t> byte = readStreamByte();
  if (!byte) return std::nullopt;
  // Key{0, 0} would mean Ctrl+Break to applyKey.
  if (*byte == 0) return platform::keys::Unknown;
  return platform::Key{*byte, 0};
}

std::optional<Text> KeySource::pollKeyText() {
  Text key;
  if (FromKeyboard) {
    if (hungUp()) return std::nullopt;
    if (const std::optional<platform::Key> next = Keys.pollKey()) {
      if (next->hasCharacter()) {
        key.push_back(static_cast<char>(next->Character));
      } else {
        key.push_back('\0');
        key.push_back(static_cast<char>(next->Scan));
      }
    }
    return key;
  }
  const std::optional<std::uint8_t> byte = readStreamByte();
  if (!byte) return std::nullopt;
  // A zero byte stays one character here, while a keyboard key without a character gives two.
  key.push_back(static_cast<char>(*byte));
  return key;
}

}  // namespace qv
