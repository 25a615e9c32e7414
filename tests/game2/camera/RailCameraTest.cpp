// The rail camera: its image checked and converted once, the leashed follow and look points, the zone under
// the player, the nearest segment with its blend, and the shift toward nearby enemies.
#include <cmath>

#include "GameCameraFixture.h"
#include "game2/model/GameUtility.h"
#include "support/CallTrace.h"
#include "support/RcdWriter.h"
#include "support/game2/FakeActorWorld.h"

namespace {

// A floor square (two triangles) at height y around the origin, 1000 wide.
std::vector<std::vector<RcdWriter::Point>> Floor(float y)
{
    return {{{-500, y, -500}, {500, y, -500}, {0, y, 500}}};
}

// Path 0 runs along +x from the origin, path 1 along +z at x = 50; zone 0 (floor at 0) holds path 0, zone 1
// (no floor of its own, entered by SelectRailZone tests) holds path 1.
RcdWriter TwoZones()
{
    RcdWriter w;
    RcdWriter::Path along;
    along.points = {{0, 0, 0}, {100, 0, 0}};
    RcdWriter::Path across = along;
    across.points = {{50, 0, 0}, {50, 0, 100}};
    w.paths = {along, across};
    w.zones = {{0, {0}, Floor(0)}, {1, {1}, {}}};
    return w;
}

class RailCamera : public GameCameraTest {
protected:
    // Takes the image (kept alive here) and enters rail mode.
    void Take(const RcdWriter& writer)
    {
        image = writer.Build(false);
        ASSERT_TRUE(camera.SetRailData(image.data(), uint32_t(image.size())));
        camera.SetMode(kCameraRail, true);
    }
    void Follow(const Vec3& p)
    {
        camera.SetRailFollowPoint(p);
        camera.SetRailLookPoint(p);
    }

    Bytes image;
};

TEST_F(RailCamera, TakesAnImageInEitherByteOrderAndAgainWithoutMovingAnything)
{
    for (bool converted : {false, true}) {
        RcdWriter::Layout layout;
        Bytes bytes = TwoZones().Build(converted, &layout);
        ASSERT_TRUE(camera.SetRailData(bytes.data(), uint32_t(bytes.size()))) << converted;
        EXPECT_EQ(GetU32(bytes, 0, true), 0x00444352u) << "the magic reads reversed once converted";
        EXPECT_EQ(GetU32(bytes, 16, false), layout.pathTable);
        const Bytes once = bytes;
        ASSERT_TRUE(camera.SetRailData(bytes.data(), uint32_t(bytes.size())));
        EXPECT_EQ(bytes, once) << "a second take converts and relocates nothing";
        const RailCameraPath path = camera.railData.Path(1);
        EXPECT_EQ(path.pointCount, 2u);
        EXPECT_EQ(camera.railData.Point(path, 1).z, 100);
        EXPECT_EQ(camera.railData.PathIndex(camera.railData.Zone(1), 0), 1u);
        EXPECT_EQ(camera.railData.Corner(camera.railData.Zone(0), 0, 1).x, 500);
    }
    camera.ClearRailData();
    EXPECT_TRUE(camera.railData.Empty());
    EXPECT_FALSE(camera.SetRailData(nullptr, 0));
}

TEST_F(RailCamera, RefusesImagesWhoseCountsOffsetsOrIndicesLeaveTheImage)
{
    RcdWriter::Layout at;
    const Bytes good = TwoZones().Build(false, &at);
    struct Case {
        const char* what;
        uint32_t offset, value;
        uint32_t trim;
        bool converts = false; // a consistent image of another version is converted, then refused
    };
    const Case cases[] = {
        {"magic", 0, 0x52434401, 0},
        {"version", 4, 2, 0, true},
        {"path count", 8, 0x04000001, 0},
        {"path table", 16, uint32_t(good.size()) - 32, 0},
        {"zone table", 20, 0xFFFFFFF0, 0},
        {"point count", at.pathTable + 8, 0x15555556, 0},
        {"points", at.pathTable + 64 + 12, uint32_t(good.size()) - 12, 0},
        {"path index", at.indices[1], 2, 0},
        {"negative path index", at.indices[0], 0xFFFFFFFF, 0},
        {"index list", at.zoneTable + 16, 0x7FFFFFFF, 0},
        {"triangle count", at.zoneTable + 20, 2, 0},
        {"truncated", 0, 0x52434400, 1},
        {"header only", 0, 0x52434400, uint32_t(good.size()) - 20},
        {"a NaN point", at.points[1] + 4, 0x7FC00000u, 0},
        {"an infinite path parameter", at.pathTable + 64 + 20, 0xFF800000u, 0},
        {"a NaN triangle corner", at.triangles[0] + 32, 0xFFC00000u, 0},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        PutU32(bad, c.offset, c.value, true);
        const Bytes before = bad;
        EXPECT_FALSE(camera.SetRailData(bad.data(), uint32_t(bad.size()) - c.trim)) << c.what;
        EXPECT_TRUE(camera.railData.Empty()) << c.what;
        if (c.offset != 0 && !c.converts) {
            EXPECT_EQ(bad, before) << c.what << ": nothing converted";
        }
    }
}

TEST_F(RailCamera, LeashedPointsTrailAtTheirRadiusOnlyInRailMode)
{
    Take(TwoZones());
    Follow({0, 0, 0});
    camera.SetRailFollowPoint({25, 0, 0});
    ExpectVec3(camera.railTargetPoint, 15, 0, 0);
    ExpectVec3(camera.railFollowPoint, 25, 0, 0);
    ExpectVec3(camera.railLookPoint, 0, 0, 0); // the look point has its own leash
    camera.SetRailFollowPoint({20, 0, 3});
    ExpectVec3(camera.railTargetPoint, 15, 0, 0); // inside the radius it stays

    camera.SetMode(kCameraPlayer, true);
    camera.SetRailFollowPoint({90, 0, 0});
    ExpectVec3(camera.railFollowPoint, 20, 0, 3);
    camera.SetMode(kCameraRail, true);
    camera.SetRailFollowPoint({90, 0, 0});
    ExpectVec3(camera.railTargetPoint, 90, 0, 0); // entering rail mode restarts the leash at the player
}

TEST_F(RailCamera, AZoneIsSelectedByItsFloorWithinThirtyOfTheRaisedPoint)
{
    struct Case {
        float floor;
        bool selected;
    };
    for (const Case c : {Case{-10.01f, false}, Case{50.5f, false}, Case{50, true}, Case{-10, true}}) {
        RcdWriter w = TwoZones();
        w.zones[1].triangles = Floor(c.floor);
        Take(w);
        EXPECT_EQ(camera.SelectRailZone({0, 0, 0}), c.selected) << c.floor;
        EXPECT_EQ(camera.railZone, c.selected ? 1 : 0) << c.floor;
        EXPECT_EQ(camera.railBlendSegment, c.selected ? -1 : 0) << c.floor;
    }
    EXPECT_EQ(camera.railZoneInstant, 0) << "zone 1 blends on entry";
    // Zone 0 lies under the point as well, but the current zone is never selected again.
    EXPECT_TRUE(camera.SelectRailZone({0, 0, 0}));
    EXPECT_EQ(camera.railZone, 0);
    EXPECT_EQ(camera.railZoneInstant, 1);
    EXPECT_FALSE(camera.SelectRailZone({0, 200, 0}));
    camera.SetMode(kCameraFixed, true);
    EXPECT_FALSE(camera.SelectRailZone({0, 0, 0})) << "only in rail mode";
}

TEST_F(RailCamera, TheEyeRestsOnTheNearestSegmentFirstOfEquals)
{
    RcdWriter w;
    RcdWriter::Path single;
    single.points = {{7, 7, 7}}; // skipped
    RcdWriter::Path a;
    a.points = {{0, 0, 10}, {100, 0, 10}, {100, 0, 110}};
    RcdWriter::Path b = a;
    b.points = {{0, 0, -10}, {100, 0, -10}};
    w.paths = {single, a, b};
    w.zones = {{0, {0, 2, 1}, {}}};
    Take(w);
    Follow({50, 0, 0});
    camera.railZoneInstant = 1; // as after entering the zone: no blend from the initial eye
    camera.UpdateRail();
    ExpectVec3(camera.eye, 50, 0, -10);
    EXPECT_EQ(camera.railPathSlot, 1) << "path b comes first in the zone's list";
    EXPECT_EQ(camera.railSegment, 0);
    ExpectVec3(camera.target, 50, 0, 0);

    // Beyond the end of path b the look point projects onto its end; path a's second segment is nearer.
    camera.railLookPoint = {140, 0, 60};
    camera.UpdateRail();
    EXPECT_EQ(camera.railPathSlot, 2);
    EXPECT_EQ(camera.railSegment, 1);
    camera.railLookPoint = {130, 0, -40};
    camera.UpdateRail();
    EXPECT_EQ(camera.railPathSlot, 1);
    EXPECT_TRUE(camera.railBlending) << "a new segment blends";
}

TEST_F(RailCamera, EnteringAZoneJumpsOrBlendsAlongASineSquaredCurve)
{
    for (uint32_t blendOnEntry : {0u, 1u}) {
        RcdWriter w = TwoZones();
        w.zones[1].blendOnEntry = blendOnEntry;
        w.zones[1].triangles = Floor(0);
        w.paths[1].blendSpeed = 0.5f; // progress 0.25 a step
        Take(w);
        Follow({50, 0, 40});
        camera.UpdateRail();
        camera.UpdateRail();
        ExpectVec3(camera.eye, 50, 0, 0);
        ASSERT_TRUE(camera.SelectRailZone({50, 0, 40}));
        camera.UpdateRail();
        if (blendOnEntry == 0) {
            ExpectVec3(camera.eye, 50, 0, 40);
            EXPECT_FALSE(camera.railBlending);
            continue;
        }
        // From the last eye (50, 0, 0) to (50, 0, 40): weights sin^2 of 22.5, 45, 67.5 and 90 degrees.
        const float weights[] = {0.1464466f, 0.5f, 0.8535534f, 1.0f};
        for (float w : weights) {
            EXPECT_NEAR(camera.eye.z, 40 * w, 0.05f) << w;
            EXPECT_TRUE(camera.railBlending);
            camera.UpdateRail();
        }
        EXPECT_FALSE(camera.railBlending) << "done after 1 / speed steps";
        ExpectVec3(camera.eye, 50, 0, 40);
    }
}

TEST_F(RailCamera, TheTargetDriftsTowardLivingEnemiesNearThePlayer)
{
    CallTrace trace;
    FakeActorWorld world(trace);
    RcdWriter w = TwoZones();
    w.paths[0].maxDistance = 100; // the offset is limited to it
    Take(w);
    Follow({50, 0, 20}); // the offset is limited to the eye's distance from the player too
    FakeActor* grunt = world.Join(5);
    grunt->position = {50, 0, 100};
    world.Join(5)->position = {50, 0, 500}; // beyond the gather radius
    FakeActor* dead = world.Join(20);
    dead->position = {-50, 0, 0};
    dead->lifeState = 3;
    world.Join(2)->position = {-50, 0, 0}; // not an enemy
    for (int i = 0; i < 30; ++i)
        camera.UpdateRail();
    EXPECT_GT(camera.railEnemyOffset.z, 0.0f);
    EXPECT_EQ(camera.railEnemyOffset.x, 0.0f);
    EXPECT_EQ(camera.railEnemyOffset.y, 0.0f);
    EXPECT_GT(camera.target.z, 20.0f);
    grunt->lifeState = 3;
    const float offset = camera.railEnemyOffset.z;
    camera.UpdateRail();
    EXPECT_FLOAT_EQ(camera.railEnemyOffset.z, offset - offset / 240) << "fades once none is left";
}

} // namespace
