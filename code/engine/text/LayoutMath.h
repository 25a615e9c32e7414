#pragma once
// Saturating 26.6 arithmetic of the text layout: font files and callers supply metrics, sizes and
// widths, and no sum or product of them may overflow a 32-bit position.
#include <cmath>
#include <cstdint>

inline int32_t Clamp32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

inline int32_t AddClamped(int32_t a, int64_t b) { return Clamp32(int64_t(a) + b); }
inline int32_t SubClamped(int64_t a, int64_t b) { return Clamp32(a - b); }

// (scale x value), truncated to an integer, then shifted right by shift bits (arithmetically). A value
// that is not a number counts as 0.
inline int32_t ScaledShift(int32_t scale, float value, uint32_t shift)
{
    const double product = double(scale) * double(value);
    if (std::isnan(product))
        return 0;
    const double limited = product > double(INT64_MAX / 2) ? double(INT64_MAX / 2)
                           : product < double(INT64_MIN / 2) ? double(INT64_MIN / 2)
                                                             : product;
    return Clamp32(int64_t(limited) >> shift);
}
