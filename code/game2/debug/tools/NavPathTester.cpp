/*
 * Samples the pad once per Update and turns presses into stored points, a plan and a running
 * height. Both tools get the player through one helper that reports whether there is one, so
 * without a player the points keep their earlier values while planning and height changes still
 * work.
 */
#include "game2/debug/tools/NavPathTester.h"

#include "game2/actor/Actor.h"
#include "game2/effect/EffectImmediateDraw.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kStartButton = kGcPadX;
constexpr int32_t kEndButton = kGcPadY;
constexpr int32_t kPlanButton = kGcPadA;
constexpr int32_t kRaiseButton = kGcPadLeftShoulder;
constexpr int32_t kLowerButton = kGcPadLeftTrigger;

bool ToolPlayerPosition(Vec3* position)
{
    ManagedPlayer* player = Actor::Player();
    if (player == nullptr)
        return false;
    *position = player->Position();
    return true;
}

} // namespace

void NavPathTester::Update()
{
    Vec3 here{};
    const bool havePlayer = ToolPlayerPosition(&here);
    if (havePlayer && GcPad::IsTriggered(kStartButton, false))
        start = here;
    if (havePlayer && GcPad::IsTriggered(kEndButton, false))
        end = here;
    if (GcPad::IsTriggered(kPlanButton, false)) {
        // A failed plan also replaces the earlier one, because pointer and index are both
        // overwritten.
        int32_t last = -1;
        plan = path.FindPath(start, end, &last);
        planLastIndex = plan != nullptr ? last : -1;
    }
}

void NavPathTester::Draw() const
{
    EffectDrawCircleLines(ringCentre, kRingSegments, ringRadius, kRingColour);
}

void HeightTweak::Update()
{
    // With both buttons held, the two steps cancel out.
    if (GcPad::IsHeld(kRaiseButton))
        height += kStep;
    if (GcPad::IsHeld(kLowerButton))
        height -= kStep;
    record.height = height;
    Vec3 here{};
    if (ToolPlayerPosition(&here))
        record.point = {here.x, here.y + kPlayerRise, here.z};
}
