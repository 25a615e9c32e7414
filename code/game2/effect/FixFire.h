#pragma once
// A flame emitter its owner steers every frame: the owner moves it, turns its direction, sets its speed,
// size and growth, and asks for one flame particle at a time. Particles fly from the emitter along the
// direction, fade in to the colour's red byte, fade out and go back to a pool of 60; they are kept relative
// to the emitter, so the flame follows it. Each draws as a camera-facing quad showing one cell of a 4 by 4
// flame atlas, bound to the task's own texture. The effect never ends by itself. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct FixFireParticle {
    FixFireParticle* next = nullptr;
    FixFireParticle* prev = nullptr;
    uint8_t phase = 0; // 0 fading in, 1 fading out
    Vec3 velocity = {0, 0, 0};
    Vec3 offset = {0, 0, 0};
    float halfSize = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    int32_t alpha = 0; // 0 to 255
};

class FixFire final : public Task, public FlameEffect {
public:
    static constexpr int32_t kClassIndex = 29;
    static constexpr int32_t kPoolSize = 60;

    // The effect flags byte: the plain effect bits.
    static constexpr uint8_t kAllocated = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kStopping = 0x40;

    // colour: red in bits 31-24 (also the particles' top alpha), then green and blue; the low byte is not
    // used. frames sets the fade-out: 255 / frames alpha a frame, so 256 frames or more never fade out.
    // Frames below 1 count as 1.
    static FixFire* Spawn(const Vec3& position, const Vec3& direction, uint32_t colour, float speed, float size,
                          int32_t frames);
    // The registry's create function: at the origin, colour 0, speed 0.5, size 3, 60 frames.
    static Task* CreateDefault();

    // One particle from the pool; false when none was emitted: before the pool exists, while inactive or
    // stopping, and when every particle is in flight.
    bool Emit() override;
    // The size, speed and growth fields.
    void SetShape(float newSize, float rate, float rise) override
    {
        size = newSize;
        speed = rate;
        growth = rise;
    }
    void MoveTo(const Vec3& at, const Vec3& towards) override
    {
        position = at;
        direction = towards;
    }
    void Kill() override { Task::Kill(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The list heads and ends: the first particle is head.next, the list ends at &tail.
    struct List {
        FixFireParticle head;
        FixFireParticle tail;
    };

    uint8_t flags = 0x32;
    std::unique_ptr<FixFireParticle[]> pool;
    List live;
    List free;
    GcTexture texture;
    int32_t blendPreset = 0;
    int32_t fadeOutStep = 0;
    int32_t poolSize = kPoolSize;
    int32_t liveCount = 0;
    // Written by the owner between updates.
    Vec3 position = {0, 0, 0};
    Vec3 direction = {0, 0, 0};
    float speed = 0.0f;
    uint32_t colour = 0;
    float size = 0.0f;
    float growth = 0.0f;
    // The game time scale while a player runs without its special mode, else 1; only growth follows it.
    float timeFactor = 1.0f;

private:
    FixFire();
    void Step();
};
