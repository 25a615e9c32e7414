// The glowing cut faces: the welded section surface and its rim, the fades of sparkle and fill, the
// sparkles an edge gets, the extras that start at the first centre, the lifetime, and the limit of three.
#include <gtest/gtest.h>

#include <cstdio>

#include "game2/effect/DanmenFlash.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SlashHit.h"
#include "game2/model/ModelNode.h"

namespace {

// The tests lay hand-written triangle strips into a body's section node and look at the flash in
// three ways: by calling its section and fade functions directly, by counting the vertices a draw
// begins, and by following its state from update to update. Update depends on Draw, since the
// extras wait for a centre that only the first draw works out. Flashes are also kept in a shared
// list that outlives a single test, so the fixture empties it before the base class tears down.
constexpr uint32_t kSectionGxQuads = 0x80;
constexpr uint32_t kGxTriangles = 0x90;
constexpr uint32_t kSectionBlade = 0x40C0FF40u;

class DanmenFlashTest : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        // Entry 0 is killed each time rather than entry i: the remaining flashes move up when one
        // leaves the list, so stepping through by index would skip some.
        for (int32_t i = 0; i < DanmenFlash::kRecent; ++i)
            if (Task* flash = DanmenFlash::RecentList()[0])
                flash->Kill();
        EffectDrawFixture::TearDown();
    }

    // A body whose section node "DAN00" holds a strip of the given positions.
    Model* Body(const std::vector<float>& positions)
    {
        Model* model = models.MakeMesh("DAN00", positions);
        NamedNodeModels::Place(model, "DAN00", {0, 0, 0});
        return model;
    }

    // Edges are stored flat as pairs of vertex indices, hence the step of 2. An edge that
    // cancelled out has a negative first index.
    static int32_t LiveEdges(const DanmenSection& section)
    {
        int32_t live = 0;
        for (size_t e = 0; e < section.edges.size(); e += 2)
            live += section.edges[e] >= 0;
        return live;
    }

    NamedNodeModels models;
};

TEST_F(DanmenFlashTest, TheSectionWeldsEqualCornersAndItsRimLeavesOutSharedEdges)
{
    // The first strip has 2 x 3 = 6 edges, and the shared one counts twice, so 6 - 2 = 4 remain.
    // In the second, both triangles use the same three corners, so all three edges occur twice and
    // none remains.
    const struct {
        std::vector<float> positions;
        size_t vertices;
        int32_t rim;
    } cases[] = {
        // Two triangles sharing an edge: the shared edge cancels, four remain.
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 4, 4},
        // The second triangle lies on the first (its new corner is the first's): every edge is shared.
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 0},
    };
    for (const auto& c : cases) {
        DanmenFlash* flash = DanmenFlash::Spawn(Body(c.positions), {1, 0, 0}, 2, kSectionBlade, nullptr);
        ASSERT_NE(flash, nullptr);
        DanmenSection& section = flash->sections[0];
        ASSERT_NE(section.node, nullptr);
        // Has to run before the outline is searched, which works on the vertices and triangles
        // built here.
        ASSERT_TRUE(flash->BuildSection(section));
        EXPECT_EQ(section.vertices.size(), c.vertices);
        // Three indices for each of two triangles in both cases: welding merges corners but keeps
        // a triangle that lies on another.
        EXPECT_EQ(section.triangles.size(), 6u);
        DanmenFlash::FindOutline(section);
        EXPECT_EQ(LiveEdges(section), c.rim);
        flash->Kill();
    }
}

TEST_F(DanmenFlashTest, SparkleAndBoltsFadeFrom30To70AndTheFillFrom90To130)
{
    // Both fades take 40 frames. At 50 the strength is (70 - 50) / 40 = 0.5, at 110 the fill is
    // (130 - 110) / 40 = 0.5, and at 129 it is 1 / 40 = 0.025. Before its start each stays at 1.
    const struct {
        int32_t timer;
        float strength, fill;
    } cases[] = {{0, 1, 1}, {29, 1, 1}, {50, 0.5f, 1}, {70, 0, 1}, {89, 0, 1}, {110, 0, 0.5f}, {129, 0, 0.025f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(DanmenFlash::StrengthAt(c.timer), c.strength) << c.timer;
        EXPECT_NEAR(DanmenFlash::FillFadeAt(c.timer), c.fill, 1e-6f) << c.timer;
    }
    // The end of the fill is told by a value below 0, while the strength simply rests at 0 from
    // frame 70 on.
    EXPECT_LT(DanmenFlash::FillFadeAt(130), 0.0f) << "the fill is no longer drawn";
}

TEST_F(DanmenFlashTest, AnEdgeGetsTwentySparklesAUnitAndAShortOneNone)
{
    // A side of 0.04 would come to 0.04 x 20 = 0.8 sparkles, less than one, so it gets none. The
    // diagonal is shared by both triangles and therefore adds nothing to the count.
    const struct {
        float side;
        uint16_t sparkles; // over the four rim edges of a square of that side
    } cases[] = {{0.04f, 0}, {1.0f, 4 * 20}, {0.5f, 4 * 10}};
    for (const auto& c : cases) {
        const float s = c.side;
        DanmenFlash* flash = DanmenFlash::Spawn(Body({0, 0, 0, s, 0, 0, 0, s, 0, s, s, 0}), {1, 0, 0}, 2, kSectionBlade,
                                                nullptr);
        Begun().clear();
        flash->Draw();
        uint16_t sprites = 0, fill = 0;
        for (const GcBegun& b : Begun()) {
            // A sprite is one quad, so four vertices make one sparkle.
            if (b.primitive == kSectionGxQuads)
                sprites = uint16_t(b.count / 4);
            if (b.primitive == kGxTriangles)
                fill = b.count;
        }
        EXPECT_EQ(sprites, c.sparkles) << s;
        // Two triangles of three corners: the fill is drawn even when the edges are too short for
        // sparkles.
        EXPECT_EQ(fill, 6u) << s;
        flash->Kill();
    }
}

TEST_F(DanmenFlashTest, TheFirstCentreStartsTheExtrasAndTheEffectEndsAfter240Frames)
{
    // A square with side 2, so its centre lies at (1, 1, 0), which the checks on x and y below
    // rely on.
    DanmenFlash* flash = DanmenFlash::Spawn(Body({0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 2, 0}), {1, 0, 0}, 2, kSectionBlade, nullptr);
    const TaskHandle handle(flash);
    flash->Update();
    EXPECT_EQ(flash->extrasStarted, 0) << "no centre before the first draw";
    flash->Draw();
    EXPECT_EQ(flash->sections[0].centreKnown, 1);
    EXPECT_FLOAT_EQ(flash->sections[0].centre.x, 1.0f);
    flash->Update();
    ASSERT_EQ(flash->extrasStarted, 1);
    ASSERT_NE(flash->slashFlash, nullptr);
    EXPECT_FLOAT_EQ(flash->slashFlash->position.y, 1.0f);
    EXPECT_EQ(flash->slashFlash->colour, kSectionBlade);
    EXPECT_EQ(flash->slashFlash->level, 2);
    // The slash flash belongs to the effect and goes with it, so its handle is taken while both
    // are alive.
    const TaskHandle slashHandle(flash->slashFlash);
    // Two updates have already run, so this loop brings the total to kLifetime. The effect is
    // still alive at that count and ends with the next update.
    for (int i = 2; i < DanmenFlash::kLifetime; ++i)
        flash->Update();
    EXPECT_TRUE(handle.IsValid());
    flash->Update();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(slashHandle.IsValid()) << "its flash ends with it";

    // A body without section nodes: nothing drawn, no extras.
    DanmenFlash* bare = DanmenFlash::Spawn(models.Make({{"BODY", {0, 0, 0}}}), {1, 0, 0}, 2, kSectionBlade, nullptr);
    Begun().clear();
    bare->Draw();
    bare->Update();
    EXPECT_TRUE(Begun().empty());
    EXPECT_EQ(bare->extrasStarted, 0);
    bare->Kill();
}

TEST_F(DanmenFlashTest, AFourthCutEndsTheOldestOfThree)
{
    Model* body = Body({0, 0, 0, 1, 0, 0, 0, 1, 0});
    std::vector<TaskHandle> handles;
    // All four share one body, so the limit is seen to count flashes and not bodies.
    for (int i = 0; i < 4; ++i)
        handles.emplace_back(DanmenFlash::Spawn(body, {1, 0, 0}, 2, kSectionBlade, nullptr));
    // The oldest is gone as soon as the fourth is spawned, with no update or flush needed.
    EXPECT_FALSE(handles[0].IsValid());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(handles[size_t(i)].IsValid()) << i;
    // The list runs from newest to oldest: the fourth flash comes first and the second one, now
    // the oldest alive, comes last.
    EXPECT_EQ(DanmenFlash::RecentList()[0], handles[3].task);
    EXPECT_EQ(DanmenFlash::RecentList()[2], handles[1].task);
}

} // namespace
