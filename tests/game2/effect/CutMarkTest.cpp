// The cut mark: which blade triangles and owners it refuses, the segments a plane cuts from a mesh and how
// they follow the mesh, its glow and outline over time, the sparkle spacing, the list of recent marks, and
// the plain mark.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/CutMark.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/model/Model.h"
#include "support/game2/RecordingActor.h"

namespace {

constexpr uint32_t kGxLines = 0xA8;
constexpr uint32_t kGxQuads = 0x80;
constexpr uint32_t kBlade = 0x4080FFFFu;

// A plane at height 0.5 (normal straight down).
constexpr Vec3 kCutAtHalf[3] = {{0, 0.5f, 0}, {1, 0.5f, 0}, {0, 0.5f, 1}};

class CutMarkTest : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        // Marks are killed while their owners live; none stays listed for the next test.
        for (const TaskHandle& handle : made)
            if (handle.IsValid())
                handle.task->Kill();
        EffectDrawFixture::TearDown();
    }

    CutMark* Spawn(Model* model, Actor* owner, const Vec3 triangle[3], int32_t kind = 0, bool plain = false)
    {
        CutMark* mark = CutMark::Spawn(model, owner, triangle, kBlade, kind, plain, 1.0f);
        made.emplace_back(mark);
        return mark;
    }

    // The four sides of the unit cube as one strip: eight triangles from height 0 to 1.
    Model* Band()
    {
        Model* model = models.MakeMesh("BAND", {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1,
                                                1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0});
        NamedNodeModels::Place(model, "BAND", {0, 0, 0});
        return model;
    }

    NamedNodeModels models;
    std::vector<TaskHandle> made;
};

TEST_F(CutMarkTest, RefusesADegenerateBladeAndAnOwnerWhoseTenSlotsAreTaken)
{
    Model* band = Band();
    RecordingActor boss("boss", 20);
    const Vec3 degenerate[][3] = {
        {{1, 2, 3}, {1, 2, 3}, {4, 0, 0}},         // two points the same
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},         // on one line
        {{0, 0, 0}, {0.01f, 0, 0}, {0, 0, 0.01f}}, // normal of length 0.0001
    };
    for (const auto& triangle : degenerate)
        EXPECT_EQ(CutMark::Spawn(band, &boss, triangle, kBlade, 0, false, 1.0f), nullptr);

    for (int32_t i = 0; i < CutMark::kOwnerSlots; ++i)
        ASSERT_NE(Spawn(band, &boss, kCutAtHalf), nullptr) << i;
    EXPECT_EQ(CutMark::Spawn(band, &boss, kCutAtHalf, kBlade, 0, false, 1.0f), nullptr);
    // Ending one frees its slot for the next.
    made.front().task->Kill();
    EXPECT_EQ(boss.attachedTasks[0], nullptr);
    EXPECT_NE(Spawn(band, &boss, kCutAtHalf), nullptr);
}

TEST_F(CutMarkTest, APlaneThroughTheBandCutsEveryTriangleOnceAndTheLineFollowsTheMovedMesh)
{
    Model* band = Band();
    RecordingActor grunt("grunt", 3);
    CutMark* mark = Spawn(band, &grunt, kCutAtHalf);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->cutDone, 1) << "the cut exists from the spawn";
    ASSERT_EQ(mark->segmentCount, 8);
    for (int32_t i = 0; i < mark->segmentCount; ++i) {
        EXPECT_FLOAT_EQ(mark->segments[i].a.point.y, 0.5f);
        EXPECT_FLOAT_EQ(mark->segments[i].b.point.y, 0.5f);
        EXPECT_FLOAT_EQ(std::fabs(mark->segments[i].normal.y), 0.0f) << "the band's sides stand upright";
    }

    // The mesh moves 3 along x (its node moves and its matrices are renewed): the drawn line moves along.
    NamedNodeModels::Place(band, "BAND", {3, 0, 0});
    band->updatedCacheKinds = 0;
    Begun().clear();
    mark->Draw();
    const GcBegun* lines = nullptr;
    for (const GcBegun& b : Begun())
        if (b.primitive == kGxLines)
            lines = &b;
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count, 16u);
    float lowest = 100.0f;
    for (uint32_t v = 0; v < lines->count; ++v)
        lowest = std::min(lowest, ReadVertex(*lines, v, 0).position.x);
    EXPECT_NEAR(lowest, 3.0f, 0.3f) << "the cube's near side lies at x = 3 now (lifted 0.25 toward the camera)";
    EXPECT_FLOAT_EQ(mark->segments[0].a.point.y, 0.5f);
    EXPECT_GE(mark->segments[0].a.point.x, 3.0f);
}

TEST_F(CutMarkTest, ABladeBesideTheBodyIsLaidThroughItsOwnersMiddleInstead)
{
    Model* band = Band();
    RecordingActor grunt("grunt", 3);
    grunt.navelPosition = {0.5f, -0.5f, 0.5f}; // the plane then passes at height 0.5
    const Vec3 above[3] = {{0, 9, 0}, {1, 9, 0}, {0, 9, 1}};
    CutMark* mark = Spawn(band, &grunt, above);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->segmentCount, 8);
    EXPECT_FLOAT_EQ(mark->segments[0].a.point.y, 0.5f);
}

TEST_F(CutMarkTest, AKindZeroMarkGlowsFadesShowsItsOutlineAndEnds)
{
    Model* band = Band();
    RecordingActor grunt("grunt", 3);
    CutMark* mark = Spawn(band, &grunt, kCutAtHalf);
    ASSERT_NE(mark, nullptr);
    const struct {
        float time, glow, flash;
    } timeline[] = {
        {0.05f, 1.0f, 0.0f},       {0.0666f, 1.0f, 0.0f}, // full glow to its start
        {0.1666667f, 0.5f, 0.5f},  {0.2666667f, 0.0f, 1.0f}, // glow gone as the outline is full
        {0.3166f, 0.0f, 1.0f},     {0.3749999f, 0.0f, 0.5f}, // the outline holds, then fades
        {0.4333f, 0.0f, 0.0f},
    };
    for (const auto& t : timeline) {
        mark->time = t.time;
        mark->StepGlow();
        EXPECT_NEAR(mark->glow, t.glow, 1e-3f) << t.time;
        EXPECT_NEAR(mark->flash, t.flash, 2e-3f) << t.time;
        EXPECT_EQ(mark->glowAlpha, int32_t(mark->glow * 60.0f)) << t.time;
    }
    // Killed once its time reaches the end of the outline, 0.4333 s.
    const TaskHandle handle(mark);
    mark->time = 0.41f;
    mark->Update();
    EXPECT_TRUE(handle.IsValid());
    mark->Update();
    EXPECT_FALSE(handle.IsValid());

    // A grunt's marks end as soon as it is dying.
    CutMark* second = Spawn(band, &grunt, kCutAtHalf);
    const TaskHandle secondHandle(second);
    grunt.lifeState = 2;
    second->Update();
    EXPECT_FALSE(secondHandle.IsValid());
}

TEST_F(CutMarkTest, SparklesOfALongSegmentWidenTheirSpacingToStayWithinSixtyFour)
{
    // One triangle that the plane cuts into a segment from (0, 0.5, 0) to (10, 0.5, 0).
    Model* wedge = models.MakeMesh("WEDGE", {0, 0, 0, 0, 1, 0, 20, 0, 0});
    NamedNodeModels::Place(wedge, "WEDGE", {0, 0, 0});
    RecordingActor grunt("grunt", 3);
    CutMark* mark = Spawn(wedge, &grunt, kCutAtHalf);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->segmentCount, 1);
    Begun().clear();
    mark->Draw();
    const GcBegun* points = nullptr;
    for (const GcBegun& b : Begun())
        if (b.primitive == kGxQuads)
            points = &b;
    ASSERT_NE(points, nullptr);
    // Spacing 0.05 would give 200 points; 0.05 x (200 / 64 + 1) = 0.20625 gives 48.
    EXPECT_EQ(points->count, 48u * 4u);
    const Vec3 first = ReadVertex(*points, 0, 1).position, next = ReadVertex(*points, 4, 1).position;
    EXPECT_NEAR(next.x - first.x, 0.20625f, 1e-4f);
}

TEST_F(CutMarkTest, ASixthMarkEndsTheOldestOrdinaryMarkButOnlyUnlistsABosssMark)
{
    Model* band = Band();
    for (const int32_t kind : {3, 20}) {
        SCOPED_TRACE(kind);
        RecordingActor owner("owner", kind);
        std::vector<TaskHandle> handles;
        for (int32_t i = 0; i < CutMark::kRecent + 1; ++i)
            handles.emplace_back(Spawn(band, &owner, kCutAtHalf));
        const Task* const* recent = CutMark::RecentList();
        EXPECT_EQ(recent[0], handles.back().task);
        EXPECT_EQ(recent[CutMark::kRecent - 1], handles[1].task) << "the others moved one place back";
        EXPECT_EQ(handles.front().IsValid(), kind == 20) << "a boss's mark stays alive, just not listed";
        for (const TaskHandle& handle : handles)
            if (handle.IsValid())
                handle.task->Kill();
        for (int32_t i = 0; i < CutMark::kRecent; ++i)
            EXPECT_EQ(recent[i], nullptr) << "killed marks leave the list";
    }
}

TEST_F(CutMarkTest, APlainMarkIsOrangeWithoutCracklesOrSparkFan)
{
    Model* band = Band();
    RecordingActor grunt("grunt", 3);
    CutMark* plain = Spawn(band, &grunt, kCutAtHalf, 0, true);
    CutMark* bright = Spawn(band, &grunt, kCutAtHalf, 2, false);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bright, nullptr);
    EXPECT_EQ(plain->colour, 0xFFC878FFu);
    EXPECT_EQ(bright->colour, kBlade);
    for (int32_t frame = 0; frame < 12; ++frame) {
        plain->Draw();
        bright->Draw();
    }
    EXPECT_EQ(plain->fanSpawned, 0);
    EXPECT_EQ(bright->fanSpawned, 1);
    int32_t bolts = 0;
    for (int32_t i = 0; i < MetalElect::kBolts; ++i)
        bolts += plain->crackles->pointCount[i] != 0;
    EXPECT_EQ(bolts, 0);
}

} // namespace
