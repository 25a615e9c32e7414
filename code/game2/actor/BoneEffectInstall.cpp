#include "game2/actor/BoneEffectInstall.h"

#include <cstdio>
#include <string>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/actor/ModelBreakAway.h"
#include "game2/model/BoneEffectKey.h"
#include "game2/model/BoneEffectKeyTable.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/BoneEffectWorld.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"

namespace {

constexpr const char* kBoneEffectKeyItem = "boneEffectKeys.txt";

Player* CurrentPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The key rules of the game's characters and models, read from the data pack the first time a model asks
// once the pack exists; without the item, or with a damaged one (said once), no model has bone effects.
// The same table names the two story characters whose hair the managers tune by effect name; they are
// installed with it, before the first manager that asks sets its chains up.
std::span<const BoneEffectKeyRule> KeyRules()
{
    static BoneEffectKeyTable table;
    static bool read = false;
    if (read || GdPackInstance == nullptr)
        return table.Rules();
    read = true;
    const GdPackEntry* item = GdPackInstance->FindExact(kBoneEffectKeyItem);
    if (item == nullptr || item->data == nullptr || item->size <= 0)
        return table.Rules();
    std::string error;
    if (!table.Parse({reinterpret_cast<const char*>(item->data), size_t(item->size)}, &error))
        std::fprintf(stderr, "bone effects: %s is refused (%s); no model has bone effects\n", kBoneEffectKeyItem,
                     error.c_str());
    BoneEffectManager::SetTunedEffectNames(table.TunedKeyA(), table.TunedKeyB());
    return table.Rules();
}

class GameBoneEffectWorld final : public BoneEffectWorld {
public:
    // A model is typed by its owner with the owner's resource name (an actor's name from its resource
    // list), so that name is the one the resource-name rules of stage objects compare.
    const char* EffectName(Model& model) override
    {
        return GetBoneEffectKey(KeyRules(), model.GetTypeName(), model.GetTypeCode(), model.GetTypeName());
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
