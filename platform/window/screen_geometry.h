// The PC text screen's size in cells and in pixels.
#pragma once

namespace qv::platform::window {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int CellWidth = 9;
inline constexpr int CellHeight = 16;
inline constexpr int ScreenWidth = ScreenColumns * CellWidth;  // 720
inline constexpr int ScreenHeight = ScreenRows * CellHeight;   // 400

}  // namespace qv::platform::window
