// Named-node line queries against the stage's collision, and the push out of walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/world/StageLineQueries.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/GclfWriter.h"

namespace {

// A quad (two triangles a b c, a c d) as a mesh node of its own.
GclfWriter::Node Quad(const char* name, Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    GclfWriter::Node node;
    node.name = name;
    node.type = kGclfMesh;
    node.mesh.triangles = {{a, b, c}, {a, c, d}};
    node.mesh.tree.resize(1);
    node.mesh.tree[0].triangles = {0, 1};
    return node;
}

// Quads in the collision world, in the groups of groupMask, while the object lives.
struct Collision {
    Collision(std::vector<GclfWriter::Node> nodes, uint32_t groupMask)
        : image([&] {
              GclfWriter w;
              w.groups = {{"STG", true}};
              w.nodes = std::move(nodes);
              return w.Build();
          }())
    {
        EXPECT_TRUE(model.Load(image.data(), image.size));
        model.Attach(StartGcCollWorld());
        model.SetGroupMask(groupMask);
    }
    ~Collision() { model.Detach(); }
    AlignedImage image;
    GcCollModel model;
};

GclfWriter::Node FloorNode(const char* name, float y)
{
    return Quad(name, {-10, y, -10}, {10, y, -10}, {10, y, 10}, {-10, y, 10});
}

// A wall across z = at (x, y in -10..10), or across x = at when acrossZ is false, facing the origin (the
// mesh tests see front faces only).
GclfWriter::Node Wall(const char* name, float at, bool acrossZ)
{
    Vec3 corners[4];
    if (acrossZ) {
        corners[0] = {-10, -10, at}, corners[1] = {10, -10, at}, corners[2] = {10, 10, at}, corners[3] = {-10, 10, at};
    } else {
        corners[0] = {at, -10, 10}, corners[1] = {at, -10, -10}, corners[2] = {at, 10, -10}, corners[3] = {at, 10, 10};
    }
    if (at < 0.0f)
        return Quad(name, corners[0], corners[3], corners[2], corners[1]);
    return Quad(name, corners[0], corners[1], corners[2], corners[3]);
}

constexpr uint32_t kStageGroup = 1u << 1;     // what the named-node queries see (they skip every other group)
constexpr uint32_t kCharacterGroup = 1u << 5; // what the stage line test sees

TEST(StageLineQueries, AHitCountsOnlyWhenItsCollisionNodeHasTheName)
{
    // World y 0 and -20 are game y 0 and 20: the queries negate the segment into the world's frame.
    Collision stage({FloorNode("FLOORONE", 0.0f), FloorNode("FLOORTWO", -20.0f)}, kStageGroup);
    GcHitRecord hit{};
    EXPECT_TRUE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, "FLOORONE", &hit, 0.0f));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-4f) << "the record as the world holds it";
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_TRUE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, "floorone", nullptr, 0.0f)) << "upper-cased";
    EXPECT_TRUE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, "FLOORONE_AND_MORE", nullptr, 0.0f))
        << "the first 8 characters";
    EXPECT_FALSE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, "FLOORTWO", nullptr, 0.0f));
    EXPECT_FALSE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, nullptr, nullptr, 0.0f));
    EXPECT_FALSE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, int32_t(kStageGroup), "FLOORONE", nullptr, 0.0f))
        << "a group that skips the stage's";
    EXPECT_TRUE(TestLineHitsNamedNode({2, -5, 3}, {2, 5, 3}, -3, "FLOORTWO", nullptr, 20.0f))
        << "both ends raised by the height";

    EXPECT_TRUE(TestLineHitsOtherNode({2, -5, 3}, {2, 25, 3}, "FLOORONE")) << "FLOORTWO is hit too";
    EXPECT_FALSE(TestLineHitsOtherNode({2, -5, 3}, {2, 5, 3}, "FLOORONE"));
    EXPECT_FALSE(TestLineHitsOtherNode({2, -5, 3}, {2, 25, 3}, nullptr));

    EXPECT_TRUE(ProbeNamedGround({2, 8, 3}, "FLOORONE")) << "ten below to ten above";
    EXPECT_FALSE(ProbeNamedGround({2, 12, 3}, "FLOORONE"));
    EXPECT_TRUE(ProbeNamedGround({2, 12, 3}, "FLOORTWO"));
}

TEST(StageLineQueries, AnActorIsPushedBackFromTheWallsItsRaysHitUnlessAllFourHit)
{
    RecordingActor actor("PUSHED", 50);
    // The actor's own body capsule, which every ray starts inside, is on: only the walls count.
    ASSERT_NE(actor.bodyCapsule.flags & GcCollObject::kEnabled, 0u);
    {
        Collision room({Wall("N", 3.0f, true), Wall("S", -3.0f, true), Wall("E", 3.0f, false),
                        Wall("W", -3.0f, false)},
                       kCharacterGroup);
        actor.position = {0, 0, 0};
        EXPECT_FALSE(PushOutOfWalls(actor, 5.0f, 0.0f));
        EXPECT_EQ(actor.position.x, 0.0f) << "boxed in: left where it is";
        EXPECT_EQ(actor.position.z, 0.0f);
    }
    struct Case {
        const char* label;
        float yaw;
        Vec3 expected;
    };
    // One wall at z = 3, 3 from the actor and 2 inside the radius: whichever ray meets it, the actor goes
    // back 2 along that ray.
    const Case cases[] = {
        {"facing the wall", 0.0f, {0, 0, -2}},
        {"wall on the third ray", 3.1415927f, {0, 0, -2}},
        {"wall on the second ray", -1.5707964f, {0, 0, -2}},
    };
    Collision corridor({Wall("N", 3.0f, true), Wall("FAR", 40.0f, false)}, kCharacterGroup);
    for (const Case& c : cases) {
        actor.position = {0, 0, 0};
        actor.rotation = {0, c.yaw, 0};
        EXPECT_TRUE(PushOutOfWalls(actor, 5.0f, 0.0f)) << c.label;
        EXPECT_NEAR(actor.position.x, c.expected.x, 1e-4f) << c.label;
        EXPECT_NEAR(actor.position.z, c.expected.z, 1e-4f) << c.label;
    }
    actor.position = {0, 0, -10};
    actor.rotation = {0, 0, 0};
    EXPECT_TRUE(PushOutOfWalls(actor, 5.0f, 0.0f)) << "no ray hits: nothing to push";
    EXPECT_EQ(actor.position.z, -10.0f);

    GcHitRecord hit{};
    EXPECT_TRUE(TestLineBetween({0, 0, 0}, {0, 0, 5}, 0.0f, false, &hit));
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-4f);
    EXPECT_FALSE(TestLineBetween({0, 0, 0}, {0, 0, 2}, 0.0f, false, &hit));
}

} // namespace
