#pragma once
// The explosive object (common object 33): every hit it takes bursts into an explosion with a camera
// shake, a screen flash, smoke and a burst sound, also a hit that leaves it standing; the fatal hit
// breaks it away, and it then burns at its model's fire points for 240 frames. A boss can light its fuse
// (a blinking red warning with a ticking loop) and detonate it, which also hurts the player within 50
// units, even when the stage protects it from the player's attacks. Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"
#include "game2/enemy/TaggedArray.h"
#include "game2/system/task/Task.h"

struct ModelNode;

class ExplosiveObject final : public CommonCharacter {
public:
    static constexpr int32_t kFuseSound = 1262;
    static constexpr int32_t kBurstSound = 1271;
    static constexpr int32_t kBurnFrames = 240;
    static constexpr float kBlastRadius = 50.0f;
    static constexpr float kBlastDamage = 3.0f;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;

    // Puts out the fires and stops the fuse.
    ~ExplosiveObject() override;

    // The common object's loader; the fire and fuse state cleared, the object's glow effects made and
    // the intact level's parts reset.
    bool LoadResources() override;
    bool Think() override;
    Vec3* GetNavelPositionRef() override { return &aimPoint; }
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    // The burst on every call; life lost, and at 0 the common object's destruction.
    bool ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float value,
                    uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker, float spin) override;

    void SetFuse(bool on);
    // A hit of 6 that ignores the stage's protection; unless spareThePlayer, the player within 50 takes 3.
    void Detonate(bool spareThePlayer);

    int32_t dyingFrames = 0;
    uint8_t blownUp = 0;
    uint8_t hitLock = 0;
    Vec3 aimPoint = {};
    uint8_t pointsFound = 0;
    uint8_t firesLit = 0;
    int32_t tickTotal = 0;
    uint8_t fuseOn = 0;
    TaggedArray<ModelNode*> firePoints;
    TaggedArray<TaskHandle> fires;
    uint32_t fuseSound = kNoSound;

private:
    void PutOutFires();
    void StopFuseSound();
    void Burst();
};
