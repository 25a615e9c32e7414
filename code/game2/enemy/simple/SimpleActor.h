#pragma once
// The base of the actor classes that run without an AI state object (the prop actor, the patrol guard, the
// gunman): an Actor that takes its kind, object id and entry index from its spawn entry and answers the
// blade-lock and attack questions as an actor that never fights in melee: no blade lock, attack index -1,
// no attack hit test. A class that answers otherwise replaces the operation. Game thread only.
#include "game2/actor/Actor.h"

class GcTexture;

class SimpleActor : public Actor {
public:
    void TakeSpawnFields(const ActorSpawnFields& fields) override
    {
        kind = fields.kind;
        typeId = fields.typeId;
        cmnObjIndex = fields.cmnObjIndex;
    }
    bool QueryB() override { return false; }          // may start a blade lock
    bool IsBoundToPlayer() override { return false; } // in a blade-lock motion
    void HookA() override {}                          // the blade lock's start, break and loss
    void HookB() override {}
    void HookC() override {}
    int32_t GetMotionClass(int32_t) override { return -1; }
    bool UpdateAction() override { return false; }    // the current attack's hit test

protected:
    SimpleActor() = default;
    // The first item of the resource list's "TEXTURE" table bound to texture and put in place of target's
    // texture "PIX0000"; false (nothing bound) without such an item.
    bool LoadSkin(GcTexture& texture, Model* target);
};
