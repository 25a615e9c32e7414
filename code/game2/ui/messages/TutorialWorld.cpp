/*
 * Answers the tutorial lessons' questions about the player, the practice target and the progress
 * record, and carries out their changes by forwarding to the live game objects. Callers come in
 * through CurrentTutorialWorld, which returns the installed override or else the one static
 * instance here. That instance has no fields: TutorialPlayer and PracticeTarget go through the
 * actor manager on each call, so an object that appears or goes away between two calls is noticed
 * without a refresh. Two queries in a row may therefore see different objects and are not one
 * snapshot.
 */
#include "game2/ui/messages/TutorialWorld.h"

#include "game2/demo/MiniDemo.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/ui/SlotReel.h"
#include "game2/ui/hud/HudSlotReel.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr int32_t kPracticeTargetEntry = 0;

Player* TutorialPlayer()
{
    // The dynamic_cast turns both a null pointer and an actor that is not a Player into null, so
    // the caller needs a single null test for three cases: no manager, no player, or a player of
    // another type.
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

ManagedActor* PracticeTarget()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->GetCmnObjActor(kPracticeTargetEntry) : nullptr;
}

// The program's player, practice target and records; each is looked up afresh on every call.
class ProgramTutorialWorld final : public TutorialWorld {
public:
    bool PlayerAndDisplayPresent() override
    {
        ActorManager* manager = ActorManager::Instance();
        // Tests the raw pointers without a cast, so this can be true for an actor that is not a
        // Player, while the methods built on Get() still give their neutral values.
        return manager != nullptr && manager->player != nullptr && manager->hud != nullptr;
    }
    bool PauseMenuOpen() override
    {
        ActorManager* manager = ActorManager::Instance();
        // A display that is not a ScreenStatus casts to null and counts as having no menu open.
        ScreenStatus* display = manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
        return display != nullptr && display->IsInGameMenuOpen();
    }
    bool GameInPlay() override { return IsPlayReady(false); }
    bool MiniDemoBusy() override
    {
        MiniDemo* demo = MiniDemo::Current();
        return MiniDemo::IsRunning() || (demo != nullptr && demo->AllElementsReady());
    }

    // 0 stands for a missing player as well as for one with no life left, so a caller that must
    // tell them apart has to check for the player separately.
    float PlayerHealth() override { return Get() != nullptr ? Get()->Life() : 0.0f; }
    float PlayerMaxHealth() override { return Get() != nullptr ? Get()->MaxLife() : 0.0f; }
    void SetPlayerHealth(float health) override
    {
        if (Player* player = Get())
            player->SetLife(health);
    }
    // The player counts as ready for a lesson once its equipment is in.
    bool PlayerTutorialReady() override { return Get() != nullptr && Get()->IsEquipmentReady(); }
    void SetPlayerHold(uint8_t hold) override
    {
        if (Player* player = Get())
            player->holdFlag = hold;
    }
    void SetPlayerGymHolds(uint8_t hold) override
    {
        if (Player* player = Get())
            for (uint8_t& flag : player->gymHolds)
                flag = hold;
    }
    bool PlayerFinishing() override { return Get() != nullptr && Get()->finishFlag != 0; }
    bool PlayerEffectsOn() override { return Get() != nullptr && Get()->bladeLit != 0; }
    bool PlayerBoundMotion() override { return Get() != nullptr && Get()->IsBoundMotion(); }
    bool PlayerFinishAttackMotion() override { return Get() != nullptr && Get()->IsFinishAttackMotion(); }
    bool PlayerGrabMotion() override { return Get() != nullptr && Get()->IsGrabMotion(); }
    bool PlayerThrowMotion() override { return Get() != nullptr && Get()->IsThrowMotion(); }
    bool PlayerSpecialAttackMotion() override { return Get() != nullptr && Get()->IsSpecialAttackMotion(); }
    float PlayerHitReactionTime() override { return Get() != nullptr ? float(Get()->hitReactionTimer) : 0.0f; }
    bool PlayerInGenericMotion(int32_t n) override
    {
        const Player* player = Get();
        // n is an index into the player's motion set, not a motion number, so it is translated
        // before the comparison. If index 3 maps to motion 120, PlayerInGenericMotion(3) is true
        // while MotionId() is 120.
        return player != nullptr && player->MotionId() == player->GetSetMotionNumber(n);
    }
    int32_t PlayerMotion() override { return Get() != nullptr ? Get()->MotionId() : -1; }
    int32_t PlayerGrabbedKind() override
    {
        const Player* player = Get();
        // A missing player and a player with empty hands both give -1.
        return player != nullptr && player->grabbedActor != nullptr ? player->grabbedActor->Kind() : -1;
    }
    int32_t PlayerState() override { return Get() != nullptr ? Get()->mainState : -1; }
    // The player keeps no sub-state beside its main state.
    int32_t PlayerSubState() override { return -1; }
    int32_t WeaponCharge() override { return Get() != nullptr ? Get()->GetBatteryCharge() : 0; }
    void SetWeaponCharge(int32_t charge) override
    {
        if (Player* player = Get())
            player->SetBatteryCharge(charge);
    }
    // The hero's charge rate is 1 + its attack bonus: the bonus is the factor's offset.
    float ChargeFactorOffset() override { return Get() != nullptr ? Get()->attackBonus : 0.0f; }
    void SetChargeFactorOffset(float offset) override
    {
        // This overwrites the player's own attack bonus. The earlier value is lost unless the
        // caller read it with ChargeFactorOffset first.
        if (Player* player = Get())
            player->attackBonus = offset;
    }
    bool ChargeFactorOverridden() override { return false; }
    void StopWeaponEffects() override
    {
        if (Player* player = Get())
            player->StopWeaponEffects();
    }
    void StartFinishingAttackOnTarget() override
    {
        Player* player = Get();
        // The target is looked up as a ManagedActor but StartFinisher takes an Actor, so a target
        // of another type casts to null and the attack is not started.
        Actor* target = dynamic_cast<Actor*>(PracticeTarget());
        if (player != nullptr && target != nullptr)
            player->StartFinisher(*target);
    }
    void SetPlayerGauge(float value) override
    {
        if (Player* player = Get())
            player->SetGauge(value);
    }

    bool TargetExists() override { return PracticeTarget() != nullptr; }
    float TargetHealth() override { return PracticeTarget() != nullptr ? PracticeTarget()->Life() : 0.0f; }
    float TargetMaxHealth() override { return PracticeTarget() != nullptr ? PracticeTarget()->MaxLife() : 0.0f; }
    void SetTargetHealth(float health) override
    {
        if (ManagedActor* target = PracticeTarget())
            target->SetLife(health);
    }
    int32_t TargetMotion() override { return PracticeTarget() != nullptr ? PracticeTarget()->MotionId() : -1; }

    // The actor manager names no current actor and keeps no gym count of its own.
    int32_t CurrentActorKind() override { return -1; }
    void ClearCurrentActorTimer() override {}
    int32_t GymCount() override { return 0; }
    int32_t SlotReelSpinPhase() override { return HudSlotReel() != nullptr ? HudSlotReel()->phase : 0; }

    void SetEventBit(int32_t bit) override { EventBits::Set(bit); }
    void SetProgressBits(int32_t byte, uint8_t bits) override
    {
        YbGameTask* main = MainTask::current;
        // The sign is tested before the cast, because -1 as uint32_t would be a huge number. The
        // last valid index is kSize - 1; anything outside the record is dropped.
        if (main != nullptr && main->progress != nullptr && byte >= 0 && uint32_t(byte) < GameProgressRecord::kSize)
            main->progress->bytes[byte] |= bits;
    }

private:
    static Player* Get() { return TutorialPlayer(); }
};

ProgramTutorialWorld g_programTutorialWorld;
// Not owned. Whoever installs a world keeps it alive until SetTutorialWorld(nullptr), and the
// protected destructor of TutorialWorld stops it from being deleted through this pointer.
TutorialWorld* g_tutorialWorldOverride = nullptr;

} // namespace

TutorialWorld& CurrentTutorialWorld()
{
    return g_tutorialWorldOverride != nullptr ? *g_tutorialWorldOverride : g_programTutorialWorld;
}

void SetTutorialWorld(TutorialWorld* world)
{
    g_tutorialWorldOverride = world;
}
