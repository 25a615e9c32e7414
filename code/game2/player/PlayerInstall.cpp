#include "game2/player/PlayerInstall.h"

#include <cstring>

#include "game2/actor/CommonObjectMaker.h"
#include "game2/camera/GameCameraPlayerParts.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/enemy/ZakoPopCar.h"
#include "game2/enemy/simple/SimpleActorMaker.h"
#include "game2/player/GamePlayerCombatParts.h"
#include "game2/player/GamePlayerHitWorld.h"
#include "game2/player/GamePlayerParts.h"
#include "game2/player/GamePlayerThinkParts.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerSavePointScene.h"
#include "game2/player/SecondPlayer.h"
#include "game2/player/ThirdPlayer.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/ui/screens/MenuTask.h"

namespace {

// Makes the player, the grunts, the enemy delivery car, the bosses (through the enemy code's boss maker),
// the actors without a state machine and the common objects.
class PlayerClassMaker final : public ActorClassMaker {
public:
    ManagedActor* Make(const ActorOrder& order) override
    {
        if (Zako* grunt = MakeGrunt(order))
            return grunt;
        if (ZakoPopCar* car = MakeZakoPopCar(order))
            return car;
        if (Actor* boss = MakeBoss(order))
            return boss;
        if (ManagedActor* simple = MakeSimpleActor(order))
            return simple;
        return MakeCommonObject(order);
    }
    ManagedPlayer* MakePlayer(int32_t character) override
    {
        if (character == 1)
            return new SecondPlayer();
        if (character == 2)
            return new ThirdPlayer();
        return character == 0 ? new Player() : nullptr;
    }
};

Player* CurrentPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The MAIN task's view of the manager's player; without one every answer is false or 0.
class PlayerMainPort final : public MainPlayerPort {
public:
    bool Exists() override { return CurrentPlayer() != nullptr; }
    bool IsReady() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->loadState == Actor::kLoaded && player->IsEquipmentReady();
    }
    bool IsEquipmentReady() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->IsEquipmentReady();
    }
    void SetVisible(bool visible) override
    {
        if (Player* player = CurrentPlayer())
            player->SetVisible(visible);
    }
    void ClearGaugeBase() override
    {
        if (Player* player = CurrentPlayer())
            player->gauge = 0.0f;
    }
    float GaugeCap() override { return 1.0f; }
    void Refill() override
    {
        if (Player* player = CurrentPlayer()) {
            player->life = player->maxLife;
            player->gauge = 0.0f;
        }
    }
    void PrepareForFight() override { Refill(); }
    void ReviveForFight() override
    {
        if (Player* player = CurrentPlayer()) {
            player->SetLifeState(0);
            player->deadFlag = 0;
        }
        PrepareForFight();
    }
    bool IsDead() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->deadFlag != 0;
    }
    bool RematchReady() override { return Exists(); }
    void ClearEventHold() override
    {
        if (Player* player = CurrentPlayer())
            player->eventHold = 0;
    }
    void Think() override
    {
        if (Player* player = CurrentPlayer())
            player->Think();
    }
    void ResetHeldObjects() override
    {
        if (Player* player = CurrentPlayer())
            player->grabbedActor = player->throwTarget = nullptr;
    }
    bool StageSetUpDone() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->controlBytes[5] != 0;
    }
    void RestoreCounters() override {}
    void ResetForEntry() override
    {
        if (Player* player = CurrentPlayer())
            player->ResetForEntry();
    }
    void ResetHomeTown() override
    {
        if (Player* player = CurrentPlayer())
            player->ResetHomeTown();
    }
    void CaptureState(uint8_t* block) override
    {
        if (Player* player = CurrentPlayer())
            player->SaveState(block);
    }
    void ApplyState(const uint8_t* block) override
    {
        if (Player* player = CurrentPlayer())
            player->TakeOverState(block);
    }
    void CountMissionZero() override {}
    void ClearHudEnable() override
    {
        if (Player* player = CurrentPlayer())
            player->displayEnable = 0;
    }
    uint8_t SideMissionStateByte() override { return 0; }
    bool SideMissionFlag() override { return false; }
    uint32_t AccessoryFlags() override { return accessoryFlags; }
    void SetAccessoryFlags(uint32_t value) override { accessoryFlags = value; }
    bool RestorePendingPosition() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->RestoreStoredPlace();
    }
    int32_t State() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr ? player->mainState : 0;
    }
    bool IsMotionBusy() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->IsBusyMotion();
    }
    bool IsBoundMotion() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->IsBoundMotion();
    }
    float SavePointFrame() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr ? player->ModelMotionFrame() : 0.0f;
    }
    // The record's further pair is the menu opener's request: its id, then its value.
    bool FurtherValues(int32_t* first, int32_t* second) override
    {
        const MenuTask* opener = MenuTask::Instance();
        if (opener == nullptr)
            return false;
        *first = opener->requestId;
        *second = opener->requestValue;
        return true;
    }
    void RestoreFurtherValues(int32_t first, int32_t second) override
    {
        if (MenuTask* opener = MenuTask::Instance()) {
            opener->requestId = first;
            opener->requestValue = second;
        }
    }

private:
    uint32_t accessoryFlags = 0;
};

PlayerClassMaker g_maker;
PlayerMainPort g_port;
GamePlayerParts g_parts;
GamePlayerThinkParts g_thinkParts;
GamePlayerCombatParts g_combatParts;
GamePlayerPinEffect g_pinEffect;
GamePlayerHitWorld g_hitWorld;
GameCameraPlayerParts g_cameraParts;

} // namespace

void InstallPlayer()
{
    ActorPortSet.maker = &g_maker;
    MainPortSet.player = &g_port;
    MainPortSet.savePoint = &PlayerSavePointScene();
    SetPlayerParts(&g_parts);
    SetPlayerThinkParts(&g_thinkParts);
    SetPlayerCombatParts(&g_combatParts);
    SetPlayerPinEffect(&g_pinEffect);
    SetPlayerHitWorld(&g_hitWorld);
    SetCameraPlayerParts(&g_cameraParts);
}
