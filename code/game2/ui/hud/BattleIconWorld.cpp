/*
 * Answers the battle icons' questions about the game from the live player, stage, camera and
 * mini-demo. The program's world keeps no state: its queries start again from the managers, so a
 * player that appears or goes is noticed at the next call. CurrentBattleIconWorld picks the
 * installed override first and this world otherwise.
 */
#include "game2/ui/hud/BattleIconWorld.h"

#include "game2/demo/MiniDemo.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kGaugeDemoState = 10;

Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    // The cast gives null both for a missing player and for an object that is no Player, so one
    // null test in the callers covers both.
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

bool StageInPlay()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->setUpState == 2 && DaRidiziVude::stageManager != nullptr;
}

// The program's objects, looked up afresh on every call.
class ProgramBattleIconWorld final : public BattleIconWorld {
public:
    int32_t FrameDelta() override { return GameFrame.frames; }
    bool PlayerExists() override { return ThePlayer() != nullptr; }
    bool PlayerBattleMode() override
    {
        const Player* player = ThePlayer();
        return player != nullptr && player->sideBattleMode != 0;
    }
    bool LightsRun() override
    {
        Player* player = ThePlayer();
        return StageInPlay() && player != nullptr && player->IsEquipmentReady() && !player->IsWorldFrozen();
    }
    bool PromptsHidden() override
    {
        const Player* player = ThePlayer();
        // Bound motion hides prompts only with the stage in play, whereas PromptHeld asks for the
        // motion alone.
        return StageInPlay() && player != nullptr &&
               (player->messageLock != 0 || player->holdFlag != 0 || player->IsBoundMotion());
    }
    bool PromptHeld() override
    {
        const Player* player = ThePlayer();
        return player != nullptr && player->IsBoundMotion();
    }
    bool PromptCycleFrozen() override
    {
        const Player* player = ThePlayer();
        return player != nullptr && player->IsWorldFrozen();
    }
    Vec3 ViewPosition() override
    {
        Vec3 eye{}, target{}, up{};
        GcGetCamera(&eye, &target, &up);
        return eye;
    }
    bool Project(const Vec3& point, float* x, float* y) override
    {
        float depth = 0.0f;
        return GcWorldToScreen(point, x, y, &depth);
    }
    bool MiniDemoHidesGauges() override
    {
        const MiniDemo* demo = MiniDemo::Current();
        // Without a current demo the gauges may show; with one, only state 10 lets them.
        return demo != nullptr && demo->state != kGaugeDemoState;
    }
};

ProgramBattleIconWorld g_programWorld;
BattleIconWorld* g_iconWorldOverride = nullptr;

} // namespace

BattleIconWorld& CurrentBattleIconWorld()
{
    return g_iconWorldOverride != nullptr ? *g_iconWorldOverride : g_programWorld;
}

void SetBattleIconWorld(BattleIconWorld* world)
{
    // Only the pointer is kept, so the installed world must outlive its use or be replaced with
    // null first.
    g_iconWorldOverride = world;
}
