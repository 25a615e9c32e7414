#pragma once
// The body glow of an attack that cannot be guarded: 16 camera-facing glow quads, one on each of 16 body
// nodes of a character's model, lit in one colour and faded out over a given number of frames. A character
// makes one at set-up and starts it from its attack states; a glow that still runs is not restarted. The
// model (not owned; null allowed) must outlive the task. Main thread only.
#include <cstdint>
#include <memory>

#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Actor;
class Model;

class PowerFlash final : public Task {
public:
    static constexpr int32_t kClassIndex = 35;
    static constexpr int32_t kQuads = 16;
    static constexpr uint8_t kSetUp = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawn = 0x20;
    static constexpr uint8_t kHeld = 0x40;
    // The body nodes, in quad order.
    static const char* const kNodeNames[kQuads];

    // Set up and drawn, idle until started.
    static PowerFlash* Spawn(Model* model);
    // The registry's create function: a glow without a model.
    static Task* CreateDefault();

    // Every quad lit as a 20 x 20 square in colour (red in bits 0-7, green 8-15, blue 16-23) and faded to
    // nothing over frames, then placed on its node. Nothing unless set up, idle and not held.
    void Start(int32_t frames, uint32_t colour);
    // Each quad onto its node's world position; a missing node leaves its quad. False without a model.
    bool PlaceOnBody();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x22;
    EffectPrimBatch batch;
    std::unique_ptr<EffectQuad[]> quads;
    GcTexture texture;
    Model* model = nullptr;
    int32_t quadCount = 0;

private:
    explicit PowerFlash(Model* model);
};

// The character's glow (its model effect): false when it has none, else the glow's start and true.
bool StartNoGuardGlow(Actor& character, int32_t frames, uint32_t colour);
