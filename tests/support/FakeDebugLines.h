/*
 * Keeps the arguments of each debug draw in two vectors, arrows and axes, in call order within
 * each. The order between an arrow and an axes call is not kept, and nothing clears the vectors.
 */
#pragma once
// Debug line drawing, recorded call by call.
#include <vector>

#include "game2/model/ModelNodeDebug.h"

class FakeDebugLines : public DebugLines {
public:
    struct Arrow {
        Vec4 position;
        Vec4 direction;
        float length;
        Vec4 colour;
    };
    struct Axes {
        Matrix44 m;
        float length;
    };

    std::vector<Arrow> arrows;
    std::vector<Axes> axes;

    void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour) override
    {
        arrows.push_back({position, direction, length, colour});
    }
    void DrawDebugAxes(const Matrix44& m, float length) override { axes.push_back({m, length}); }
};
