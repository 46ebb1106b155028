// A small model of a terminal, enough to replay what the screen renderer
// sends: CUP, EL, ED, DCH, DECSTBM, SGR colours (with background colour
// erase), autowrap, cursor shape and visibility, LF (with ONLCR), BS,
// UTF-8 text.
// Anything else it meets is noted in Unhandled, so a test sees it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform::posix::testing {

// Interprets a renderer's byte stream as a grid of cells, cursor and colours that a test can
// compare with what it expects. Bytes given to apply() go one item at a time through step(), which
// sends escape sequences to csi(), line feeds to lineFeed() and glyphs to put(). These share the
// cursor, the scroll region and the current background, so the order of the bytes decides the
// picture. An escape sequence must lie whole within one apply() call, since no partial parse is
// kept between calls.
class TerminalModel {
 public:
  struct Cell {
    char32_t Glyph = U' ';
    int Background = 0;  // SGR background number, 0 where never erased
  };

  TerminalModel(int rows, int columns) : Rows(rows), Columns(columns) { clear(); }

  // Resets the cells alone: cursor, colours, scroll region and modes stay as they were. The cells
  // get background 0, which no SGR sets, so a test can tell a cell that was never painted.
  void clear() { Cells.assign(static_cast<std::size_t>(Rows * Columns), Cell{}); }

  void apply(std::string_view bytes) {
    // step() returns an index beyond the one it was given, even for input it can't handle, so the
    // loop ends.
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  // Row r (from 1) as UTF-8 text, trailing blanks removed.
  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= Columns; ++c) appendUtf8(text, at(r, c).Glyph);
    // For an all-blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Rows and columns count from 1 and aren't checked: with 80 columns, row 3 column 5 is index 2 *
  // 80 + 4 = 164.
  const Cell& at(int r, int c) const {
    return Cells[static_cast<std::size_t>((r - 1) * Columns + (c - 1))];
  }

  int Rows, Columns;
  int CursorRow = 1, CursorColumn = 1;
  int Top = 1, Bottom = 0;  // Bottom 0: the last row
  bool Autowrap = true;
  bool CursorVisible = true;
  std::string Shape = "default";
  int Foreground = 39, Background = 49;
  int Bells = 0;
  std::vector<std::string> Unhandled;

 private:
  Cell& cell(int r, int c) { return Cells[static_cast<std::size_t>((r - 1) * Columns + (c - 1))]; }
  int bottom() const { return Bottom == 0 ? Rows : Bottom; }

  static void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  void erase(int r, int fromColumn) {
    for (int c = fromColumn; c <= Columns; ++c) cell(r, c) = Cell{U' ', Background};
  }

  // Scrolls only when the cursor is on the region's bottom row. With region 1 to 24 and the cursor
  // on row 24, row 1 is lost, row 24 is erased in the current background and row 25 stays. On the
  // last row outside the region the cursor stays there.
  void lineFeed() {
    CursorColumn = 1;  // ONLCR
    if (CursorRow != bottom()) {
      CursorRow = std::min(CursorRow + 1, Rows);
      return;
    }
    for (int r = Top; r < bottom(); ++r) {
      for (int c = 1; c <= Columns; ++c) cell(r, c) = cell(r + 1, c);
    }
    erase(bottom(), 1);
  }

  void put(char32_t glyph) {
    cell(CursorRow, CursorColumn) = Cell{glyph, Background};
    if (CursorColumn < Columns) {
      // In the last column the cursor stays put, so a further glyph overwrites that cell. The
      // model doesn't wrap, hence the note when autowrap is on.
      ++CursorColumn;
    } else if (Autowrap) {
      Unhandled.push_back("write in the last column with autowrap on");
    }
  }

  // Gives at least one value, so values[0] is safe to read: "1;24" gives {1, 24} and an empty text
  // gives {0}.
  std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> values{0};
    for (const char c : parameters) {
      if (c == ';') {
        values.push_back(0);
      } else {
        values.back() = values.back() * 10 + (c - '0');
      }
    }
    return values;
  }

  void csi(std::string_view parameters, char final) {
    const std::string text = std::string(parameters) + final;
    // Compared as whole text before numbers() runs, because that reads only digits and semicolons.
    if (text == "?7l") {
      Autowrap = false;
      return;
    }
    if (text == "?7h") {
      Autowrap = true;
      return;
    }
    if (text == "?25l") {
      CursorVisible = false;
      return;
    }
    if (text == "?25h") {
      CursorVisible = true;
      return;
    }
    if (text == "0 q" || text == "?0c") {
      Shape = "default";
      return;
    }
    if (text == "3 q" || text == "?2c") {
      Shape = "underline";
      return;
    }
    if (text == "1 q" || text == "?8c") {
      Shape = "block";
      return;
    }
    const std::vector<int> values = numbers(parameters);
    switch (final) {
      case 'H':
        // A missing or zero parameter means 1, and positions beyond the edge are clamped: column
        // 80 on a 60-column terminal becomes 60.
        CursorRow = std::clamp(values.size() > 0 && values[0] ? values[0] : 1, 1, Rows);
        CursorColumn = std::clamp(values.size() > 1 && values[1] ? values[1] : 1, 1, Columns);
        return;
      case 'K':
        if (values[0] == 0) {
          erase(CursorRow, CursorColumn);
          return;
        }
        break;
      case 'J':
        if (values[0] == 0) {
          erase(CursorRow, CursorColumn);
          for (int r = CursorRow + 1; r <= Rows; ++r) erase(r, 1);
          return;
        }
        break;
      case 'P': {
        const int count = std::min(values[0] ? values[0] : 1, Columns - CursorColumn + 1);
        // Going left to right is needed, as each cell is read from further right before it is
        // overwritten.
        for (int c = CursorColumn; c <= Columns; ++c) {
          cell(CursorRow, c) =
              c + count <= Columns ? cell(CursorRow, c + count) : Cell{U' ', Background};
        }
        return;
      }
      case 'r':
        if (parameters.empty()) {
          Top = 1;
          Bottom = 0;
        } else {
          Top = values[0];
          Bottom = values[1];
        }
        // Setting the region also homes the cursor, so the sender has to place it again.
        CursorRow = 1;
        CursorColumn = 1;
        return;
      case 'm':
        for (const int v : values) {
          if (v == 0) {
            Foreground = 39;
            Background = 49;
          } else if (v >= 30 && v <= 37)
            Foreground = v;
          else if (v >= 40 && v <= 47)
            Background = v;
          else if (v == 1 || v == 5) {
          } else
            Unhandled.push_back("SGR " + std::to_string(v));
        }
        return;
      default:
        break;
    }
    Unhandled.push_back("CSI " + text);
  }

  std::size_t step(std::string_view bytes, std::size_t i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        Unhandled.push_back("lone ESC");
        return i + 1;
      }
      std::size_t j = i + 2;
      while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7E)) ++j;
      if (j >= bytes.size()) {
        Unhandled.push_back("unfinished CSI");
        return j;
      }
      csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
      return j + 1;
    }
    if (b == '\n') {
      lineFeed();
      return i + 1;
    }
    if (b == '\b') {
      CursorColumn = std::max(CursorColumn - 1, 1);
      return i + 1;
    }
    if (b == '\a') {
      ++Bells;
      return i + 1;
    }
    if (b < 0x20 || b == 0x7F) {
      Unhandled.push_back("control byte " + std::to_string(b));
      return i + 1;
    }
    if (b < 0x80) {
      put(b);
      return i + 1;
    }
    std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // Keeps the lead byte's payload bits: for C3 A9 the length is 2, the mask 0x1F leaves 3, and
    // (3 << 6) | 0x29 is 0xE9.
    char32_t value = b & (0x7Fu >> length);
    for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) {
      value = (value << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
    }
    if (value >= 0x80 && value <= 0x9F) Unhandled.push_back("C1 control");
    put(value);
    return i + length;
  }

  std::vector<Cell> Cells;
};

}  // namespace qv::platform::posix::testing
