#pragma once
// What a model's bone effect manager asks of the game around the models: the key of its settings, the
// player and cut-scene time, the stage, and the actors that hit it. The game installs one; without one a
// manager builds no controllers and runs at the model's own speed. Game thread only.
#include <cstdint>

class Actor;
class Model;

class BoneEffectWorld {
public:
    // The key of the model's description table ("boneEffectManagerData_" + key), or null for none.
    virtual const char* EffectName(Model& model) = 0;
    // The player asks for its bodies to be reset this frame.
    virtual bool PlayerBodyReset() = 0;
    // While a cut-scene runs in its playing state: its time scale.
    virtual bool CutsceneTimeScale(float& scale) = 0;
    // The slot-0 speed of the player's draw model; false without a player.
    virtual bool PlayerSlotSpeed(float& speed) = 0;
    // The game time scale; false without the game's global data.
    virtual bool GameTimeScale(float& scale) = 0;
    // The main game task's stage number; -1 without one.
    virtual int32_t StageNumber() = 0;
    // The model that draws actor, or null.
    virtual Model* ActorModel(Actor* actor) = 0;
    // Whether actor is still in the actor list.
    virtual bool ActorListed(Actor* actor) = 0;

protected:
    ~BoneEffectWorld() = default;
};

BoneEffectWorld* GetBoneEffectWorld();
void SetBoneEffectWorld(BoneEffectWorld* world);
