#pragma once
// The guard of the stealth stages (actor kind 39). It walks the route the stage's mission gives it,
// watches a cone in front of it and hears a running player nearby; when it notices the player it plans a
// path over the navigation graph and runs after the player, re-planning every 30 frames while it still
// perceives the player, searches where the path ends and walks the same path back to its route. A caller
// guard alerts the guards near it instead of chasing. It never attacks and cannot be hurt: the mission
// reads its alert level (1 noticed, 2 caught) and its state every frame. Until the mission sets its
// ranges and angle they are zero, and it sees and hears nothing. Game thread only.
#include <cstdint>

#include "game2/enemy/TaggedArray.h"
#include "game2/enemy/simple/SimpleActor.h"
#include "libsrc2/ravav/render/GcTexture.h"

class NavPath;

// A point of a guard's route.
struct GuardWaypoint {
    int32_t variant = 0; // the parameter line's variant; not read by the guard
    Vec3 position = {};
    float wait = 0.0f;    // frames to wait there
    float lookYaw = 0.0f; // radians to face while waiting
    // The values its line gave: 4 waits here, 5 turns to lookYaw and then waits, any other walks on.
    int32_t fieldCount = 0;
};

class PatrolGuard final : public SimpleActor {
public:
    static constexpr int32_t kInactive = 0;
    static constexpr int32_t kPatrol = 2;
    static constexpr int32_t kChase = 3;
    static constexpr int32_t kSearch = 5;
    static constexpr int32_t kNoticeSound = 2426;
    static constexpr int32_t kSearchSound = 2427;
    static constexpr float kEyeHeight = 17.0f;
    static constexpr float kArrival = 3.0f;
    static constexpr float kCallRadiusSq = 10000.0f; // a caller reaches the guards within 100
    static constexpr int32_t kReplanFrames = 30;
    static constexpr const char* kSeeThroughMaterial = "CLEYEOFF";

    // The actor's, with its own path-search object.
    PatrolGuard();
    // Frees the route and path storage.
    ~PatrolGuard() override;

    // The actor's loader; the first weapon model on the right hand; the skin in place of "PIX0000". True.
    bool LoadResources() override;
    // The path-search object and the skin let go, then the actor's unload.
    bool Unload() override;
    // Senses, then patrol, chase or search by state.
    bool Think() override;
    bool DrawOverlay() override { return true; }
    // Keeps the hit's attack id as the last attack; life never changes. True.
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;
    bool IsBusyMotion() override { return false; }
    void GetExtraOffset(Vec3*) override {}
    bool QueryC() override { return false; } // in a stun motion
    bool IsModelShown() override { return true; }
    bool CanBeHit(int32_t, int32_t, bool) override { return false; }
    int32_t GetMotionClass(int32_t motion) override { return motion; }

    // The mission's route: count waypoints copied (none frees it); the wait of the current waypoint; patrol.
    void SetPatrolRoute(const GuardWaypoint* waypoints, int32_t count);
    // Plans a path to the player and runs after it; nothing when no path can be had (throttled or
    // unreachable).
    void StartChase();
    // Back to the constructed state.
    void ResetGuard();

    // 0, 1 or 2; see the source. Sets alertLevel when it perceives the player.
    int32_t LookForPlayer();
    // The sweep counter all guards share (0 to 45 and back).
    static int32_t& SweepCounter();

    int32_t isReinforcer = 0;
    int32_t state = kInactive;
    int32_t alertLevel = 0;
    int32_t frameCounter = 0;
    int32_t timer = 0;
    Vec3 walkDirection = {};
    TaggedArray<Vec3> path;
    int32_t pathIndex = 0;
    NavPath* navPath = nullptr;
    TaggedArray<GuardWaypoint> route;
    int32_t routeIndex = 0;
    int32_t waitFrames = 0;
    uint8_t routeLoops = 1;
    uint8_t routeBackward = 0;
    int32_t routeStep = 0;
    Vec3 playerPosition = {};
    float angleToPlayer = 0.0f;
    Vec3 toPlayer = {};
    float distanceToPlayer = 0.0f;
    Vec3 feelerLeft = {};
    float feelerLeftWeight = 0.0f;
    Vec3 feelerRight = {};
    float feelerRightWeight = 0.0f;
    float sightRange = 0.0f;
    float closeRange = 0.0f;
    float hearRange = 0.0f;
    float sightAngle = 0.0f; // degrees, the cone's full opening
    float reinforceRange = 0.0f;
    Vec3 targetEye = {};
    Vec3 ownEye = {};
    GcTexture skinTexture = {};
    uint8_t skinLoaded = 0;

private:
    void UpdateSenses();
    bool WalkToward(const Vec3& point);
    void TurnToward(const Vec3& direction, float divisor);
    void PatrolStep();
    void AdvanceRoute();
    bool FollowPath();
    void AlertOthers();
    void Play(int32_t motion);
};
