#pragma once
// The glowing streak behind a model node (a character's eye): the node's recent positions, pulled one unit
// toward the camera, strung with camera-facing quads of the "eye-blur01.BIN" image, bright at the head and
// fading along the tail, drawn additively. It fades in over 60 frames when set up; its owner fades it out
// and kills it. The followed node must outlive the task. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct ModelNode;

class EyeBlur final : public Task {
public:
    static constexpr int32_t kClassIndex = 80;
    static constexpr int32_t kQuads = 300;
    static constexpr int32_t kHistory = 10;
    // At most this many points of the history are strung.
    static constexpr int32_t kMostPoints = 9;
    static constexpr uint16_t kFadeFrames = 60;
    enum FadeState : int32_t { kIdle = 0, kFadingIn = 1, kFadingOut = 2 };

    // A streak behind node; null for a null node. colour: its bytes in memory order are red, green and blue.
    // A size of 0 or less is 1.
    static EyeBlur* Spawn(ModelNode* node, float size, uint32_t colour);
    // Binds the image and lays out the quads; false when the batch was set up already.
    static bool Setup(EyeBlur* task, float size, ModelNode* node, uint32_t colour);
    void FadeIn();
    void FadeOut();
    // Quads strung by the last update.
    int32_t PlacedQuads() const { return placed; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    ModelNode* node = nullptr;
    uint32_t colour = 0;
    float size = 1.0f;
    Vec3 history[kHistory] = {};
    int32_t pointCount = 0;
    // The fader of the streak's alpha (0 to 255).
    int32_t fadeState = kIdle;
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    float fadeStep = 0.0f;
    float fadeTarget = 0.0f;
    float alpha = 0.0f;
    uint8_t fadeActive = 0;
    int32_t placed = 0;
    EffectQuad quads[kQuads];
    EffectPrimBatch batch;
    GcTexture texture;

private:
    EyeBlur() : Task(kClassIndex) {}
    void Fade(int32_t state, float target);
};
