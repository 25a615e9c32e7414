// Camera areas: built from the stage model's "CAMAREA" nodes (at most 30), kept current until the followed
// point is 5 units outside, chosen by the nearest centre otherwise, and the angles they fix.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <deque>

#include "PlayerCameraFixture.h"
#include "game2/camera/CameraAreas.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"

namespace {

// Model nodes as the stage model holds them: names, world matrices (world coordinates) and the parameter
// floats of their records (big-endian from byte 136: the box size along X, Y and Z, kind, yaw offset, pitch
// and distance; the largest float where unset).
class AreaNodes {
public:
    static constexpr float kUnset = FLT_MAX;
    struct Params {
        float size[3] = {kUnset, kUnset, kUnset};
        float kind = kUnset;
        float yaw = kUnset;
        float pitch = kUnset;
        float distance = kUnset;
    };

    // A node with the world matrix and parameters given.
    ModelNode* AddNode(const char* name, const Mtx34& world, const Params& p)
    {
        ModelNodeRecord& record = records.emplace_back();
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.name, name, 8);
        const float params[8] = {p.size[0], p.size[1], p.size[2], p.kind, p.yaw, p.pitch, p.distance, kUnset};
        for (int i = 0; i < 8; ++i)
            record.params[i] = BigEndianBits(params[i] == kUnset ? kModelParamUnset : params[i]);
        ModelNode& node = nodes.emplace_back();
        std::memset(&node, 0, sizeof node);
        node.record = &record;
        node.world = world;
        if (last != nullptr)
            last->nextSibling = &node;
        last = &node;
        return &node;
    }
    // A cube of the given size centred at the world point (x, y, z), axis-aligned.
    ModelNode* Add(const char* name, float x, float y, float z, float size, float kind = kUnset,
                   float pitch = kUnset, float distance = kUnset)
    {
        Params p;
        p.size[0] = p.size[1] = p.size[2] = size;
        p.kind = kind;
        p.pitch = pitch;
        p.distance = distance;
        return AddNode(name, {{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}}}, p);
    }
    ModelNode* First() { return nodes.empty() ? nullptr : &nodes.front(); }

private:
    static uint32_t BigEndianBits(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return __builtin_bswap32(bits);
    }

    std::deque<ModelNodeRecord> records;
    std::deque<ModelNode> nodes;
    ModelNode* last = nullptr;
};

Vec4 At(float x, float y, float z)
{
    return {-x, -y, -z, 1.0f}; // world point in the camera's coordinates
}

TEST(CameraAreas, ThirtyAreasAtMostAreTakenFromTheNodesAndRemovedWithThem)
{
    AreaNodes nodes;
    nodes.Add("GROUND", 0, 0, 0, 10);
    for (int i = 0; i < 31; ++i)
        nodes.Add("CAMAREA1", float(i) * 100.0f, 0, 0, 10);
    ModelNode* child = nodes.Add("CAMAREA2", 5000, 0, 0, 10);
    // The last one hangs below the ground node, found by the walk into children.
    nodes.First()->firstChild = child;
    CameraAreaSet set;
    EXPECT_EQ(set.AddModelAreas(nodes.First()), 30);
    set.Search(At(0, 0, 0));
    ASSERT_GE(set.current, 0);
    EXPECT_EQ(set.entries[set.current].centre.x, 0.0f);
    EXPECT_EQ(set.RemoveModelAreas(nodes.First()), 0);
    EXPECT_EQ(set.current, -1);
}

TEST(CameraAreas, TheCurrentAreaHoldsUntilFiveUnitsOutsideAndTheNearerCentreWinsOtherwise)
{
    AreaNodes nodes;
    nodes.Add("CAMAREA", 0, 0, 0, 20);  // x from -10 to 10
    nodes.Add("CAMAREA", 15, 0, 0, 20); // x from 5 to 25
    CameraAreaSet set;
    set.AddModelAreas(nodes.First());
    struct Step {
        float x;
        int32_t current;
    };
    const Step steps[] = {
        {0, 0},   // inside the first only
        {7, 0},   // both contain it: the current one holds
        {14, 0},  // 4 outside the first: held
        {16, 1},  // beyond the grown box: the other one
        {8, 1},   // still inside the second
        {4, 1},   // 1 outside the second: held
        {-1, 0},  // 6 outside: the first again
        {30, -1}, // none
        {9, 1},   // entering the overlap afresh: the nearer centre (15 is 6 away, 0 is 9 away)
    };
    for (const Step& s : steps) {
        set.Search(At(s.x, 0, 0));
        EXPECT_EQ(set.current, s.current) << "x " << s.x;
    }
}

TEST(CameraAreas, KindsAndValuesComeFromTheNodesParameters)
{
    AreaNodes nodes;
    nodes.Add("CAMAREA", 0, 0, 0, 20);
    nodes.Add("CAMAREA", 100, 0, 0, 20, 1.0f);
    nodes.Add("CAMAREA", 200, 0, 0, 20, 3.0f, 30.0f, 55.0f);
    CameraAreaSet set;
    set.AddModelAreas(nodes.First());
    EXPECT_EQ(set.entries[0].kind, kCameraAreaPitch) << "no kind value";
    EXPECT_EQ(set.entries[0].distance, -1.0f) << "an unset distance is none, not the largest float";
    EXPECT_EQ(set.entries[0].pitch, 0.0f);
    EXPECT_EQ(set.entries[1].kind, kCameraAreaYaw);
    EXPECT_EQ(set.entries[2].kind, kCameraAreaYawPitch);
    EXPECT_NEAR(set.entries[2].pitch, -0.5235988f, 1e-6f);
    EXPECT_EQ(set.entries[2].distance, 55.0f);
    EXPECT_EQ(set.entries[0].halfExtents.x, 10.0f);
    EXPECT_EQ(set.entries[0].radius2, 300.0f);
}

TEST(CameraAreas, ABoxHoldsPointsOnItsOwnAxesAndTheMarginReachesFiveUnitsOutside)
{
    AreaNodes nodes;
    // Turned a quarter about Y: its X axis runs along world -Z, its Z axis along world X. Full sizes
    // 20 x 10 x 6, so it reaches 10 along world Z, 5 up and down, 3 along world X.
    AreaNodes::Params sized;
    sized.size[0] = 20.0f;
    sized.size[1] = 10.0f;
    sized.size[2] = 6.0f;
    CameraArea turned;
    turned.Build(nodes.AddNode("CAMAREA", {{{0, 0, 1, 100}, {0, 1, 0, 0}, {-1, 0, 0, 0}}}, sized));
    // No size at all: a box of size zero.
    CameraArea point;
    point.Build(nodes.AddNode("CAMAREA", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}, AreaNodes::Params()));
    EXPECT_EQ(point.radius2, 0.0f);

    struct Case {
        const CameraArea& area;
        float x, y, z; // world point
        bool inside;
        bool withMargin;
    };
    const Case cases[] = {
        {turned, 100, 0, 0, true, true},     {turned, 102, 0, 9, true, true},
        {turned, 107, 0, 0, false, true},  // 4 outside its Z face
        {turned, 109, 0, 0, false, false}, // 6 outside
        {turned, 100, 0, 14, false, true}, // 4 outside its X face
        {turned, 100, 9, 0, false, true},  // 4 above its top
        {turned, 100, -11, 0, false, false},
        {point, 0, 0, 0, true, true},        // only its exact centre
        {point, 0.01f, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        float d2 = -1.0f;
        EXPECT_EQ(c.area.Contains(&d2, At(c.x, c.y, c.z), false), c.inside) << c.x << " " << c.y << " " << c.z;
        const Vec4 centre = c.area.centre;
        EXPECT_FLOAT_EQ(d2, Vec3DistSq(centre, At(c.x, c.y, c.z))) << "written in every case";
        EXPECT_EQ(c.area.Contains(nullptr, At(c.x, c.y, c.z), true), c.withMargin) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(CameraAreas, KindsRoundAtTheHalvesAndTheYawOffsetAddsToTheBoxHeading)
{
    struct Case {
        float kind;
        int32_t expected;
    };
    const Case kinds[] = {{AreaNodes::kUnset, 2}, {1.0f, 1}, {1.49f, 1}, {1.5f, 2}, {2.49f, 2}, {2.5f, 3}, {7.0f, 3}};
    for (const Case& c : kinds) {
        AreaNodes nodes;
        CameraArea area;
        area.Build(nodes.Add("CAMAREA", 0, 0, 0, 10, c.kind));
        EXPECT_EQ(area.kind, c.expected) << c.kind;
    }
    struct Heading {
        Mtx34 world;
        float offset;
        float yaw;
    };
    const Mtx34 straight = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    const Mtx34 quarter = {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}}}; // its Z axis along world X
    const Heading headings[] = {
        {straight, AreaNodes::kUnset, kPi},
        {straight, 90.0f, kPi * 1.5f},
        {quarter, AreaNodes::kUnset, -kPi * 0.5f},
        {quarter, 90.0f, 0.0f},
    };
    for (const Heading& h : headings) {
        AreaNodes nodes;
        AreaNodes::Params p;
        p.yaw = h.offset;
        p.pitch = 20.0f;
        CameraArea area;
        area.Build(nodes.AddNode("CAMAREA", h.world, p));
        EXPECT_NEAR(area.yaw, h.yaw, 1e-5f) << h.offset;
        EXPECT_NEAR(area.pitch, -0.34906587f, 1e-6f) << "stored negated";
    }
}

using CameraAreaAngles = PlayerCameraFixture;

TEST_F(CameraAreaAngles, APitchAreaSetsOnlyThePitchAndItsDistanceWhenItHasOne)
{
    AreaNodes nodes;
    nodes.Add("CAMAREA", 0, 0, 0, 40, 2.0f, 20.0f);
    Body().areas.AddModelAreas(nodes.First());
    Settle();
    EXPECT_EQ(Body().areas.current, 0);
    EXPECT_EQ(Body().angles.yawFromArea, 0) << "the yaw stays free for the lead and the follow mode";
    EXPECT_NEAR(Body().angles.pitch, -0.34906587f, 1e-6f);
    EXPECT_NEAR(camera.View().distance, 30.0f, 1e-3f) << "no distance: the profile's";
}

} // namespace
