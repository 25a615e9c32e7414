#pragma once
// A serpent of light a boss summons: a head model ("obj1216.GM2" of the effect table) trailing a glowing
// body of eight crossed light ribbons along a Catmull-Rom curve through its spine. The head chases the
// player, climbs above the arena's water (surface height 149.75), circles above the player for 600
// updates, dives deep below the surface, lurks there while the screen shakes, bursts up at the player and
// flies off upward, where it ends. Crossing the surface throws up a splash (at most one per 180 frames);
// while the body lies across the surface a second sound rises and ripples glow on the water. The owner
// asks for hits with Touches and may halt or kill it at any time. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/JointList.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class ManagedActor;
class Model;

class BeamDragon final : public Task {
public:
    static constexpr int32_t kClassIndex = 97;
    static constexpr float kSurface = 149.75f;
    static constexpr int32_t kSpineJoints = 15;
    static constexpr int32_t kBodyJoints = 85;
    static constexpr int32_t kSpineEvery = 12;
    static constexpr int32_t kPointsPerSegment = 6;
    static constexpr int32_t kSplashWait = 180;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;
    static constexpr int32_t kSounds[2] = {1819, 1820};
    static constexpr int32_t kSplashSound = 1817;
    static constexpr int32_t kSplashObject = 30;

    enum State : int32_t {
        kStart = 0,
        kChase = 1,
        kClimb = 2,
        kCircle = 3,
        kDive = 4,
        kLurk = 5,
        kBurst = 6,
        kLeave = 7,
        kEnd = 8,
        kChaseForEver = 9,
    };

    // Made, set up, coming from *start (kept alive by the owner) with owner's yaw for the growing tail.
    static BeamDragon* Create(const Vec3* start, const ManagedActor* owner);

    // Everything back to its start: lists reserved, the head model, textures and glow made, target the
    // player's position, no sounds.
    void SetUp();
    void SetStart(const Vec3* from, const ManagedActor* summoner);
    // The first body joint closer to centre than radius + 3: its position to hitOut, true. False when none.
    bool Touches(const Vec3& centre, float radius, Vec3* hitOut) const;
    bool IsGrowing() const { return !spine.Full(); }
    void StopSounds();
    // Whether stage ground lies straight below or above point (the outer collision left out).
    static bool HasGround(const Vec3& point);
    // The turn every dragon's orbit shares, and the aim point of the dives and the last climb; tests put
    // them back.
    static void ResetShared();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t counterA = 0;
    int32_t counterB = 0;
    int32_t state = kStart;
    const Vec3* start = nullptr;
    Vec3 target{};
    Vec3 toTarget{};
    float distance = 0.0f;
    const ManagedActor* owner = nullptr;
    Vec3 orbitPoint{};
    GcTexture textures[3] = {};
    Model* head = nullptr;
    Vec3 headPosition{};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    Vec3 prevHeadPosition{};
    Mtx34 headMatrix{};
    Mtx34 heading{};
    uint32_t sounds[2] = {kNoSound, kNoSound};
    JointList spine;
    JointList wavySpine;
    JointList body;
    EffectParticle tail;
    uint8_t halted = 0;
    uint8_t underWater = 0;
    Task* glow = nullptr;
    TaskHandle glowHandle;
    int32_t splashWait = 0;

private:
    BeamDragon() : Task(kClassIndex) {}
    void Aim();
    // The state's steering and its way out; false when the dragon ended.
    bool Steer();
    void TurnToward(const Vec3& point);
    void Move();
    void CheckSurface();
    EffectParticle MakeJoint() const;
    void Wobble();
    void BuildBody();
    void DrawRipples();
    void DrawSparkles();
    void DrawRibbons();
};
