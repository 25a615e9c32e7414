/*
 * Reads the player and the running cut-scene afresh on each call and keeps nothing between calls.
 */
#include "game2/effect/EffectWorldHold.h"

#include "game2/actor/Actor.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ManagedActor.h"

bool EffectWorldFrozen()
{
    ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->IsWorldFrozen();
}

CutsceneSpeed CurrentCutsceneSpeed()
{
    CutsceneSpeed out;
    DemoLink* demo = DaRidiziVude::demo;
    bool holds = false;
    // When CurrentPart fails, known stays false, so Paused, Stopped and Altered all answer false.
    if (demo == nullptr || !demo->CurrentPart(&out.state, &holds))
        return out;
    out.known = true;
    out.slowRate = demo->SlowRate();
    out.speed = demo->TimeScale();
    return out;
}
