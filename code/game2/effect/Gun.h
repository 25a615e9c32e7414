#pragma once
// A simple bullet: it flies straight along a yaw with a slight fixed pitch at 5 units an update (speed 10 x
// half a frame of game time), feeds its own trail on every second update, and explodes where its path meets
// the stage, where it enters a target sphere, or at 300 frames of its own time. It ends at the update after
// that and lets its trail fade on alone. A bullet whose trail could not be made flies and explodes without
// one. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class GunTrack;

class Gun final : public Task {
public:
    static constexpr int32_t kClassIndex = 24;
    static constexpr int32_t kTrailPoints = 30;
    static constexpr float kTrailWidth = 0.5f;
    static constexpr float kSpeed = 10.0f;
    static constexpr float kStep = 0.5f;
    static constexpr float kPitch = 0.01f;
    static constexpr float kLifeTime = 300.0f;
    static constexpr float kBlastSize = 10.0f;
    static constexpr float kLargeBlastSize = 60.0f;

    // A bullet at position along yaw (radians) with its trail; the four values are kept, not used.
    static Gun* Spawn(const Vec3& position, float yaw, int32_t value0, int32_t value1, float value2, float value3);

    // Time 0 at position, velocity along yaw; the first trail head there when the trail lives.
    void Start(float yaw, const Vec3& position, int32_t value0, int32_t value1, float value2, float value3);
    // The last step's segment against a sphere: on a hit the trail is cut there and faded, the hit explosion
    // made, the point written to hit (when given) and the bullet asked to end. False once asked to end.
    bool HitSphere(float radius, const Vec3& centre, Vec3* hit);
    // The first call turns the bullet back (true); later calls do nothing (false).
    bool Reverse();
    Vec3 GetPosition() const { return position; }
    bool TrailAlive() const { return trailHandle.IsValid(); }

    void Update() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    float time = 0.0f;
    float step = kStep;
    int32_t updates = 0;
    float speed = kSpeed;
    uint8_t reversed = 0;
    float yaw = 0.0f;
    Vec3 start{};
    Vec3 position{};
    Vec3 velocity{};
    Vec3 previous{};
    // 1: the hit explosion is 60 across rather than 10.
    int32_t largeBlast = 0;
    // A game sound played at a stage hit; -1 none.
    int32_t hitSound = -1;
    GunTrack* trail = nullptr;
    TaskHandle trailHandle;
    int32_t storedInts[2] = {};
    float storedFloats[2] = {};

private:
    Gun();
    void Step();
    // Cuts the trail at point (when given), fades it and forgets it.
    void LetTrailGo(const Vec3* cutAt);
    void Blast(const Vec3& at, float size);
};
