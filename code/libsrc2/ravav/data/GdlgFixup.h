#pragma once
// In-place conversion of a "GDLG" message file, from the console's big-endian form ("GLDG") or from host
// order ("GDLG"), once: a file whose converted flag is set is checked and left as it is.
#include <cstdint>

constexpr int32_t kGdlgOk = 1;
constexpr int32_t kGdlgBadMagic = -2;
constexpr int32_t kGdlgBadVersion = -3;
// An offset, count or index that leads outside the file, a structure reached twice or overlapping
// another, a string without its terminator, or a misaligned file.
constexpr int32_t kGdlgMalformed = -4;

// Converts the size bytes at file and returns kGdlgOk, or one of the errors with every byte as it was.
// *swapped tells whether the file was in the big-endian form (false for a file converted before).
int32_t GdlgFixup(uint8_t* file, uint32_t size, bool* swapped);
