#pragma once
// Where a limb body looks for the ground under its foot: a segment test in model space (the negated game
// world) that answers the first contact point and its surface normal. The program's probe tests the
// stage's collision through the camera's ray test; tests give a probe of their own.
#include "game2/system/util/GameVector.h"

class DynGroundProbe {
public:
    // True on a contact of the segment from start to end, with its point and unit normal (w 0).
    virtual bool Probe(Vec4& point, Vec4& normal, const Vec4& start, const Vec4& end) = 0;

protected:
    ~DynGroundProbe() = default;
};

// The stage collision's probe.
DynGroundProbe& StageGroundProbe();
