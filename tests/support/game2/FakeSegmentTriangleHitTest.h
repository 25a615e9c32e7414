/*
 * No geometry is worked out: the answer, point and normal set beforehand go back unchanged for
 * each query, and the arguments only land in the recorded list.
 */
#pragma once
// The stage's segment-triangle test, answering as told and recording each call.
#include <vector>

#include "game2/model/CollisionLookup.h"

class FakeSegmentTriangleHitTest : public SegmentTriangleHitTest {
public:
    struct Call {
        Vec4 start;
        Vec4 end;
        Vec4 triangle[3];
        bool rejectBackFaces;
    };

    bool answer = false;
    Vec4 point = {};
    Vec4 normal = {};
    std::vector<Call> calls;

    bool Hit(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& outPoint, Vec4& outNormal,
             bool rejectBackFaces) override
    {
        calls.push_back({start, end, {triangle[0], triangle[1], triangle[2]}, rejectBackFaces});
        // On a miss the caller's point and normal keep whatever they held before.
        if (answer) {
            outPoint = point;
            outNormal = normal;
        }
        return answer;
    }
};
