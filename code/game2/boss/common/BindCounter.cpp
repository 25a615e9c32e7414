/*
 * Holds back a boss's blow while a mini-demo plays: Start begins the scene and raises a flag, and
 * Due, polled afterwards, drops that flag once the scene is over. The two free functions act on
 * the player directly and do not look at the flag.
 */
#include "game2/boss/common/BindCounter.h"

#include "game2/actor/Actor.h"
#include "game2/demo/MiniDemo.h"
#include "game2/enemy/EnemyPlayer.h"

namespace {

constexpr int32_t kCounterSceneEnded = 10;
constexpr int32_t kCounterReaction = 14;
constexpr uint32_t kCounterHitFlags = 0x88;

} // namespace

void BindCounter::Start(int32_t soundBase)
{
    MiniDemoArgs args;
    args.motionIndex = 0;
    args.soundBase = soundBase;
    args.placeAtStagePosition = 1;
    args.playerFlagRestore = 0;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    MiniDemo::Begin(args);
    pending = 1;
    if (MiniDemo* scene = MiniDemo::Current())
        scene->ChooseStartPosition();
}

bool BindCounter::Due()
{
    if (pending == 0)
        return false;
    const MiniDemo* scene = MiniDemo::Current();
    // A missing scene counts as ended, so the wait cannot hang when Begin made none.
    if (scene != nullptr && scene->state != kCounterSceneEnded)
        return false;
    pending = 0;
    return true;
}

void KnockPlayerFlat()
{
    GetEnemyPlayer().KnockFlat();
}

void DealCounterBlow(float damage, Actor* attacker)
{
    if (Actor* player = GetEnemyPlayer().Body())
        player->ReceiveDamage(damage, kCounterReaction, 0, 0, 0.0f, kCounterHitFlags, Vec3{0.0f, 0.0f, 0.0f}, false,
                              attacker);
}
