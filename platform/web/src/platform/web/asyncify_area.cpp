// The save area of the resumable wait: while a wait lets the page run, the
// whole call stack of the program is kept here. The page gives its
// address to the unwind and the rewind, one wait at a time.
#include <cstdint>

namespace {

// Far more than the deepest call into the wait needs; a too small area
// would trap as "unreachable".
constexpr std::uint32_t SaveAreaBytes = 64 * 1024;

// The layout that the resumable code reads: where the next saved frame
// goes, and where the area ends.
struct SaveArea {
  std::uint32_t Next;
  std::uint32_t End;
  alignas(16) unsigned char Frames[SaveAreaBytes];
};

// The platform's one static buffer: the unwind needs a place that no frame
// of the C++ stack owns, and there is one wait at a time.
SaveArea Area;

}  // namespace

// The address of the area, its first frame and its end, for the page.
extern "C" [[clang::export_name("qv_save_area")]] std::uint32_t qvSaveArea() {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&Area));
}
extern "C" [[clang::export_name("qv_save_area_frames")]] std::uint32_t qvSaveAreaFrames() {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Area.Frames));
}
extern "C" [[clang::export_name("qv_save_area_end")]] std::uint32_t qvSaveAreaEnd() {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Area.Frames + SaveAreaBytes));
}
