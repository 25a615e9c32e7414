#pragma once
// The flying wave of the other playable characters' wave attack: an animated model from a resource list
// ("sj_ef01.GM2" playing "sj_ef01m.GA2") that leaves a character along its facing with growing speed and
// bursts (a red hit burst and a sound) when its collision sphere touches something. It ends itself after 600
// whole frames of scaled time, or at once when its model cannot be made. Its owner keeps it as its
// ShotEffect while the task lives. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectWholeFrame.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class Model;
class Motion;
class RslTable;

class WaveBlow final : public Task, public ShotEffect {
public:
    static constexpr int32_t kClassIndex = 15;
    static constexpr int32_t kLifeFrames = 600;
    static constexpr int32_t kHitSound = 679;
    static constexpr uint32_t kBurstColour = 0xff2828e1u;
    static constexpr float kBurstSize = 25.0f;
    static constexpr float kSphereRadius = 5.0f;
    static constexpr uint32_t kIgnoredGroups = 0x7ffffff5u;
    static constexpr uint8_t kHasModel = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kStopping = 0x40;

    // Constructed, set up from list (null: the current "EFFECT" list) and started flying. Null, leaving no
    // task, when the list has no model.
    static WaveBlow* Spawn(RslTable* list, uint8_t collision, int32_t startFrame, float yaw, const Vec3& position,
                           float acceleration);
    // The same, kept on a followed position instead of flying (which must outlive the task).
    static WaveBlow* SpawnFollowing(RslTable* list, float yaw, const Vec3* followed);
    // The registry's create function: no list, collision on, start frame 0, yaw 0, the origin, acceleration 0.15.
    static Task* CreateDefault();

    // The model and motion from the list, the motion looping from startFrame, the sphere in the collision
    // world; bit 3 once the model exists.
    void Init(RslTable* list, uint8_t collision, int32_t startFrame);
    // Nothing without bit 3 and a model. The speed starts at 0.2 and grows by half of acceleration an update.
    void Start(float yaw, const Vec3& position, float acceleration);
    // Within radius + 5 of the model: a burst there, the kill request and true.
    bool HitPoint(float radius, const Vec3& point);

    // --- as the owner's projectile ---
    void Start(const Vec3& point, float yaw, float acceleration) override { Start(yaw, point, acceleration); }
    bool Spent() const override { return spent != 0; }
    void MarkSpent() override { spent = 1; }
    Vec3 SphereCentre() const override { return sphere.sphere.centre; }
    Task* ShotTask() override { return this; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    RslTable* list = nullptr;
    Model* model = nullptr;
    Motion* motion = nullptr;
    Vec3 previous = {0, 0, 0};
    Vec3 direction = {0, 0, 1};
    EffectWholeFrame clock;
    float speed = 0.2f;
    float acceleration = 0.0f;
    uint8_t collision = 0;
    uint8_t follow = 0;
    const Vec3* followed = nullptr;
    // Its owner's mark: it has hit, and plays out without hitting again.
    uint8_t spent = 0;
    GcCollSphere sphere;

private:
    WaveBlow();
    void Step();
    void TestCollision(const Vec3& at, const Vec3& moved);
};
