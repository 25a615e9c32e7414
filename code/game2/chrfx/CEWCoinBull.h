#pragma once
// The coin shot: at creation it plans a path from its start to its target over the stage's navigation
// graph 1 and refuses to exist (the creator answers null) unless the path has at least one leg and every
// leg, from the start on, is clear of the stage. Launched by its owner, it flies leg by leg in half-frame
// steps that follow the game time scale, flashing and sparking at each turn, drags a golden line of its
// last 30 positions and a shot trail, and after its last turn flies straight until the stage stops it; its
// age ends it at 300. The owner tests it against the player and applies the damage. Game thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/NavPath.h"
#include "game2/system/task/Task.h"

class GunTrack;
class Model;

class CEWCoinBull final : public Task {
public:
    static constexpr int32_t kClassIndex = 142;
    static constexpr uint8_t kConstructedFlags = 0x22;
    static constexpr uint8_t kSetUp = 0x08;
    static constexpr uint8_t kLaunched = 0x10;
    static constexpr uint8_t kShown = 0x20;
    static constexpr uint8_t kHeld = 0x40;
    static constexpr int32_t kHistoryPoints = 30;
    static constexpr int32_t kNavGraph = 1;
    static constexpr float kLifeAge = 300.0f;
    static constexpr int32_t kHitSound = 1722;
    static constexpr int32_t kTurnSound = 1707;
    static constexpr int32_t kStageSound = 1739;

    // From start toward target (both copied); null, the made task asked to end, when no valid path exists.
    static CEWCoinBull* Create(const Vec3& start, const Vec3& target, int32_t hitValue1, int32_t hitValue2,
                               float hitValue4, float hitValue3, float speed);

    void End() { killRequest = 1; }
    // The point lies within 5 units of the coin.
    bool IsNear(const Vec3& point) const;
    Vec3 GetPosition() const { return position; }
    uint8_t HasPath() const { return pathValid; }
    // Flies from point: position and previous position there, launched.
    void Launch(const Vec3& point);
    // False once asked to end or before the launch. Otherwise the last step's segment against the sphere: on
    // a hit the trail is cut toward the start and faded, the coin asks to end, the impact and the hit sound
    // at the centre; the point to hitPoint when given; true.
    bool HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint);
    // Explosion and smoke at point.
    static void Impact(const Vec3& point);
    // The path of the start followed by the given points, when every line from the start through them is
    // clear of the stage (waypoint 0, true); otherwise nothing changes (false).
    bool SetPath(const Vec3* points, int32_t count);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = kConstructedFlags;
    float age = 0.0f;
    float stepFactor = 0.5f;
    int32_t stepCount = 0;
    int32_t hitValue1 = 0;
    int32_t hitValue2 = 0;
    float hitValue3 = 0.0f;
    float yaw = 0.0f;
    float speed = 0.0f;
    float hitValue4 = 0.0f;
    Vec3 position{};
    Vec3 velocity{};
    Vec3 previous{};
    GunTrack* trail = nullptr;
    TaskHandle trailHandle;
    // Copies of the creator's points: the coin outlives the caller's vectors.
    Vec3 targetPoint{};
    Vec3 startPoint{};
    uint8_t pathValid = 0;
    uint8_t lastLegPassed = 0;
    NavPath planner;
    std::vector<Vec3> path;
    int32_t waypoint = 0;
    // Newest first.
    std::vector<Vec3> history;
    int32_t historyCount = -1;
    Model* model = nullptr;

private:
    CEWCoinBull() : Task(kClassIndex) {}
    bool SetUp(const Vec3& start, const Vec3& target, int32_t value1, int32_t value2, float value4, float value3,
               float flightSpeed);
    // Whether the lines from the start to points[0] and between successive points are all clear.
    bool LegsClear(const Vec3* points, int32_t count) const;
    void Step();
    void CheckTurn();
    void LetTrailGo(const Vec3* cutAt);
    void DrawDebug() const;
};
