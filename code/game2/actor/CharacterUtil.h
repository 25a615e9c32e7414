#pragma once
// Small functions the character code shares: a task reference that notices when its task died, cone and
// angle tests, turns through the sine table, a random percentage, record arrays of flagged task
// references, two 2D geometric tests, and the range and list tests of the motion and kind tables. Angles
// are radians; "wrapped" means brought into [-pi, pi).
// Stateless; main thread only.
#include <cstdint>
#include <initializer_list>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

struct Triangle;

// Whether value lies in [first, last].
inline bool InRange(int32_t value, int32_t first, int32_t last)
{
    return value >= first && value <= last;
}

// Whether value is one of the listed values.
inline bool OneOf(int32_t value, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
        if (v == value)
            return true;
    return false;
}

// Whether some edge of the triangle is longer than 0.6 along some axis: what makes a level face a wall to
// the characters' sweeps.
bool HasLongEdge(const Triangle& t);

// A kept task: the pointer, and a handle filled from it on first use.
struct TaskRef {
    Task* task;
    TaskHandle handle;

    // False when empty; when the task has gone, the reference clears itself and answers false.
    bool IsAlive();
    void ClearTaskRef();
};

// Whether the direction from `from` to `to` (atan2 of dx, dz) lies within half the cone of the yaw.
bool DirectionWithinCone(const Vec3& from, const Vec3& to, float cone, float yaw);
// Whether the direction from point to the point one unit along reference + pi lies within half the cone of
// yaw plus the quadrant's quarter turns (0 to 3).
bool DirectionWithinQuadrantCone(const Vec3& point, int32_t quadrant, float cone, float yaw, float reference);
// Whether the heading b lies within half the cone of the yaw a.
bool YawWithinCone(float a, float b, float cone);
// Whether the smaller arc between a and b (both taken into [0, 2pi)) lies strictly between the bounds.
bool AngleGapWithin(float a, float b, float lower, float upper);
// Turns x and z by the angle with table values (x' = z sin + x cos, z' = z cos - x sin); the table index of
// the cosine.
int32_t RotateXZByAngle(Vec3& v, float angle);
// The same turn by the yaw, x and z scaled by the table cosine of the pitch.
void RotateXZByYawPitch(Vec3& v, float yaw, float pitch);
// v over its length, unless all three components lie within 1e-5 of 0 (then unchanged).
void NormalizeUnlessTiny(Vec3& v);
// The low byte of the 15-bit C library random number scaled to 0..99.
int32_t RandomPercent();

// A kept sound handle: -1 when none. Each stop ends the sound through the game's sound slots (at once, or
// over fade in 1/6000 s) and clears the handle; false when it was already -1.
bool StopSoundNow(int32_t& handle);
bool StopSoundFade(int32_t& handle, int32_t fade);

// Whether the way behind point is open: true without a collision world; else whether a ray from 50 above
// the point, along the reversed horizontal direction, meets nothing in it.
bool IsPathBehindFree(const Vec3& point, const Vec3& direction);

// A 16-byte record whose first byte flags it in use and whose second word holds its task.
struct FlaggedTaskRecord {
    uint8_t flag;
    Task* task;
    TaskHandle handle;
};
static_assert(sizeof(FlaggedTaskRecord) == 16);

constexpr int32_t kTaskRecordCount = 80;

bool AnyRecordActive(int32_t count, const FlaggedTaskRecord* records);
bool AnyRecordFree(int32_t count, const FlaggedTaskRecord* records);
// Each of the 80 records: flag cleared, a live task killed, its words cleared.
void KillTaskRecords(FlaggedTaskRecord* records);
// Each of the 80 records cleared without killing anything.
void ClearTaskRecords(FlaggedTaskRecord* records);

// Whether p lies inside the quad: x > c1.x, z > c1.z, x < c2.x, z > c2.z, x > c3.x, z < c3.z, x < c4.x and
// z < c4.z.
bool PointInQuad(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4, const Vec3& p);
// Whether the segments a-b and c-d cross in x and z; parallel segments cross when their ends overlap.
bool SegmentsCross2D(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
