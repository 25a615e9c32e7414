// The actor's share of the actor pass: the activity test, the frame start and the timer step with the
// death bookkeeping.
#include <climits>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kHeldObjectStage = 62;
constexpr int32_t kHeldObjectType = 158;
constexpr int32_t kRespawnDelay = 30000;

int32_t CurrentStage()
{
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

// The frame delta in game time units.
int32_t FrameTime()
{
    // One whole frame is 100 units and half a frame is 50; iconTimer and patternTimer both count
    // down in these units.
    return int32_t(GameFrame.framesAsFloat * 100.0f);
}

bool NodeTranslation(Model* model, const char* nodeName, Vec3* out)
{
    ModelNode* node = model->FindNode(nodeName, 0);
    if (node == nullptr)
        return false;
    *out = {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
    return true;
}

} // namespace

ManagedPlayer* Actor::Player()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->player : nullptr;
}

bool Actor::IsActive()
{
    if (loadState != kLoaded || (flags & kActorInactive) != 0)
        return false;
    // The player's actor passes here, ahead of the hold switches and the finished test, so neither
    // of them stops it.
    if (kind == kKindPlayer)
        return true;
    if (const ManagedPlayer* player = Player()) {
        if (player->HoldsOtherActors())
            return false;
        // During a bound motion the binding alone decides: the frozen world, the part actors and
        // finished are not consulted.
        if (player->IsBoundMotion())
            return IsBoundToPlayer();
        // A frozen world stops other actors, except type 158 on stage 62 while the player is in
        // its held state. CurrentStage gives -1 without a stage manager, so the exception cannot
        // apply then.
        if (player->IsWorldFrozen() &&
            !(CurrentStage() == kHeldObjectStage && typeId == kHeldObjectType && player->InHeldState()))
            return false;
        if (player->RestrictsToPartActors() && !player->IsPartModel(this))
            return false;
    }
    return finished == 0;
}

bool Actor::PreUpdate()
{
    flags2 &= ~kActor2FootNodesStale;
    // Recorded before the finished test, so a finished actor's previous position also catches up
    // with its position.
    prevPosition = position;
    if (finished != 0)
        return false;
    // A model without a "Navel" or "Head" node has the point where the actor stands: left alone, the point
    // would stay at the world's origin, and every grunt would measure the player from there.
    if (model != nullptr) {
        if (!NodeTranslation(model, "Navel", &navelPosition))
            navelPosition = position;
        if (!NodeTranslation(model, "Head", &headPosition))
            headPosition = position;
    }
    if (frameCounter > 0)
        --frameCounter;
    reaction->Update();
    if (iconTimer > 0)
        iconTimer -= FrameTime();
    // The icon goes when its time runs out, or at once in life states 2 and 3 even if time is
    // left.
    if (iconShown != 0 && (iconTimer <= 0 || lifeState == 2 || lifeState == 3))
        ShowBattleIcon(false);
    return true;
}

void Actor::CountDeathInEntry()
{
    ActorManager* manager = ActorManager::Instance();
    // The index must lie within both the manager's capacity and the fixed entry count before it is
    // used on the array; a negative one means there is no entry to count in.
    if ((flags & kActorNoCmnObjBookkeeping) != 0 || manager == nullptr || cmnObjIndex < 0 ||
        cmnObjIndex >= manager->cmnObjCapacity || cmnObjIndex >= ActorManager::kCmnObjCount)
        return;
    CmnObjEntry& entry = manager->cmnObjs[cmnObjIndex];
    // INT32_MIN marks a count that is left alone, and decrementing it would overflow. The respawn
    // delay below is set in either case.
    if (entry.spawnsLeft != INT32_MIN) // the count comes from scripts
        --entry.spawnsLeft;
    entry.respawnDelay = kRespawnDelay;
}

bool Actor::UpdateTimers()
{
    UpdateDizzyStars();
    ManagedPlayer* player = Player();
    // The player's held state freezes the pattern timer, the death bookkeeping and Move, but the
    // dizzy stars have already been updated.
    if (player != nullptr && player->InHeldState())
        return true;

    if (patternTimer >= 0) {
        patternTimer -= FrameTime();
        // A timer at 50 less a frame of 100 gives -50. A boss restarts from the full period,
        // dropping the excess; for other kinds the negative value stays and the outer test skips
        // the timer from then on.
        if (patternTimer <= 0 && IsBossKind(kind)) {
            patternTimer = patternPeriod;
            // 1 except when the generator answers its largest value.
            const int32_t step = int32_t(float(CrtRand()) / 32767.0f + 1.0f) % 2;
            // The index cycles through 0, 1 and 2: from 2 a step of 1 gives 3 % 3 = 0. The 64-bit
            // sum keeps a large index from overflowing before the remainder is taken.
            patternIndex = int32_t((int64_t(patternIndex) + step) % 3);
        }
    }

    if (lifeState == 3 && life <= 0.0f) {
        flags &= ~kActorLockable;
        ActorManager* manager = ActorManager::Instance();
        if ((flags & kActorNoKillStat) == 0 && !IsGruntKind(kind) && manager != nullptr)
            manager->AddMassKillStat();
        CountDeathInEntry();
        // With this set PreUpdate answers false, and Unload can get past its own test for the
        // value 1.
        finished = 1;
        if (player != nullptr && player->LockOnTarget() == this)
            player->ReleaseLockOn();
    } else if (lifeState == 4 && (flags & kActorState4Handled) == 0) {
        if (player != nullptr) {
            player->ResetDeathCounter();
            player->StopBladeHum(1);
        }
        // Latches the state 4 handling so that it runs once, and is set even when there is no
        // player to notify.
        flags |= kActorState4Handled;
    }
    Move();
    return true;
}
