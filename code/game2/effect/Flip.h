#pragma once
// The short camera-facing flash where the player's blade meets something: it swells while fading in over 10
// frames, then shrinks while fading out over 8, and ends itself. Its fades step on whole frames of game
// time, its size on every tick. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class Flip final : public Task {
public:
    static constexpr int32_t kClassIndex = 13;

    // A started flip at position.
    static Flip* Spawn(const Vec3& position);
    // The registry's create function: a flip at the origin.
    static Task* CreateAtOrigin();

    // Sets up the batch with the class texture and links the quad (once).
    void Init();
    // Starts at position; only once the batch is set up and while not started yet.
    void Start(const Vec3& position);
    // The time step alone (rate, time, whole frame): true when a new whole frame was reached.
    bool AdvanceFrame();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32; // the plain effect flags; bits 0 and 1 together: started
    EffectPrimBatch batch;
    EffectQuad quad;
    float time = 0.0f;
    int32_t frame = -1;
    float rate = 1.0f;
    uint8_t growing = 1;

private:
    Flip();
};
