#include "console/entry_item.h"

namespace qv {
namespace {

// The blanks around an item of an entry line: space, tab and line feed. A
// carriage return is no item blank: it ends the line before it gets here.
// (A number's own blanks, inside and after it, include it; see
// number_entry.cpp.)
bool isItemBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::size_t skipItemBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && isItemBlank(line[at])) ++at;
  return at;
}

}  // namespace

std::expected<float, Unreadable> takeNumberItem(std::string_view line) {
  const std::size_t start = skipItemBlanks(line, 0);
  const auto parsed = parseNumber(line, start);
  if (!parsed) return std::unexpected(Unreadable{parsed.error()});
  if (skipItemBlanks(line, parsed->end) != line.size()) return std::unexpected(Unreadable{});
  return parsed->value;
}

std::expected<std::string_view, Unreadable> takeTextItem(std::string_view line) {
  std::size_t at = skipItemBlanks(line, 0);
  if (at < line.size() && line[at] == '"') {
    const std::size_t open = at + 1;
    const std::size_t close = line.find('"', open);
    if (close == std::string_view::npos) return line.substr(open);
    if (skipItemBlanks(line, close + 1) != line.size()) return std::unexpected(Unreadable{});
    return line.substr(open, close - open);
  }
  const std::size_t comma = line.find(',', at);
  if (comma != std::string_view::npos) return std::unexpected(Unreadable{});
  std::string_view item = line.substr(at);
  item.remove_suffix(item.size() - (item.find_last_not_of(' ') + 1));
  return item;
}

}  // namespace qv
