#include "game2/menu/NpcTalkWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/ActorModelServices.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/ServiceSlot.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/Talk.h"

namespace {

class NoNpcTalkWorld final : public NpcTalkWorld {
public:
    Actor* FindActor(const char*) override { return nullptr; }
    bool IsMotionPlaying(Actor*) override { return false; }
    void PlayMotion(Actor*, int32_t, bool, float) override {}
    void PlayMotionCamera(Actor*, int32_t, bool) override {}
    void LookAtPlayer(Actor*, float) override {}
    void SetCameraMode(int32_t) override {}
    float CameraAnimationProgress() override { return -1.0f; }
    bool PlayerVisible() override { return false; }
    void SetPlayerVisible(bool) override {}
    void ResetPlayerCamera() override {}
    Talk* StartTalk(const char*) override { return nullptr; }
    int32_t LiveTalkState() override { return -1; }
    bool EventBit(int32_t) override { return false; }
    void SetEventBit(int32_t) override {}
};

Player* TalkPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Every lookup is made afresh, so nothing of a stage, actor or player that went away is kept here.
class PlayNpcTalkWorld final : public NpcTalkWorld {
public:
    Actor* FindActor(const char* name) override { return ActorList::FindByName(name); }
    bool IsMotionPlaying(Actor* actor) override { return actor != nullptr && actor->IsMotionPlaying(); }
    void PlayMotion(Actor* actor, int32_t motion, bool loop, float blend) override
    {
        if (actor != nullptr)
            actor->PlayMotion(motion, loop, 0, false, blend);
    }
    void PlayMotionCamera(Actor* actor, int32_t motion, bool aim) override
    {
        if (actor != nullptr)
            actor->PlayMotionCamera(motion, 1, false, 0, aim);
    }
    void LookAtPlayer(Actor* actor, float height) override
    {
        const Player* player = TalkPlayer();
        Model* drawn = actor != nullptr ? actor->GetActiveModel() : nullptr;
        if (player == nullptr || drawn == nullptr)
            return;
        Vec3 target = player->position;
        target.y += height;
        ActorModelServices& services = GetActorModelServices();
        services.SwitchBoneEffects(*drawn, true, true);
        services.AimBoneEffects(*drawn, target);
    }
    void SetCameraMode(int32_t mode) override { GameCamera::Instance().SetMode(mode, false); }
    float CameraAnimationProgress() override
    {
        const GameCamera& camera = GameCamera::Instance();
        return camera.motion != nullptr ? camera.GetMotionProgress() : -1.0f;
    }
    bool PlayerVisible() override
    {
        const Player* player = TalkPlayer();
        return player != nullptr && (player->flags & kActorVisible) != 0;
    }
    void SetPlayerVisible(bool visible) override
    {
        if (Player* player = TalkPlayer())
            player->SetVisible(visible);
    }
    void ResetPlayerCamera() override
    {
        if (ActorManager* manager = ActorManager::Instance())
            manager->ResetPlayerCamera(0);
    }
    Talk* StartTalk(const char* label) override { return StartTalkFromStage(label); }
    int32_t LiveTalkState() override { return Talk::Instance() != nullptr ? Talk::CurrentState() : -1; }
    bool EventBit(int32_t bit) override { return EventBits::Check(bit); }
    void SetEventBit(int32_t bit) override { EventBits::Set(bit); }
};

constinit ServiceSlot<NpcTalkWorld, NoNpcTalkWorld> g_npcTalkWorld;
const CensusEntry g_censusNpcTalkWorld{"NpcTalkWorld", [] { return g_npcTalkWorld.Installed(); }};

} // namespace

NpcTalkWorld& GetNpcTalkWorld()
{
    return g_npcTalkWorld.Get();
}

void SetNpcTalkWorld(NpcTalkWorld* world)
{
    g_npcTalkWorld.Set(world);
}

NpcTalkWorld& NpcTalkWorldOfPlay()
{
    static PlayNpcTalkWorld world;
    return world;
}
