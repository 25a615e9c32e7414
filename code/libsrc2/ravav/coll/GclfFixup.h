#pragma once
// In-place conversion of a "GCLF" collision file from the console's big-endian form, once: the header is
// swapped when its magic reads big-endian, the body when the header's converted flag is clear. A file
// whose flag is set is checked and left as it is, so one image can serve several models.
#include <cstdint>

constexpr int32_t kGclfOk = 1;
constexpr int32_t kGclfBadMagic = -2;
constexpr int32_t kGclfBadVersion = -3;
// A record outside the file or off a 4-byte boundary, a record reached twice or overlapping another (a
// cycle of sibling, child or tree links among them), a triangle outside its mesh's array, a shape without
// its data, nesting deeper than the limits of GclfData.h, or a node's placement, a shape's size, a plane or a
// triangle corner that is not a number of at most kGclfMaxMagnitude.
constexpr int32_t kGclfMalformed = -4;
// A billion units: far past any stage, and small enough that the products of the collision tests stay
// inside the float range.
constexpr float kGclfMaxMagnitude = 1e9f;

// Checks the size bytes at file and converts them: kGclfOk, or one of the errors with every byte as it was.
int32_t GclfFixup(uint8_t* file, uint32_t size);
