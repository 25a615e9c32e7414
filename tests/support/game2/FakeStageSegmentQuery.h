/*
 * A test sets hit and record, runs the code that casts segments, then reads back the segments it
 * asked for in call order.
 */
#pragma once
// The stage's segment query, recording each segment and answering with the record it is given.
#include <vector>

#include "game2/model/ModelServices.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

class FakeStageSegmentQuery final : public StageSegmentQuery {
public:
    FakeStageSegmentQuery() { SetStageSegmentQuery(this); }
    ~FakeStageSegmentQuery() { SetStageSegmentQuery(nullptr); }
    FakeStageSegmentQuery(const FakeStageSegmentQuery&) = delete;
    FakeStageSegmentQuery& operator=(const FakeStageSegmentQuery&) = delete;

    bool SegmentHitRecord(GcHitRecord& out, const Vec4& from, const Vec4& to) override
    {
        // Stored before the answer is chosen, so misses are kept too.
        segments.push_back({from, to});
        // On a miss out keeps what the caller had in it.
        if (hit)
            out = record;
        return hit;
    }

    struct Segment {
        Vec4 from, to;
    };
    std::vector<Segment> segments;
    bool hit = false;
    GcHitRecord record{};
};
