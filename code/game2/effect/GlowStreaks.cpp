/*
 * Moves the streaks of both live lists toward their targets and recycles the ones that arrive,
 * without allocating or freeing memory. The owner's movement since the last completed tick is
 * added to each position and target, which keeps the cloud attached to it. The texture functions
 * below are separate from this and work as a small state machine that the caller polls.
 */
#include "game2/effect/GlowStreaks.h"

#include "game2/model/GeometryRoutines.h"
#include "game2/system/main/GameSystem.h"

namespace {

} // namespace

bool GlowStreakSet::UpdateStreaks()
{
    const bool allowed = (flags & kFlagRunA) != 0 && (flags & kFlagRunB) != 0 && (flags & kFlagFrozen) == 0;
    // A refused tick leaves previousOwnerPosition alone, so the next tick that runs carries the
    // streaks over the whole distance moved meanwhile.
    if (!allowed || ownerPosition == nullptr || GameFrame.frames - 1 != GameFrame.framesMinusOne)
        return false;
    const Vec3 moved = {ownerPosition->x - previousOwnerPosition.x, ownerPosition->y - previousOwnerPosition.y,
                        ownerPosition->z - previousOwnerPosition.z};
    for (int32_t list = 0; list < 2; ++list) {
        for (GlowStreak* streak = lists[list]; streak != nullptr;) {
            // Saved first, because retiring the streak overwrites its next link.
            GlowStreak* next = streak->next;
            if (streak->alpha != 255)
                streak->alpha = streak->alpha + 12 > 255 ? 255 : streak->alpha + 12;
            // With growth 1, travel 0 and speed scale 1, the first tick gives travel 0.5, a step
            // of 0.25 and a reach of 0.5.
            streak->travel += streak->growth * 0.5f;
            const float step = streak->travel * speedScale * 0.5f;
            streak->position.x += streak->direction.x * step + moved.x;
            streak->position.y += streak->direction.y * step + moved.y;
            streak->position.z += streak->direction.z * step + moved.z;
            streak->target = {streak->target.x + moved.x, streak->target.y + moved.y, streak->target.z + moved.z};
            const float reach = speedScale * streak->travel;
            if (reach * reach > Geometry::DistanceSquared(streak->target, streak->position)) {
                // Unlinked from its list and pushed at the head of the free list.
                if (streak->previous != nullptr)
                    streak->previous->next = next;
                else
                    lists[list] = next;
                if (next != nullptr)
                    next->previous = streak->previous;
                streak->previous = nullptr;
                streak->next = freeList;
                if (freeList != nullptr)
                    freeList->previous = streak;
                freeList = streak;
                counts[list] -= 1;
            }
            streak = next;
        }
    }
    previousOwnerPosition = *ownerPosition;
    return true;
}

namespace GlowTexture {

uint8_t state = 0;
GcTexture texture;

bool RequestUnload()
{
    if (state == 0)
        return false;
    state = 5;
    return true;
}

// Unloading takes two polls: the first releases the texture and still returns false, the second
// finds state 0 and returns true.
bool PollUnload()
{
    if (state == 0)
        return true;
    if (state != 5)
        return false;
    GcTexture::Release(&texture);
    state = 0;
    return false;
}

} // namespace GlowTexture
