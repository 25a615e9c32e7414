/*
 * Carries out GymWorld's calls on the live player and display. The object holds no state: each
 * operation finds its target afresh through the actor manager or the main ports, so a player that
 * appears, changes or goes away is picked up at the next call. SetMuscleFactor changes only the
 * player, so a caller follows it with RefreshHudMuscleValue to bring the display into line.
 */
#include "game2/jobmission/GymWorld.h"

#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPorts.h"

namespace {

Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    // The cast also gives null when the manager holds no actor or one that is not a Player, so
    // callers need just one test.
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

class PlayGymWorld final : public GymWorld {
public:
    bool HasPlayer() override { return ThePlayer() != nullptr; }
    float StaminaValue() override
    {
        Player* player = ThePlayer();
        return player != nullptr ? player->MaxLife() : 0.0f;
    }
    void SetStaminaValue(float value) override
    {
        if (Player* player = ThePlayer())
            player->SetMaxLife(value);
    }
    float MuscleFactor() override
    {
        Player* player = ThePlayer();
        return player != nullptr ? player->attackBonus : 0.0f;
    }
    void SetMuscleFactor(float value) override
    {
        if (Player* player = ThePlayer())
            player->attackBonus = value;
    }
    void SetPlayerControl(bool on) override
    {
        if (Player* player = ThePlayer())
            player->controlOn = on ? 1 : 0;
    }
    void ShowPlayerWeapons() override
    {
        if (Player* player = ThePlayer())
            player->SetWeaponVisible(true);
    }
    void StopPlayerBladeHum() override
    {
        if (Player* player = ThePlayer())
            player->StopBladeHum(0);
    }
    void RefreshHudMuscleValue() override
    {
        ActorManager* manager = ActorManager::Instance();
        MainHudPort* hud = MainPortSet.hud;
        // With a factor of 0.25, character 0 gets a cap of 1.25.
        if (manager == nullptr || hud == nullptr)
            return;
        // Only the main character's hits gain from the factor.
        hud->SetGaugeCap(manager->playerCharacter != 0 ? 1.0f : 1.0f + MuscleFactor());
    }
};

} // namespace

GymWorld& GymWorldOfPlay()
{
    static PlayGymWorld world;
    return world;
}
