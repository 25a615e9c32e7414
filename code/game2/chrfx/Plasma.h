#pragma once
// The third playable character's pool of plasma spheres: each sphere rises from its launch point in a
// random upward direction for 120 clock frames, then hovers, crackling with electric bolts and short
// lightning spikes and glowing ever brighter, until it meets the stage, its owner removes it on a hit, or it
// pops at 600 frames. One task serves all spheres of its owner, which makes it when the character is built,
// launches and aims spheres and kills it with the character; the task never ends itself. The spheres draw
// in five additive passes of camera-facing quads. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/PlasmaEffect.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class MetalElect;

class Plasma final : public CharEffectTask, public PlasmaEffect {
public:
    // The registry entry the class is made with (the plasma's own entry is used by no class).
    static constexpr int32_t kClassIndex = 125;
    static constexpr int32_t kHumSound = 764;
    static constexpr int32_t kHitSound = 767;
    static constexpr int32_t kStageSound = 768;
    static constexpr uint32_t kColour = 0xFFB44B96u;
    static constexpr uint32_t kStageMask = 0x7FFFFFFDu;
    static constexpr float kFlightFrames = 120.0f;
    static constexpr float kLifeFrames = 600.0f;
    static constexpr float kHitMargin = 10.0f;
    static constexpr int32_t kTextures = 5;

    // A sphere with the collision sphere it carries, which leaves the collision world with the record.
    struct Record {
        PlasmaSphere sphere;
        GcCollSphere collision;
    };

    static Plasma* Create(int32_t count);

    // The records, textures and the bolt task; true.
    bool SetUp(int32_t count);
    // The first inactive sphere launched from start at speed: its index, -1 when all are active.
    int32_t Launch(const Vec3& start, float speed);
    // Sends an active sphere from where it is toward target at speed; false when it is not active.
    bool Aim(float speed, int32_t index, const Vec3& target);
    // An active sphere closer to centre than radius + 10 bursts with the hit sound; whether it did.
    bool HitTestSphere(int32_t index, const Vec3& centre, float radius);
    bool IsActive(int32_t index) const;

    // --- the character's view ---
    int32_t CreateSphere(const Vec3& point, float size, float speed) override;
    PlasmaSphere* Sphere(int32_t index) override;
    void Remove(int32_t index) override;
    // Task::Kill: the owner's end of the plasma.
    void Kill() override;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // "Effect\plasma_sphere03.BIN", "Effect\plasma_sphere01.BIN", "Effect\plasma_thunder01.BIN",
    // "Effect\plasma_thunder02.BIN", "Effect\plasma_sphere02.BIN".
    GcTexture textures[kTextures];
    int32_t count = 0;
    Record* spheres = nullptr;
    MetalElect* bolts = nullptr;
    TaskHandle boltsHandle;

private:
    Plasma() : CharEffectTask(kClassIndex) {}
    void StepSphere(int32_t index, float s);
    void StepFlashes(Record& record, float s);
};
