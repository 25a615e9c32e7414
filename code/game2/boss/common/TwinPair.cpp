/*
 * Decides when the twins count as a pair for a revive, and supplies the beam origin and eye fade,
 * reading each twin's machine, motion and TwinSide without changing those records.
 */
#include "game2/boss/common/TwinPair.h"

#include "game2/effect/EyeBlur.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/model/ModelNode.h"

bool IsTwinDown(const EnemyBase* twin)
{
    return twin != nullptr && twin->machine.currentIndex == TwinSide::kDeathState &&
           twin->motionId == TwinSide::kDownMotion;
}

bool TwinsInSameZone(const TwinSide& a, const TwinSide& b)
{
    // The class is compared apart from the zone because it outlives it: two twins that both
    // stepped outside every zone from class 1 still match here.
    if (a.ownZoneClass == 1 && b.ownZoneClass == 1)
        return true;
    const auto back = [](int32_t zone) { return zone == 4 || zone == 5; };
    if (back(a.ownZone) && back(b.ownZone))
        return true;
    return a.ownZone == 3 && b.ownZone == 3;
}

bool TwinsCanRevive(const EnemyBase* a, const TwinSide& aSide, const EnemyBase* b, const TwinSide& bSide)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (!IsTwinDown(a) && !IsTwinDown(b))
        return false;
    // One cooldown at 0 is enough: 0 and 140000 pass, 1 and 140000 do not.
    if (aSide.restoreCooldown != 0 && bSide.restoreCooldown != 0)
        return false;
    return TwinsInSameZone(aSide, bSide);
}

Vec3 TwinBeamOrigin(EnemyBase& twin, const TwinSide& side)
{
    if (side.beamNode == nullptr)
        return *twin.GetNavelPositionRef();
    const Mtx34& m = side.beamNode->world;
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

void FadeTwinEye(TwinSide& side, bool in)
{
    EyeBlur* eye = side.eyeGlow.Live();
    if (eye == nullptr)
        return;
    if (in)
        eye->FadeIn();
    else
        eye->FadeOut();
}
