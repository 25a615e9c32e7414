/*
 * The matrix checks all hand their first element's address to one row-major walk, which stops at
 * the first element out of tolerance and returns its row, column and both values; the vector check
 * loops over its own four components.
 */
#pragma once
// Element-wise comparisons of the game's matrices for tests, naming the first element that differs.
#include <gtest/gtest.h>

#include <cmath>

#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"

// rows x columns elements of two row-major arrays of the given row stride.
inline ::testing::AssertionResult ElementsNear(const float* actual, const float* expected, int rows, int columns,
                                               int stride, float tolerance)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The stride is separate from the column count, so a 3x3 check of a four-wide matrix
            // skips each row's last element: (1, 0) is index 4, not 3.
            const float a = actual[r * stride + c];
            const float e = expected[r * stride + c];
            // Written as a negated <= so that a NaN on either side fails, since every comparison
            // with NaN is false; two equal infinities fail too, as their difference is NaN.
            if (!(std::fabs(a - e) <= tolerance))
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << ") is " << a << ", expected " << e;
        }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Matrix44Near(const Matrix44& actual, const Matrix44& expected, float tolerance)
{
    return ElementsNear(&actual.m[0][0], &expected.m[0][0], 4, 4, 4, tolerance);
}

// The upper 3x3 only.
inline ::testing::AssertionResult RotationNear(const Matrix44& actual, const Matrix44& expected, float tolerance)
{
    return ElementsNear(&actual.m[0][0], &expected.m[0][0], 3, 3, 4, tolerance);
}

inline ::testing::AssertionResult Mtx34Near(const Mtx34& actual, const Mtx34& expected, float tolerance)
{
    return ElementsNear(&actual.m[0][0], &expected.m[0][0], 3, 4, 4, tolerance);
}

inline ::testing::AssertionResult Vec4Near(const Vec4& actual, const Vec4& expected, float tolerance)
{
    const float a[4] = {actual.x, actual.y, actual.z, actual.w};
    const float e[4] = {expected.x, expected.y, expected.z, expected.w};
    // The same negated test as in ElementsNear, so a NaN component fails here as well.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - e[i]) <= tolerance))
            return ::testing::AssertionFailure() << "component " << i << " is " << a[i] << ", expected " << e[i]
                                                 << " (" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                                 << actual.w << ")";
    return ::testing::AssertionSuccess();
}
