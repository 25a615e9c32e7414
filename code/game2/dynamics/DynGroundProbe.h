#pragma once
// Where a body looks for the ground: a segment test in model space (the negated game world) that answers
// the first contact point and its surface normal. The limb body's program probe tests the stage's
// collision through the camera's ray test, the tilt body's through the stage segment test; tests give a
// probe of their own.
#include "game2/system/util/GameVector.h"

class DynGroundProbe {
public:
    // True on a contact of the segment from start to end, with its point and unit normal (w 0).
    virtual bool Probe(Vec4& point, Vec4& normal, const Vec4& start, const Vec4& end) = 0;

protected:
    ~DynGroundProbe() = default;
};

// The stage collision's probe through the camera's ray test.
DynGroundProbe& StageGroundProbe();
// The segment test against the stage's own collision group, while a stage is loaded.
DynGroundProbe& StageSegmentProbe();
