// The PC text screen's size in cells and in pixels, and its pixel rectangles.
#pragma once

namespace qv::platform::pc {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int CellWidth = 9;
inline constexpr int CellHeight = 16;
inline constexpr int ScreenWidth = ScreenColumns * CellWidth;  // 720
inline constexpr int ScreenHeight = ScreenRows * CellHeight;   // 400

// A rectangle of screen pixels.
struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace qv::platform::pc
