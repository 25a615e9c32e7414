#pragma once
// Pools of long thin sparks that burst from a point in random directions and fade: the clash glow throws
// them. The pool is a task of its own, made for a number of sparks and killed by its owner. Until the
// character-effect code installs its pools (SetLineSparkPools) none is made and nothing is thrown.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Task;

class LineSparkPools {
public:
    // A pool of count sparks; null when none can be made.
    virtual Task* Create(int32_t count) = 0;
    // One spark from the pool (nothing when every spark flies), launched from at at yaw (degrees) within
    // the spread angles (degrees).
    virtual void Emit(Task* pool, float yaw, const Vec3& at, const Vec3& spread) = 0;

protected:
    ~LineSparkPools() = default;
};

LineSparkPools& GetLineSparkPools();
// Null puts back the pools that make nothing.
void SetLineSparkPools(LineSparkPools* pools);
