// The enemy finish shatter: when each triangle leaves the mesh by its distance from the cut, how a cut
// triangle flies and another flashes and drifts first, the hit slash of a near cut, and the mesh hidden
// while it runs and shown again in the front end.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FinishSlash.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/task/TaskManager.h"

namespace {

// The plane y = 0, the slash running along +x.
constexpr FinishSlashCut kCut = {{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}};

class FinishSlashTest : public EffectDrawFixture {
protected:
    // Off stage, whatever stage manager earlier tests left linked.
    FinishSlashTest() : linkedStage(DaRidiziVude::stageManager) { DaRidiziVude::stageManager = nullptr; }
    ~FinishSlashTest() override { DaRidiziVude::stageManager = linkedStage; }

    // One flat triangle whose corners lie at height y.
    Model* TriangleAt(float y)
    {
        Model* model = models.MakeMesh("PIECE", {0, y, 0, 1, y, 0, 0, y, 1});
        NamedNodeModels::Place(model, "PIECE", {0, 0, 0});
        return model;
    }

    NamedNodeModels models;
    StageManagerLink* linkedStage;
};

TEST_F(FinishSlashTest, ATriangleOnTheCutFliesAtOnceAndAFarOneFlashesAfterItsDelay)
{
    // Centroid 0.5 from the plane: e = 0.6, delay 1; it leaves at the first update and flies that update.
    FinishSlash* near = FinishSlash::CreateForModel(TriangleAt(0.5f), kCut);
    ASSERT_NE(near, nullptr);
    FinishSlash::Group& cutGroup = near->groups[0];
    EXPECT_EQ(cutGroup.shards[0].delay, 1);
    EXPECT_EQ(cutGroup.shards[0].offCut, 0);
    near->Update();
    EXPECT_EQ(cutGroup.waitingVertices, 0);
    EXPECT_EQ(cutGroup.flashVertices, 0);
    ASSERT_EQ(cutGroup.pieceVertices, 4);
    const FinishSlash::Shard& flying = *cutGroup.pieces;
    EXPECT_GT(flying.point.x, 9.0f) << "25 a frame along the slash, halved, times the falling speed";
    EXPECT_FLOAT_EQ(flying.point.y, 0.5f);
    EXPECT_EQ(flying.alpha, 255 - 8);
    for (int i = 0; i < 31; ++i)
        near->Update();
    EXPECT_EQ(cutGroup.pieces, nullptr) << "gone after 32 updates of fading";
    EXPECT_TRUE(near->IsEmpty());
    near->Kill();

    // Centroid about 10 from the plane: e = 12, delay 2400 = 24 frames, then 8 frames of flash.
    FinishSlash* far = FinishSlash::CreateForModel(TriangleAt(10.1f), kCut);
    ASSERT_NE(far, nullptr);
    FinishSlash::Group& group = far->groups[0];
    EXPECT_EQ(group.shards[0].delay, 2400);
    for (int i = 0; i < 23; ++i)
        far->Update();
    EXPECT_EQ(group.waitingVertices, 3);
    far->Update();
    EXPECT_EQ(group.flashVertices, 4);
    for (int i = 0; i < 7; ++i)
        far->Update();
    EXPECT_EQ(group.flashVertices, 0);
    ASSERT_EQ(group.pieceVertices, 4);
    EXPECT_EQ(group.pieces->delay, FinishSlash::kDriftDelay - 100) << "50 frames of slow drift, the first one done";
    EXPECT_EQ(group.pieces->alpha, 255);
    far->Kill();
}

TEST_F(FinishSlashTest, OnlyACutWithin2Over1Point2OfACentroidSpawnsAHitSlash)
{
    const struct {
        float height;
        uint32_t tasks; // the shatter, plus a hit slash and its bolts
    } cases[] = {{1.6f, 3}, {1.75f, 1}};
    for (const auto& c : cases) {
        const uint32_t before = TaskManager::NextSerial();
        FinishSlash* slash = FinishSlash::CreateForModel(TriangleAt(c.height), kCut);
        ASSERT_NE(slash, nullptr);
        EXPECT_EQ(TaskManager::NextSerial() - before, c.tasks) << c.height;
        slash->Kill();
    }
}

TEST_F(FinishSlashTest, TheMeshHidesWhileItBreaksAndOffStageShowsAgainWhenItsOwnerEndsIt)
{
    Model* model = TriangleAt(0.5f);
    FinishSlash* slash = FinishSlash::CreateForModel(model, kCut);
    ASSERT_NE(slash, nullptr);
    EXPECT_FALSE(model->IsVisible());
    const TaskHandle handle(slash);
    for (int i = 0; i < 60; ++i)
        slash->Update();
    EXPECT_TRUE(slash->IsEmpty());
    EXPECT_EQ(slash->killRequest, 0) << "without a stage its owner ends it";
    slash->Kill();
    EXPECT_TRUE(model->IsVisible());

    // Nothing to break: no effect, and the mesh stays as it was.
    Model* bare = models.Make({{"EMPTY", {0, 0, 0}}});
    EXPECT_EQ(FinishSlash::CreateForModel(nullptr, kCut), nullptr);
    EXPECT_EQ(FinishSlash::CreateForNode(nullptr, kCut), nullptr);
    EXPECT_EQ(FinishSlash::CreateForModel(bare, kCut), nullptr);
    EXPECT_TRUE(bare->IsVisible());
}

} // namespace
