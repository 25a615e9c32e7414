/*
 * Supplies the angle, geometry, task-record and sound helpers of the character code. The cone
 * tests come down to one wrapped difference held against half the cone, and the segment test rests
 * on signed areas. Task references and records pair a raw pointer with a handle, and the handle is
 * asked before the pointer is followed.
 */
#include "game2/actor/CharacterUtil.h"

#include <cmath>

#include "engine/core/MathWrappers.h"
#include "game2/model/GameUtility.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "platform/crt/CrtRand.h"

namespace {

bool WithinHalfCone(float direction, float reference, float cone)
{
    // Wrapping the difference keeps headings on either side of pi close: 3.1 against -3.1 is about
    // 0.08 apart, not 6.2.
    return std::fabs(WrapAngle(direction - reference)) <= cone * 0.5f;
}

float TurnPositive(float a)
{
    a = std::fmod(a, kTwoPi);
    // fmod keeps the sign of its dividend, so a negative angle needs one more turn: -0.5 becomes
    // about 5.78.
    return a < 0.0f ? a + kTwoPi : a;
}

// The signed doubled area of a, b, c in x and z.
float Orientation(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// For c on the line through a and b: whether it lies between them.
bool WithinBounds(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return std::fmin(a.x, b.x) <= c.x && c.x <= std::fmax(a.x, b.x) && std::fmin(a.z, b.z) <= c.z &&
           c.z <= std::fmax(a.z, b.z);
}

} // namespace

bool TaskRef::IsAlive()
{
    if (task == nullptr)
        return false;
    if (handle.task == nullptr)
        handle = TaskHandle(task);
    if (handle.IsValid())
        return true;
    ClearTaskRef();
    return false;
}

void TaskRef::ClearTaskRef()
{
    task = nullptr;
    handle = TaskHandle();
}

bool DirectionWithinCone(const Vec3& from, const Vec3& to, float cone, float yaw)
{
    return WithinHalfCone(Atan2F(to.x - from.x, to.z - from.z), yaw, cone);
}

bool DirectionWithinQuadrantCone(const Vec3& point, int32_t quadrant, float cone, float yaw, float reference)
{
    float sine, cosine;
    SinTableSinCos(reference + kPi, &sine, &cosine);
    const Vec3 ahead = {point.x + sine, point.y, point.z + cosine};
    return DirectionWithinCone(point, ahead, cone, yaw + float(quadrant) * kHalfPi);
}

bool YawWithinCone(float a, float b, float cone)
{
    // Going through sine, cosine and atan2 brings b into a single turn, whatever its size.
    return WithinHalfCone(Atan2F(SinF(b), CosF(b)), a, cone);
}

bool AngleGapWithin(float a, float b, float lower, float upper)
{
    const float arc = std::fabs(TurnPositive(a) - TurnPositive(b));
    // The other way round is 2pi less the arc: 0.2 and 6.0 are 5.8 apart one way and about 0.48
    // the other.
    const float smaller = std::fmin(arc, kTwoPi - arc);
    return smaller > lower && smaller < upper;
}

int32_t RotateXZByAngle(Vec3& v, float angle)
{
    const int32_t step = SinTableStep(angle);
    const float sine = SinTableAtStep(step);
    const float cosine = SinTableCosAtStep(step);
    // Both results come from the old x and z, so neither may be stored before the second is
    // computed.
    const float x = v.z * sine + v.x * cosine;
    const float z = v.z * cosine - v.x * sine;
    v.x = x;
    v.z = z;
    // The sum is made unsigned so that a large step wraps instead of overflowing.
    return int32_t(uint32_t(step) + 1024u);
}

void RotateXZByYawPitch(Vec3& v, float yaw, float pitch)
{
    RotateXZByAngle(v, yaw);
    const float scale = SinTableCos(pitch);
    v.x *= scale;
    v.z *= scale;
}

void NormalizeUnlessTiny(Vec3& v)
{
    // A zero vector leaves here, which keeps the divisions below from dividing by 0.
    if (std::fabs(v.x) <= 1e-5f && std::fabs(v.y) <= 1e-5f && std::fabs(v.z) <= 1e-5f)
        return;
    const float length = SqrtF(v.x * v.x + v.y * v.y + v.z * v.z);
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

int32_t RandomPercent()
{
    // The byte runs from 0 to 255: 128 gives 50, and 255 gives 25500 / 256 = 99, so 100 is never
    // reached.
    return (CrtRand() & 0xFF) * 100 / 256;
}

bool AnyRecordActive(int32_t count, const FlaggedTaskRecord* records)
{
    for (int32_t i = 0; i < count; ++i) {
        if (records[i].flag == 1)
            return true;
    }
    return false;
}

bool AnyRecordFree(int32_t count, const FlaggedTaskRecord* records)
{
    for (int32_t i = 0; i < count; ++i) {
        if (records[i].task == nullptr)
            return true;
    }
    return false;
}

void KillTaskRecords(FlaggedTaskRecord* records)
{
    for (int32_t i = 0; i < kTaskRecordCount; ++i) {
        FlaggedTaskRecord& record = records[i];
        record.flag = 0;
        // The task may be gone while its pointer remains, so the handle decides whether Kill may
        // be called.
        if (record.task != nullptr && record.handle.IsValid())
            record.task->Kill();
        record.task = nullptr;
        record.handle = TaskHandle();
    }
}

void ClearTaskRecords(FlaggedTaskRecord* records)
{
    for (int32_t i = 0; i < kTaskRecordCount; ++i)
        records[i] = {0, nullptr, TaskHandle()};
}

bool PointInQuad(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4, const Vec3& p)
{
    // c1 and c4 are the low and high corners in both axes; the strict comparisons leave a point on
    // a bound outside.
    return p.x > c1.x && p.z > c1.z && p.x < c2.x && p.z > c2.z && p.x > c3.x && p.z < c3.z && p.x < c4.x &&
           p.z < c4.z;
}

bool SegmentsCross2D(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    const float o1 = Orientation(a, b, c);
    const float o2 = Orientation(a, b, d);
    const float o3 = Orientation(c, d, a);
    const float o4 = Orientation(c, d, b);
    // A true crossing: the ends of each segment lie on opposite sides of the other.
    if (((o1 > 0.0f && o2 < 0.0f) || (o1 < 0.0f && o2 > 0.0f)) && ((o3 > 0.0f && o4 < 0.0f) || (o3 < 0.0f && o4 > 0.0f)))
        return true;
    // A zero area puts that end on the other segment's line, and the bounds then tell whether it
    // touches the segment itself.
    return (o1 == 0.0f && WithinBounds(a, b, c)) || (o2 == 0.0f && WithinBounds(a, b, d)) ||
           (o3 == 0.0f && WithinBounds(c, d, a)) || (o4 == 0.0f && WithinBounds(c, d, b));
}

bool StopSoundNow(int32_t& handle)
{
    return StopSoundFade(handle, 0);
}

bool StopSoundFade(int32_t& handle, int32_t fade)
{
    if (handle == -1)
        return false;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(uint32_t(handle), fade);
    // The handle is given up even when there are no sound slots to stop it in.
    handle = -1;
    return true;
}

bool IsPathBehindFree(const Vec3& point, const Vec3& direction)
{
    if (g_GcCollWorld == nullptr || g_GcCollWorld->tree.root == nullptr)
        return true;
    Vec3 behind = {-direction.x, 0.0f, -direction.z};
    NormalizeUnlessTiny(behind);
    const GcCollSegment ray = {{point.x, point.y + 50.0f, point.z}, behind, 0.0f};
    return !g_GcCollWorld->CastRay(ray, 0, nullptr);
}
