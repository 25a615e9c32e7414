#pragma once
// The projectile of the blade's wave attack: a glowing core that flies straight at a constant speed, with
// sparkles converging on it and half-ring bands it sheds every fourth whole frame. It carries a collision
// sphere; when the sphere hits something, or when its lifetime of whole frames runs out, it leaves an
// explosion and ends itself. Its motion and lifetime follow scaled time (1.0 while the player's special mode
// runs). It binds its six images to textures of its own and releases them when it dies. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/render/GcTexture.h"

class VacuumWave final : public Task {
public:
    static constexpr int32_t kClassIndex = 27;
    static constexpr int32_t kSparkles = 60;
    static constexpr int32_t kRings = 30;
    static constexpr int32_t kRingQuads = 12;
    static constexpr int32_t kEndSound = 480;
    static constexpr int32_t kContactSound = 479;
    static constexpr uint32_t kIgnoredGroups = 0x7ffffff5u;
    static constexpr uint8_t kAlive = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kPaused = 0x40;

    // Constructed, set up and started: flying from position along angle (radians about the vertical).
    static VacuumWave* Spawn(const Vec3& position, int32_t lifetime, float angle, float speed);
    // The registry's create function: at the origin, lifetime 1000.
    static Task* CreateDefault();

    // Binds the textures, sets up the batches and the fan, places the sphere in the collision world; false
    // only when a batch was already set up.
    bool Init();
    // False, doing nothing, unless alive.
    bool Start(float angle, float speed, const Vec3& position, int32_t lifetime);
    // The time step alone: false unless alive, active and not paused; true when a new whole frame began.
    bool AdvanceFrame();
    // The explosion of a wave whose lifetime ran out, and the kill request.
    bool Expire();
    // Within radius + 5 of the wave: the contact sound and true.
    bool TestContact(const Vec3& point, float radius);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch coreBatches[3];
    EffectQuad coreQuads[3];
    GcTexture coreTextures[3];
    EffectPrimBatch flareBatch;
    EffectQuad flareQuad;
    GcTexture flareTexture;
    EffectPrimBatch sparkleBatch;
    EffectQuad sparkles[kSparkles];
    GcTexture sparkleTexture;
    EffectPrimBatch ringBatch;
    EffectQuad rings[kRings * kRingQuads]; // ring r owns quads 12r to 12r + 11
    GcTexture ringTexture;
    Vec3 fan[kRingQuads + 1] = {};
    Vec3 direction = {0, 0, 1};
    Vec3 position = {0, 0, 0};
    Vec3 previous = {0, 0, 0};
    int32_t lifetime = 0;
    float age = 0.0f;
    int32_t wholeAge = -1;
    float timeScale = 1.0f;
    float speed = 0.0f;
    float angle = 0.0f;
    Vec3 sparkleVelocities[kSparkles] = {};
    Vec3 sparkleTargets[kSparkles] = {};
    GcCollSphere sphere;

private:
    VacuumWave();
    void Step();
    void StepSparkles(const Vec3& delta);
    void StepRings(const Vec3& delta);
    void TestCollision(const Vec3& delta);
    // The sound at the wave, at half the volume of the first slot playing it while the player's wave mode
    // runs.
    void PlaySound(int32_t sound);
};
