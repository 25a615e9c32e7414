#include "game2/actor/BoneEffectInstall.h"

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/actor/ModelBreakAway.h"
#include "game2/model/BoneEffectKey.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/BoneEffectWorld.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"

namespace {

Player* CurrentPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

class GameBoneEffectWorld final : public BoneEffectWorld {
public:
    // The key rules of the game's characters and models are content of its data, which does not come
    // with the program: without them no model names a description table, and its manager stays empty.
    const char* EffectName(Model& model) override
    {
        return GetBoneEffectKey({}, model.GetTypeName(), 0, nullptr);
    }
    bool PlayerBodyReset() override
    {
        Player* player = CurrentPlayer();
        return player != nullptr && player->bodyReset == 1;
    }
    bool CutsceneTimeScale(float& scale) override
    {
        DemoLink* demo = DaRidiziVude::demo;
        int32_t state = 0;
        bool holds = false;
        if (demo == nullptr || !demo->CurrentPart(&state, &holds) || state != 9)
            return false;
        scale = demo->TimeScale();
        return true;
    }
    bool PlayerSlotSpeed(float& speed) override
    {
        Player* player = CurrentPlayer();
        Model* model = player != nullptr ? player->GetActiveModel() : nullptr;
        if (model == nullptr)
            return false;
        speed = model->GetSlotSpeed(0);
        return true;
    }
    bool GameTimeScale(float& scale) override
    {
        scale = DaRidiziVude::gameTimeScale;
        return true;
    }
    int32_t StageNumber() override
    {
        MainStagePort* stage = MainPortSet.stage;
        return stage != nullptr ? stage->StageNumber() : -1;
    }
    Model* ActorModel(Actor* actor) override { return actor != nullptr ? actor->GetBaseModel() : nullptr; }
    bool ActorListed(Actor* actor) override { return actor != nullptr && ActorList::Contains(actor); }
};

} // namespace

void InstallBoneEffects()
{
    static GameBoneEffectWorld world;
    static BoneEffectHooks hooks;
    SetBoneEffectWorld(&world);
    SetModelHooks(&hooks);
    SetActorModelServices(&ProgramBoneEffectActorServices());
    SetBreakAwayFinder(&ProgramBreakAwayFinder());
}
