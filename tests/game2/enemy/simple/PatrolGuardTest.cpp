// The patrol guard: what it sees and hears, the caller's alert, its route orders and look turns, the
// chase's re-planning and trail, and the walk back to the route.
#include <gtest/gtest.h>

#include <vector>

#include "game2/enemy/simple/PatrolGuard.h"
#include "support/game2/FakeGuardRoster.h"
#include "support/game2/StageCollisionModel.h"
#include "support/ravav/ScopedGcCollWorld.h"
#include "SimpleActorFixture.h"

namespace {

constexpr float kHalfTurn = 3.1415927f;

// A guard with the mission's usual ranges: sight 100 in a cone of 90 degrees, caught within 20, hearing 50.
void Configure(PatrolGuard& guard)
{
    guard.sightRange = 100.0f;
    guard.closeRange = 20.0f;
    guard.hearRange = 50.0f;
    guard.sightAngle = 90.0f;
}

GuardWaypoint Waypoint(float x, float z, int32_t fieldCount, float wait = 0.0f, float lookYaw = 0.0f)
{
    GuardWaypoint waypoint;
    waypoint.position = {x, 0.0f, z};
    waypoint.fieldCount = fieldCount;
    waypoint.wait = wait;
    waypoint.lookYaw = lookYaw;
    return waypoint;
}

class PatrolGuardTest : public SimpleActorFixture {
protected:
    PatrolGuardTest()
    {
        guard.kind = 39;
        PatrolGuard::SweepCounter() = 0;
    }
    // The guard's senses and answer for a player at (x, z), running or not.
    int32_t Look(PatrolGuard& g, float x, float z, bool running = false)
    {
        PutPlayer({x, 0.0f, z});
        player.footState = running ? 5 : 1;
        player.running = running;
        g.Think();
        return g.LookForPlayer();
    }
    void PlacePlayer(const Vec3& at)
    {
        PutPlayer(at);
        player.body.navelPosition = at;
    }

    ScopedGcCollWorld collisionWorld;
    FakeGuardRoster roster;
    PatrolGuard guard;
};

TEST_F(PatrolGuardTest, SightAndHearingNeedTheMissionsRangesAndHearingNeverCatches)
{
    struct Case {
        const char* what;
        bool configured;
        float x, z;
        bool running;
        int32_t answer;
    };
    const Case cases[] = {
        {"unconfigured, ahead", false, 0, 10, true, 0},
        {"unconfigured, on its spot", false, 0, 0, true, 0},
        {"ahead within sight", true, 0, 60, false, 1},
        {"ahead within the close range", true, 0, 10, false, 2},
        {"ahead beyond sight", true, 0, 110, false, 0},
        {"outside the cone", true, 60, 10, false, 0},
        {"behind, walking", true, 0, -10, false, 0},
        {"behind, running, within the close range", true, 0, -10, true, 1},
        {"behind, running, beyond hearing", true, 0, -60, true, 0},
    };
    for (const Case& c : cases) {
        PatrolGuard g;
        if (c.configured)
            Configure(g);
        EXPECT_EQ(Look(g, c.x, c.z, c.running), c.answer) << c.what;
        EXPECT_EQ(g.alertLevel, c.answer) << c.what;
    }
    // The mission's blind flag silences every guard.
    PatrolGuard g;
    Configure(g);
    roster.blind = true;
    EXPECT_EQ(Look(g, 0, 10), 0);
    EXPECT_EQ(g.alertLevel, 0);
}

TEST_F(PatrolGuardTest, ASeeThroughFenceLetsSightPassAndAnyOtherWallStopsIt)
{
    // Facing +X, the player 40 ahead behind a wall at x = 20 (heights -20 to 20 hold both eyes at 17).
    struct Case {
        const char* material;
        int32_t answer;
    };
    for (const Case& c : {Case{"CLEYEOFF", 1}, Case{"STG", 0}}) {
        StageWall wall(20.0f, -10.0f, 10.0f, c.material);
        PatrolGuard g;
        Configure(g);
        g.SetYaw(kHalfTurn / 2.0f);
        EXPECT_EQ(Look(g, 40.0f, 0.0f), c.answer) << c.material;
    }
}

TEST_F(PatrolGuardTest, ACallerThatSeesThePlayerKeepsPatrollingAndSendsTheGuardsWithin100)
{
    PatrolGuard caller, near, far;
    near.position = {0.0f, 0.0f, -90.0f};
    far.position = {0.0f, 0.0f, -110.0f};
    for (PatrolGuard* g : {&caller, &near, &far}) {
        Configure(*g);
        g->state = PatrolGuard::kPatrol;
        roster.guards.push_back(g);
    }
    caller.isReinforcer = 1;
    PlacePlayer({0.0f, 0.0f, 60.0f});
    caller.Think();
    EXPECT_EQ(caller.state, PatrolGuard::kPatrol);
    EXPECT_EQ(near.state, PatrolGuard::kChase);
    EXPECT_EQ(near.timer, 30);
    EXPECT_EQ(far.state, PatrolGuard::kPatrol);
    EXPECT_EQ(SoundCount("play 2426"), 1) << "the called guard's notice";

    // An ordinary guard chases itself: 60 frames of looking when it only noticed, 30 when caught.
    for (auto [z, timer] : {std::pair{60.0f, 60}, std::pair{10.0f, 30}}) {
        PatrolGuard g;
        Configure(g);
        g.state = PatrolGuard::kPatrol;
        PlacePlayer({0.0f, 0.0f, z});
        g.Think();
        EXPECT_EQ(g.state, PatrolGuard::kChase) << z;
        EXPECT_EQ(g.timer, timer) << z;
        ASSERT_EQ(g.path.count, 1) << "the target alone without a graph";
        EXPECT_STREQ(g.path.tag, "SVPTRW");
    }
}

TEST_F(PatrolGuardTest, RoutesLoopOrGoBackAndForthAndAFiveValueWaypointTurnsBeforeItsWait)
{
    const GuardWaypoint three[3] = {Waypoint(0, 0, 0), Waypoint(50, 0, 0), Waypoint(50, 50, 0)};
    for (uint8_t loops : {uint8_t(1), uint8_t(0)}) {
        PatrolGuard g;
        g.routeLoops = loops;
        g.SetPatrolRoute(three, 3);
        EXPECT_EQ(g.state, PatrolGuard::kPatrol);
        EXPECT_STREQ(g.route.tag, "SVPTRA");
        std::vector<int32_t> visits;
        for (int i = 0; i < 7; ++i) {
            visits.push_back(g.routeIndex);
            g.position = g.route[g.routeIndex].position; // the walk itself is the motions' root movement
            g.Think();
        }
        const std::vector<int32_t> expected = loops != 0 ? std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}
                                                         : std::vector<int32_t>{0, 1, 2, 1, 0, 1, 2};
        EXPECT_EQ(visits, expected) << int(loops);
    }

    // Five values: turn to the look yaw within a degree, then wait, then walk on.
    const GuardWaypoint look[2] = {Waypoint(0, 0, 5, 4.0f, 2.0f), Waypoint(50, 0, 0)};
    PatrolGuard g;
    g.SetPatrolRoute(look, 2);
    EXPECT_EQ(g.waitFrames, 4);
    g.Think();
    EXPECT_EQ(g.routeStep, 2);
    int turns = 0;
    while (g.routeStep == 2 && turns < 100) {
        g.Think();
        ++turns;
    }
    EXPECT_GT(turns, 1) << "two thirds of the way per frame";
    EXPECT_NEAR(g.rotation.y, 2.0f, 3.1415927f / 180.0f);
    int waits = 0;
    while (g.routeIndex == 0 && waits < 100) {
        g.Think();
        ++waits;
    }
    EXPECT_EQ(waits, 5) << "a wait of 4 runs until it is below 0";
    // Four values wait without turning.
    const GuardWaypoint plain[2] = {Waypoint(0, 0, 4, 2.0f, 2.0f), Waypoint(50, 0, 0)};
    PatrolGuard h;
    h.SetPatrolRoute(plain, 2);
    h.Think();
    EXPECT_EQ(h.routeStep, 1);
    EXPECT_EQ(h.rotation.y, 0.0f);
}

TEST_F(PatrolGuardTest, AChasingGuardRePlansEveryThirtyFramesWhileItStillPerceivesThePlayer)
{
    Configure(guard);
    guard.state = PatrolGuard::kPatrol;
    PlacePlayer({0.0f, 0.0f, 60.0f});
    guard.Think();
    ASSERT_EQ(guard.state, PatrolGuard::kChase);
    for (int i = 0; i < 90; ++i)
        guard.Think();
    EXPECT_EQ(guard.frameCounter, 91);
    EXPECT_EQ(SoundCount("play 2426"), 4) << "the first plan, then frames 30, 60 and 90";
    // Out of sight it keeps to its path.
    PlacePlayer({0.0f, 0.0f, -300.0f});
    for (int i = 0; i < 40; ++i)
        guard.Think();
    EXPECT_EQ(SoundCount("play 2426"), 4);
}

TEST_F(PatrolGuardTest, AfterTheChaseTheGuardSearchesWalksItsTrailBackAndResumesItsRoute)
{
    const GuardWaypoint route[3] = {Waypoint(0, 0, 0), Waypoint(100, 0, 0), Waypoint(100, 100, 0)};
    guard.SetPatrolRoute(route, 3);
    guard.routeIndex = 1;
    // A planned chase of three points, walked to its last.
    const Vec3 points[3] = {{10, 0, 0}, {20, 0, 10}, {30, 0, 20}};
    ASSERT_TRUE(guard.path.Resize(3, "SVPTRW"));
    for (int32_t i = 0; i < 3; ++i)
        guard.path[i] = points[i];
    guard.state = PatrolGuard::kChase;
    guard.alertLevel = 1;
    PlacePlayer({0.0f, 0.0f, -500.0f});
    for (int32_t i = 0; i < 3 && guard.state == PatrolGuard::kChase; ++i) {
        guard.position = points[guard.pathIndex];
        guard.Think();
    }
    ASSERT_EQ(guard.state, PatrolGuard::kSearch);
    EXPECT_EQ(guard.alertLevel, 0);
    EXPECT_EQ(guard.timer, 90);
    // It stands searching, with its cue when 10 frames are left, then walks the trail back point by point.
    int searching = 0;
    while (guard.timer > 0 && searching < 200) {
        guard.Think();
        ++searching;
    }
    EXPECT_EQ(searching, 90);
    EXPECT_EQ(SoundCount("play 2427"), 1);
    EXPECT_EQ(guard.pathIndex, 1) << "the frame the search ends it already steps back from the last point";
    std::vector<int32_t> walkedBack;
    for (int i = 0; i < 10 && guard.state == PatrolGuard::kSearch; ++i) {
        walkedBack.push_back(guard.pathIndex);
        guard.position = points[guard.pathIndex];
        guard.Think();
    }
    EXPECT_EQ(walkedBack, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(guard.state, PatrolGuard::kPatrol);
    EXPECT_EQ(guard.routeIndex, 1) << "the waypoint it was heading for";

    // Noticing the player while it walks back keeps the points before as the trail.
    guard.state = PatrolGuard::kSearch;
    guard.pathIndex = 1;
    Configure(guard);
    guard.SetYaw(0.0f);
    guard.position = {0.0f, 0.0f, 0.0f};
    PlacePlayer({0.0f, 0.0f, 60.0f});
    guard.timer = 50;
    guard.Think();
    EXPECT_EQ(guard.state, PatrolGuard::kChase);
    EXPECT_EQ(guard.timer, 60);
    ASSERT_EQ(guard.path.count, 3) << "points 0 and 1 kept, the new plan after them";
    EXPECT_EQ(guard.pathIndex, 2);
    EXPECT_EQ(guard.path[0].x, 10.0f);
    EXPECT_EQ(guard.path[1].x, 20.0f);
    EXPECT_EQ(guard.path[2].z, 60.0f);
}

} // namespace
