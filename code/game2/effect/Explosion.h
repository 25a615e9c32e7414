#pragma once
// The common fireball: a bright flash, a ring that swells and shrinks, a ball of smoke puffs that billow out
// and fade, and optionally dark debris that tumbles outward, all camera-facing textured quads. Spawned at a
// point and forgotten: it asks to be killed at whole frame 200 of scaled time, and a stage manager with no
// stage running kills it at once. Colours are words with red in bits 0-7, then green, blue, and alpha in
// bits 24-31. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class Explosion final : public Task {
public:
    static constexpr int32_t kClassIndex = 16;
    static constexpr int32_t kLifeFrames = 200;
    // The registry's default: red 230, green 100, blue 70, alpha 255.
    static constexpr uint32_t kDefaultColour = 0xff4664e6u;
    // The screen flash a flashing explosion starts (red in the top byte).
    static constexpr uint32_t kScreenFlashColour = 0x00969646u;

    // debris and flash: 1 on. hold and fade are frame counts the effect doubles. countScale scales the 15
    // puffs and 20 debris quads (a negative scale makes none).
    static Explosion* Spawn(const Vec3& position, uint8_t debris, float size, uint32_t colour, int32_t hold,
                            int32_t fade, float countScale, uint8_t flash);
    // The registry's create function: size 30, the default colour, hold 12, fade 15, debris on, no flash.
    static Task* CreateDefault();

    // Sets up the four batches and their quads (once); bit 3 when all are set up.
    void Init(float countScale);
    // Places and colours every quad and draws the puffs' and debris' spreads; false before Init.
    bool Start(const Vec3& position, uint32_t colour, uint8_t debris, int32_t hold, int32_t fade, float size,
               uint8_t flash);
    // The time step alone: true when a new whole frame was reached.
    bool AdvanceFrame();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch smokeBatch;
    EffectPrimBatch debrisBatch;
    EffectPrimBatch flashBatch;
    EffectQuad flashQuad;
    EffectPrimBatch ringBatch;
    EffectQuad ringQuad;
    uint32_t colour = 0;
    int32_t smokeCount = 0;
    int32_t debrisCount = 0;
    float time = 0.0f;
    int32_t frame = -1;
    float rate = 1.0f;
    float size = 0.0f;
    int32_t holdFrames = 0;
    int32_t fadeFrames = 0;
    int32_t smokeBlend = 0;
    std::unique_ptr<EffectQuad[]> puffs;
    std::unique_ptr<float[]> targetSizes;
    std::unique_ptr<Vec3[]> puffVelocities;
    std::unique_ptr<EffectQuad[]> debrisQuads;
    std::unique_ptr<Vec3[]> debrisVelocities;
    uint8_t debrisOn = 0;

private:
    Explosion();
    void Step();
};
