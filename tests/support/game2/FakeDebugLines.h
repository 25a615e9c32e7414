/*
 * Keeps the arguments of each draw call as a struct in a list for its shape, drawing nothing.
 * Values are copied, so a test can inspect them after the caller's own are gone. Order is kept
 * within one shape but not between shapes.
 */
#pragma once
// Debug line drawing, recorded call by call.
#include <vector>

#include "game2/model/DebugLines.h"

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
    struct Circle {
        Matrix44 frame;
        float radius;
        Vec4 colour;
        int32_t count;
    };

    struct Box {
        Matrix44 frame;
        Vec4 size;
        Vec4 colour;
    };

    std::vector<Arrow> arrows;
    std::vector<Axes> axes;
    std::vector<Circle> circles;
    std::vector<Box> boxes;

    void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour) override
    {
        arrows.push_back({position, direction, length, colour});
    }
    void DrawDebugAxes(const Matrix44& m, float length) override { axes.push_back({m, length}); }
    // Writes every point of the buffer, so that a buffer shorter than count shows under the sanitizers.
    void DrawDebugCircle(Vec4* points, const Matrix44& frame, float radius, const Vec4& colour,
                         int32_t count) override
    {
        // Every point gets the frame's row 3, not a place on the circle, so radius affects only
        // the record. With a count of 0 nothing is written, yet the circle is still recorded.
        for (int32_t i = 0; i < count; ++i)
            points[i] = frame.Row(3);
        circles.push_back({frame, radius, colour, count});
    }
    void DrawDebugBox(const Matrix44& frame, const Vec4& size, const Vec4& colour) override
    {
        boxes.push_back({frame, size, colour});
    }
};
