#pragma once
// A swarm of up to 40 small bat projectiles of one boss, each its own model ("JBJE0017.GM2" of the effect
// table) with a collision sphere of radius 2 and a flight sound. Bats are launched one at a time from the
// owner's node (Fire), fly at 4.5 a frame bending toward the target point until they have flown as far as
// the target lay from the spawn point, then straight on, and break where their sphere meets the stage or
// the owner's sphere test finds them, leaving a BatBreak. The task lives until its owner kills it.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class Model;
struct ModelNode;

class PizzaBat final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 100;
    static constexpr int32_t kBats = 40;
    static constexpr float kSpeed = 4.5f;
    static constexpr float kRadius = 2.0f;
    static constexpr float kTurnGrowth = 0.07f;
    static constexpr float kTurnPull = 0.15f;
    // Groups a flying bat's sphere leaves out: only the stage walls' and one other group break it.
    static constexpr uint32_t kIgnoredGroups = 0x7FFFFFF5u;
    static constexpr int32_t kFlightSound = 2245;
    static constexpr int32_t kBreakSound = 2244;
    static constexpr int32_t kStruckSound = 2243;

    // A swarm launching from ownerNode toward *target (both kept alive by the owner); the 40 bat models
    // built at once, every bat inactive.
    static PizzaBat* Create(ModelNode* ownerNode, const Vec3* target);

    // Launches the first inactive bat; false, changing nothing, while all 40 fly.
    bool Fire();
    // The first active bat (lowest index) closer to centre than radius + 2 breaks; whether one did.
    bool HitTestSphere(const Vec3& centre, float radius);
    // Bat i stops flying, leaves the collision world and bursts into a BatBreak where it was.
    void BreakBat(int32_t i);
    // Every flying bat stops and leaves the collision world, without effects.
    void DeactivateAll();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ModelNode* ownerNode = nullptr;
    const Vec3* target = nullptr;
    Model* batModel[kBats] = {};
    Vec3 spawnPoint{};
    Vec3 batPosition[kBats] = {};
    Vec3 batPrevPosition[kBats] = {};
    Vec3 batVelocity[kBats] = {};
    uint8_t batActive[kBats] = {};
    float batTurn[kBats] = {};
    float batFlown[kBats] = {};
    uint32_t batSound[kBats] = {};
    GcCollSphere batSphere[kBats];

private:
    PizzaBat() : CharEffectTask(kClassIndex) {}
    // Bat i's sphere out of the collision world when it is in a cell.
    void LeaveWorld(int32_t i);
    // Bat i stops flying, leaves the world and bursts (no sound).
    void Burst(int32_t i);
    void Fly(int32_t i);
};
