#pragma once
// The status effects the character code makes for itself and its actors: the stars of a stunned actor,
// the streaks and the body glow of attacks that cannot be guarded, the shock wave of an impact, and the
// projectiles of the playable characters' wave attacks. Each
// answers null when the effect cannot be made; callers then go on without it. GetCharacterEffectMaker
// answers the installed maker, or one that makes nothing while the effects code has installed none (the
// stars then stand at the default height). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class BladeWaveEffect;
class DizzyStarEffect;
class Model;
class RslTable;
class ShotEffect;
class Task;

class CharacterEffectMaker {
public:
    // Stars circling centre, quads of half size size on a circle of radius radius; not yet shown: the
    // owner sets the display flags.
    virtual DizzyStarEffect* CreateDizzyStar(const Vec3& centre, float size, float radius) = 0;
    // The height of the stars above an actor, by its kind (20 by default).
    virtual float DizzyStarHeight(const Actor& actor) = 0;
    // The actor's no-guard streaks, following its position; kept by the actor until it unloads.
    virtual Task* CreateNoGuard(Actor* actor) = 0;
    // The body glow on model's body nodes (model may be null); kept by its owner.
    virtual Task* SpawnPowerFlash(Model* model) = 0;
    // A ring at a point, its up axis along direction, growing by growth a frame from scale (negative: the
    // default) and fading over fadeFrames; it ends itself.
    virtual Task* SpawnShockWave(const Vec3& at, const Vec3& direction, float growth, float scale,
                                 int32_t fadeFrames) = 0;
    // The blade's flying wave from at along yaw (radians about the vertical), speed units a frame, ending
    // itself after lifetime whole frames or on a hit; kept by its owner until released.
    virtual BladeWaveEffect* CreateBladeWave(const Vec3& at, float yaw, float speed, int32_t lifetime) = 0;
    // The other characters' wave from their "EFFECT" list (its model and motion), testing the stage's
    // collision while collision is 1, its motion from startFrame; started by its owner. The owner reads it
    // only while its task lives.
    virtual ShotEffect* CreateWaveShot(RslTable* effects, uint8_t collision, int32_t startFrame) = 0;

protected:
    ~CharacterEffectMaker() = default;
};

CharacterEffectMaker& GetCharacterEffectMaker();
// Null puts back the maker that makes nothing.
void SetCharacterEffectMaker(CharacterEffectMaker* maker);
