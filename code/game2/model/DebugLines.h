#pragma once
// The debug line drawing of the body-dynamics tools, as the model and maths code draws through it.
#include <cstdint>

#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

class DebugLines {
public:
    // An arrow of the given length from position along direction.
    virtual void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour) = 0;
    // Arrows of the given length from m's translation along its rows 0, 1 and 2, in red, green and blue.
    virtual void DrawDebugAxes(const Matrix44& m, float length) = 0;
    // A closed loop of count points at angles 2 pi i / (count - 1) on the circle of the radius in the XY
    // plane of frame; points is the caller's room for the count points.
    virtual void DrawDebugCircle(Vec4* points, const Matrix44& frame, float radius, const Vec4& colour,
                                 int32_t count) = 0;

    // The box of the given full extents (x, y, z) about frame's translation, along its rows.
    virtual void DrawDebugBox(const Matrix44& frame, const Vec4& size, const Vec4& colour) = 0;

protected:
    ~DebugLines() = default;
};

inline constexpr Vec4 kDebugRed = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Vec4 kDebugGreen = {0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Vec4 kDebugBlue = {0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Vec4 kDebugCyan = {0.0f, 1.0f, 1.0f, 1.0f};
