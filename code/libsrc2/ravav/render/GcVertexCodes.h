#pragma once
// Attribute codes and the component codes of the graphics emulation's vertex formats, as the draw code
// hands them to its vertex descriptor and attribute format calls.
#include <cstdint>

namespace gc_vertex {

inline constexpr uint32_t kPosition = 9, kNormal = 10, kColour0 = 11, kTexCoord0 = 13, kTexCoord1 = 14;
inline constexpr uint32_t kXY = 0, kXYZ = 1, kRGBA = 1, kST = 1;
inline constexpr uint32_t kS8 = 1, kS16 = 3, kF32 = 4, kRGBA4 = 3, kRGBA8 = 5;

} // namespace gc_vertex
