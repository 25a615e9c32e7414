/*
 * Constructing the recorder makes it the current line output and destroying it sets that output to
 * null, not to an earlier one, so recorders should not overlap in life.
 */
#pragma once
// The body dynamics' line output, recorded segment by segment; installed while it lives.
#include <vector>

#include "game2/dynamics/DynDebugShapes.h"

class RecordingDynLines final : public DynLineOutput {
public:
    struct Segment {
        uint32_t colour;
        float x0, y0, z0, x1, y1, z1;
    };

    RecordingDynLines() { SetDynLineOutput(this); }
    ~RecordingDynLines() { SetDynLineOutput(nullptr); }
    RecordingDynLines(const RecordingDynLines&) = delete;
    RecordingDynLines& operator=(const RecordingDynLines&) = delete;

    // Counts only: segments from earlier batches stay in the list.
    void BeginLines() override { ++begins; }
    void Line(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1) override
    {
        segments.push_back({colour, x0, y0, z0, x1, y1, z1});
    }

    int begins = 0;
    std::vector<Segment> segments;
};
