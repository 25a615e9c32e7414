#pragma once
// The sonic-wave object (common object 36): a breakable object that shows flickering, rotating wave
// billboards at its model's effect points, drawn without fog. Hits while the player grabs or throws do
// nothing. Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"
#include "game2/enemy/TaggedArray.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct ModelNode;

class SonicWaveObject final : public CommonCharacter {
public:
    static constexpr float kWaveTurn = 1.5f; // degrees per frame

    // Releases the wave texture; the points go with their array.
    ~SonicWaveObject() override;

    // The common object's loader; radius 10; the wave texture from the stage's "EFFECT_SONICWAVE" table.
    bool LoadResources() override;
    bool Think() override;
    // The common object's drawing, then the waves.
    bool Draw() override;
    bool DrawOverlay() override { return true; }
    Vec3* GetNavelPositionRef() override { return &aimPoint; }
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;

    // The waves at the effect points, with the fog switched off around them and put back after.
    void DrawWaves();

    uint8_t broken = 0;
    uint8_t locked = 0;
    Vec3 aimPoint = {};
    int32_t frameCounter = 0;
    uint8_t pointsFound = 0;
    GcTexture waveTexture = {};
    uint8_t textureBound = 0;
    TaggedArray<ModelNode*> wavePoints;
};
