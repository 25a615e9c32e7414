#pragma once
// The stars of a stunned character: five small stars that circle above its head, each trailing four
// fading copies, with a looping sound while they show. Stopped, they spread out and fade in 20 frames and
// the task ends itself. The motion steps once per whole frame of scaled effect time, so slow motion slows
// it down. The character keeps the stars as its DizzyStarEffect until it stops them. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectWholeFrame.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Actor;

class DizzyStar final : public Task, public DizzyStarEffect {
public:
    static constexpr int32_t kClassIndex = 32;
    static constexpr int32_t kGroups = 5;
    // Group g owns quads 5g (its head) to 5g + 4 (its trail, nearest first).
    static constexpr int32_t kQuadsPerGroup = 5;
    static constexpr int32_t kQuads = kGroups * kQuadsPerGroup;
    static constexpr int32_t kSound = 473;
    // The low three flag bits hold the motion mode.
    static constexpr uint8_t kModeMask = 0x07;
    static constexpr uint8_t kSpin = 3;
    static constexpr uint8_t kSpread = 4;
    static constexpr uint8_t kSetUp = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawn = 0x20;
    static constexpr uint8_t kHeld = 0x40;

    // Set up and started spinning around centre; not yet active or drawn (the caller sets those bits).
    static DizzyStar* Spawn(const Vec3& centre, float halfSize, float radius);
    // The registry's create function: at the origin, half-size 0, radius 3.
    static Task* CreateDefault();
    // The height above a character's position at which its stars circle, by its kind.
    static float HeightFor(int32_t kind);

    // Places every star around centre and fades them in over 20 frames; starts the sound when none plays.
    // Nothing unless set up.
    void Start(const Vec3& centre, float halfSize, float radius);
    // Spread mode: every enabled quad fades out over 20 frames, the sound stops at once; the task then ends
    // itself. A second stop only restarts the fades from the current alphas.
    void Stop() override;
    void MoveTo(const Vec3& position) override { centre = position; }
    void SetDisplayFlags(uint32_t bits) override { flags = uint8_t(flags | bits); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    EffectQuad quads[kQuads];
    GcTexture texture;
    Vec3 centre = {0, 0, 0};
    float angles[kGroups] = {};
    float radius = 0.0f;
    EffectWholeFrame clock;
    float angularSpeed = 0.25f;
    uint32_t sound = 0; // a game sound handle; 0 none
    int32_t groupCount = kGroups;

private:
    DizzyStar();
    void Step();
    void RestoreSoundVolume();
};
