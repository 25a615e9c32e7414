/*
 * Keeps a fixed pool of line streaks that start around a followed position and point at it. Emit
 * moves records from the free list to the bright or dark list, Update leaves their motion to the
 * streak set, and Draw sends both lists out as lines under different blending. All lists are links
 * through the one pool array, so a record is on one list at a time and no memory is allocated
 * after construction. The count kept for a list must match its length, because drawing announces
 * its vertices from that count.
 */
#include "game2/effect/NoGuard.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kSetUp = GlowStreakSet::kFlagRunA;
constexpr uint8_t kNoGuardShown = GlowStreakSet::kFlagRunA | GlowStreakSet::kFlagRunB | 0x20;
constexpr float kScale = 1.0f;
constexpr uint32_t kLineWidth = 6; // sixths of a pixel: one pixel

} // namespace

// Reads the owner's position at once, so the pointer must not be null; Create checks that before
// it constructs. The set-up flag goes on last, after the pool is linked, since Emit tests it
// before touching the free list.
NoGuard::NoGuard(const Vec3* ownerPosition) : Task(kClassIndex)
{
    streaks.flags = 0x32;
    streaks.ownerPosition = ownerPosition;
    streaks.previousOwnerPosition = *ownerPosition;
    streaks.speedScale = kScale;
    pool = new GlowStreak[kPoolSize];
    // The free list keeps the pool's order, so emissions take records 0, 1, 2 ...
    for (int32_t i = 0; i < kPoolSize; ++i) {
        pool[i].previous = i > 0 ? &pool[i - 1] : nullptr;
        pool[i].next = i + 1 < kPoolSize ? &pool[i + 1] : nullptr;
    }
    streaks.freeList = &pool[0];
    streaks.flags |= kSetUp;
}

NoGuard* NoGuard::Create(const Vec3* ownerPosition)
{
    return ownerPosition != nullptr ? new NoGuard(ownerPosition) : nullptr;
}

// Bright streaks are served first when records run short. From a full pool of 60 with none
// returned in between, seven calls use 56 records and the eighth adds 4 bright streaks and no dark
// ones.
bool NoGuard::Emit()
{
    if ((streaks.flags & kSetUp) == 0)
        return false;
    for (int32_t list : {kBright, kDark})
        for (int32_t i = 0; i < kPerEmit && streaks.freeList != nullptr; ++i)
            AddStreak(list);
    return false;
}

// Needs a non-empty free list, which Emit checks before each call. The record is unlinked from the
// front of the free list and pushed on the front of the chosen list, with the back links mended on
// both sides.
void NoGuard::AddStreak(int32_t list)
{
    GlowStreak* streak = streaks.freeList;
    streaks.freeList = streak->next;
    if (streaks.freeList != nullptr)
        streaks.freeList->previous = nullptr;
    streak->previous = nullptr;
    streak->next = streaks.lists[list];
    if (streak->next != nullptr)
        streak->next->previous = streak;
    streaks.lists[list] = streak;

    // The random integers are scaled to a length of about 5 to 30 units, a growth of about 0.03 to
    // 0.3, and a start up to 20 units from the target on each axis.
    const float length = float(GameRandom::Range(50, 300)) * kScale * 0.1f;
    const float acceleration = float(GameRandom::Range(30, 300)) * 0.001f;
    Vec3 offset;
    offset.x = float(GameRandom::Range(-100, 100)) * 0.2f * kScale;
    offset.y = float(GameRandom::Range(-100, 100)) * 0.2f * kScale;
    offset.z = float(GameRandom::Range(-100, 100)) * 0.2f * kScale;
    // A streak born on its target would have no direction.
    if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
        offset.x = 20.0f * kScale;
    const Vec3 target = *streaks.ownerPosition;
    const Vec3 start = {target.x + offset.x, target.y + offset.y, target.z + offset.z};
    Vec3 direction = {target.x - start.x, target.y - start.y, target.z - start.z};
    // The offset is not zero here, but at very large coordinates float rounding can swallow it;
    // the fixed x direction then avoids a division by zero.
    if (std::fabs(direction.x) < 0.0001f && std::fabs(direction.y) < 0.0001f && std::fabs(direction.z) < 0.0001f) {
        direction.x = 1.0f;
    } else {
        const float norm = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        direction = {direction.x / norm, direction.y / norm, direction.z / norm};
    }
    streak->position = start;
    streak->direction = direction;
    streak->target = target;
    streak->travel = startSpeed;
    streak->growth = acceleration;
    streak->alpha = 10;
    // Corners are relative to the streak's position: 0 and 1 at the head, 2 and 3 one length
    // behind it against the direction of flight. DrawList uses only 1 and 2, so the line runs from
    // slightly above the head to slightly below the tail.
    const float w = 0.3f * kScale;
    const Vec3 back = {-length * direction.x, -length * direction.y, -length * direction.z};
    streak->corners[0] = {0.0f, -w, 0.0f};
    streak->corners[1] = {0.0f, w, 0.0f};
    streak->corners[2] = {back.x, back.y - w, back.z};
    streak->corners[3] = {back.x, back.y + w, back.z};
    streaks.counts[list] += 1;
}

void NoGuard::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    streaks.UpdateStreaks();
}

void NoGuard::Draw()
{
    // All three flag bits must be set, and an empty effect leaves before any draw state is
    // changed.
    if ((streaks.flags & kNoGuardShown) != kNoGuardShown || streaks.counts[kBright] + streaks.counts[kDark] <= 0)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    GxSetPrimitiveSize(kLineWidth, 0);
    DrawList(kBright);
    // Only the dark list is drawn under preset 1; preset 3 is set again before the draw ends so
    // that later drawing does not inherit the dark blending.
    GcSetBlendPreset(1);
    DrawList(kDark);
    GcSetBlendPreset(3);
    EffectDrawEnd();
}

void NoGuard::DrawList(int32_t list)
{
    const int32_t count = streaks.counts[list];
    if (count <= 0)
        return;
    // Two vertices are announced per streak, and the loop must write exactly that many before
    // GxEnd; a count that differs from the list would corrupt the graphics command stream.
    GcSetTextureDraw(0, nullptr, 1, uint16_t(count * 2), true, false, nullptr, false);
    for (GlowStreak* s = streaks.lists[list]; s != nullptr; s = s->next) {
        // Alpha drives both colours. At 10, bright gives 0xff32320a and dark gives 0x020a0aff,
        // since 11 * 50 / 256 is 2; at 255, dark reaches 0x32ffffff. The dark colour keeps its own
        // alpha full and fades through its channels instead.
        const uint32_t a = uint32_t(s->alpha) & 0xffu;
        // Bright: red over the picture. Dark: the subtractive pass takes mostly green and blue away.
        const uint32_t colour = list == kBright ? 0xff323200u | a : ((a + 1) * 50 / 256) << 24 | a << 16 | a << 8 | 0xffu;
        const Vec3 head = {s->position.x + s->corners[1].x, s->position.y + s->corners[1].y,
                           s->position.z + s->corners[1].z};
        const Vec3 tail = {s->position.x + s->corners[2].x, s->position.y + s->corners[2].y,
                           s->position.z + s->corners[2].z};
        GxWrite3f32(head.x, head.y, head.z);
        GxWriteColor(colour);
        GxWrite3f32(tail.x, tail.y, tail.z);
        GxWriteColor(colour);
    }
    GxEnd();
}

// The lists point into the pool, so they are cleared along with it. With counts at 0 Draw returns
// early, and with no free list Emit adds nothing.
void NoGuard::OnKill()
{
    delete[] pool;
    pool = nullptr;
    streaks.lists[kBright] = streaks.lists[kDark] = nullptr;
    streaks.counts[kBright] = streaks.counts[kDark] = 0;
    streaks.freeList = nullptr;
}
