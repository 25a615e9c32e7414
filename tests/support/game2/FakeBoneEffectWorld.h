#pragma once
// The game around the bone effect managers, answered from fields: the effect name of every model, the
// player's reset byte, a cut-scene time scale, the player's and the game's speeds, the stage, and actors
// with their models and list membership. Installs itself while it lives.
#include <map>
#include <set>
#include <string>

#include "game2/model/BoneEffectWorld.h"

class FakeBoneEffectWorld final : public BoneEffectWorld {
public:
    FakeBoneEffectWorld() { SetBoneEffectWorld(this); }
    ~FakeBoneEffectWorld() { SetBoneEffectWorld(nullptr); }
    FakeBoneEffectWorld(const FakeBoneEffectWorld&) = delete;
    FakeBoneEffectWorld& operator=(const FakeBoneEffectWorld&) = delete;

    const char* EffectName(Model&) override { return effectName.empty() ? nullptr : effectName.c_str(); }
    bool PlayerBodyReset() override { return playerBodyReset; }
    bool CutsceneTimeScale(float& scale) override
    {
        scale = cutsceneScale;
        return cutscene;
    }
    bool PlayerSlotSpeed(float& speed) override
    {
        speed = playerSpeed;
        return player;
    }
    bool GameTimeScale(float& scale) override
    {
        scale = gameScale;
        return globalData;
    }
    int32_t StageNumber() override { return stage; }
    Model* ActorModel(Actor* actor) override
    {
        auto found = actorModels.find(actor);
        return found != actorModels.end() ? found->second : nullptr;
    }
    bool ActorListed(Actor* actor) override { return listed.count(actor) != 0; }

    std::string effectName; // "" answers null
    bool playerBodyReset = false;
    bool cutscene = false;
    float cutsceneScale = 1.0f;
    bool player = false;
    float playerSpeed = 1.0f;
    bool globalData = false;
    float gameScale = 1.0f;
    int32_t stage = -1;
    std::map<Actor*, Model*> actorModels;
    std::set<Actor*> listed;
};
