// Electric arcs: bolt geometry by length and density, the fade of a bolt and the freeing of its slot, the
// full task, slow motion, and the follow target.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/MetalElect.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Each bolt takes one slot, with a main strand and a branch strand of points that are joined into
// quads. Update fades the corner alphas and frees the slot by setting its point count to 0, which
// is also what keeps it out of the draw. The tests read these arrays directly. The last one needs
// a player and scaled game time, so it runs on its own fixture.
constexpr uint8_t kBlue[3] = {80, 80, 255};

using MetalElectTest = EffectDrawFixture;

TEST_F(MetalElectTest, ABoltHasPointsByLengthTimesDensityWithinFourToNineteen)
{
    // Points are length times density, held between 4 and 19: 5 x 2 gives 10, 2 x 1 is raised to
    // 4, and 100 x 1 is cut to 19. In the last row the product overflows a float, and it must
    // still end at 19.
    const struct {
        float length;
        float density;
        int32_t points;
    } cases[] = {{10, 1, 10}, {2, 1, 4}, {100, 1, 19}, {5, 2, 10}, {0, 1, 4}, {1e30f, 1e30f, 19}};
    for (const auto& c : cases) {
        MetalElect* arcs = MetalElect::Create();
        ASSERT_TRUE(arcs->AddBolt({0, 0, 0}, {c.length, 0, 0}, kBlue, 0.6f, 6, c.density));
        EXPECT_EQ(arcs->pointCount[0], c.points) << c.length;
        // A quad spans two neighbouring points, so there is one fewer quad than points.
        EXPECT_EQ(arcs->quadCount[0], c.points - 1) << c.length;
        arcs->Kill();
    }

    GameRandSeed = 0;
    MetalElect* arcs = MetalElect::Create();
    ASSERT_TRUE(arcs->AddBolt({0, 0, 0}, {0, 10, 0}, kBlue, 0.6f, 6, 1.0f));
    EXPECT_EQ(arcs->mainStrand[0][0].y, 0.0f);
    EXPECT_EQ(arcs->mainStrand[0][9].y, 10.0f) << "the main strand ends on the end point";
    // Half of the bolt's ten points are shared; the two strands are compared only over these five.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(arcs->branchStrand[0][k].y, arcs->mainStrand[0][k].y) << "the branch shares the first half";
    arcs->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, 0x80u);
    // Two strands of 9 quads with 4 vertices each make 72.
    EXPECT_EQ(Begun()[0].count, 72u) << "9 quads of each strand";
    const EffectVertexRead first = ReadVertex(Begun()[0], 0, 1);
    EXPECT_EQ(first.colour[0], 80);
    EXPECT_EQ(first.colour[2], 255);
    EXPECT_EQ(first.colour[3], 255);
    arcs->Kill();
}

TEST_F(MetalElectTest, ACornerFadesBy42AStepAndTheSlotIsFreedOnTheEighthStep)
{
    MetalElect* arcs = MetalElect::Create();
    // A fade over 6 frames takes 255 / 6 = 42 in whole numbers per step.
    ASSERT_TRUE(arcs->AddBolt({0, 0, 0}, {10, 0, 0}, kBlue, 0.6f, 6, 1.0f));
    EXPECT_EQ(arcs->mainQuads[0][8].alphas[0], 128) << "the last quad starts half bright";
    EXPECT_EQ(arcs->mainQuads[0][8].alphas[2], 0);
    // Quad 7 ends at the alpha with which quad 8 begins, so the strand tapers without a visible
    // seam.
    EXPECT_EQ(arcs->mainQuads[0][7].alphas[2], 128);
    std::vector<int32_t> alphas;
    int32_t freedAt = 0;
    for (int step = 1; step <= 9 && freedAt == 0; ++step) {
        arcs->Update();
        alphas.push_back(arcs->mainQuads[0][0].alphas[0]);
        // A point count of 0 is the mark of a free slot.
        if (arcs->pointCount[0] == 0)
            freedAt = step;
    }
    // The eighth reading is left out of the comparison. Six steps bring 255 down to 3, the seventh
    // stops at 0 and does not wrap, and the slot is freed one step later.
    EXPECT_EQ(std::vector<int32_t>(alphas.begin(), alphas.begin() + 7),
              (std::vector<int32_t>{213, 171, 129, 87, 45, 3, 0}));
    EXPECT_EQ(freedAt, 8);
    Begun().clear();
    arcs->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing left to draw";
    arcs->Kill();
}

TEST_F(MetalElectTest, AFullTaskRefusesTheBoltAndAZeroFadeCountsAsOneFrame)
{
    MetalElect* arcs = MetalElect::Create();
    for (int i = 0; i < MetalElect::kBolts; ++i)
        ASSERT_TRUE(arcs->AddBolt({0, 0, 0}, {2, 0, 0}, kBlue, 0.6f, 0, 1.0f)) << i;
    // Taking 0 as 1 avoids a division by zero and gives a rate of -255, which clears a corner in
    // one step.
    EXPECT_EQ(arcs->mainQuads[0][0].rates[0], -255) << "fadeFrames 0 is taken as 1";
    EXPECT_FALSE(arcs->AddBolt({0, 0, 0}, {2, 0, 0}, kBlue, 0.6f, 6, 1.0f)) << "no slot: nothing added";
    arcs->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    // Length 2 gives the least number of points, 4, so 3 quads on each of two strands: 6 x 4 = 24
    // vertices per bolt.
    EXPECT_EQ(Begun()[0].count, 60u * 24u) << "only the 60 bolts";

    // The cast is needed because the complement is an int. With the bit clear, both AddBolt and
    // SetFollowTarget answer false.
    arcs->flags &= uint16_t(~MetalElect::kReady);
    EXPECT_FALSE(arcs->AddBolt({0, 0, 0}, {2, 0, 0}, kBlue, 0.6f, 6, 1.0f));
    EXPECT_FALSE(arcs->SetFollowTarget(nullptr));
    arcs->Kill();
}

TEST_F(MetalElectTest, AFollowedBoltMovesWithTheTargetOnlyAsFarAsItMoves)
{
    Vec3 target = {5, 0, 0};
    MetalElect* arcs = MetalElect::Create();
    // The task keeps the address and reads it on later updates, so the target must outlive its use
    // by the arcs.
    ASSERT_TRUE(arcs->SetFollowTarget(&target));
    // The long fade of 30 frames keeps the bolt alive through the four updates below.
    ASSERT_TRUE(arcs->AddBolt({5, 0, 0}, {15, 0, 0}, kBlue, 0.6f, 30, 1.0f));
    const float corner = arcs->mainQuads[0][3].corners[1].x;
    const float branchCorner = arcs->branchQuads[0][0].corners[0].x;
    arcs->Update();
    arcs->Update();
    // Following adds the target's movement, not its position; otherwise the bolt would shift by 5
    // on each update.
    EXPECT_FLOAT_EQ(arcs->mainQuads[0][3].corners[1].x, corner) << "a still target does not push the bolt";
    target.x += 2.0f;
    arcs->Update();
    arcs->Update();
    // Two updates follow the move, but the shift is 2 and not 4: a movement is applied once.
    EXPECT_FLOAT_EQ(arcs->mainQuads[0][3].corners[1].x, corner + 2.0f);
    EXPECT_FLOAT_EQ(arcs->branchQuads[0][0].corners[0].x, branchCorner + 2.0f);
    EXPECT_FLOAT_EQ(arcs->mainStrand[0][0].x, 7.0f) << "the start point follows too";
    arcs->Kill();
}

// Provides the player that the special mode needs, and puts the shared time scale back to 1 so
// that later tests run at normal speed.
class MetalElectWithPlayer : public ActorManagerFixture {
protected:
    MetalElectWithPlayer() { TaskManager::Init(); }
    ~MetalElectWithPlayer() override { DaRidiziVude::gameTimeScale = 1.0f; }
};

TEST_F(MetalElectWithPlayer, UnderSlowMotionArcsStepOncePerWholeFrameOfGameTime)
{
    FakeActor* player = BuildPlayer();
    // At 0.03 of a frame per tick a whole frame takes a little over 33 ticks, so 70 ticks see
    // three steps.
    DaRidiziVude::gameTimeScale = 0.03f;
    MetalElect* arcs = MetalElect::Create();
    ASSERT_TRUE(arcs->AddBolt({0, 0, 0}, {10, 0, 0}, kBlue, 0.6f, 6, 1.0f));
    std::vector<int> stepsAt;
    for (int tick = 1; tick <= 70; ++tick) {
        // A change in the first corner's alpha is the sign that a step was taken.
        const int32_t before = arcs->mainQuads[0][0].alphas[0];
        arcs->Update();
        if (arcs->mainQuads[0][0].alphas[0] != before)
            stepsAt.push_back(tick);
    }
    EXPECT_EQ(stepsAt, (std::vector<int>{1, 34, 67})) << "the first tick leaves -1; then every 34 ticks";

    // While a special mode runs, one step per tick whatever the scale.
    player->specialMode = 100;
    const int32_t before = arcs->mainQuads[0][0].alphas[0];
    arcs->Update();
    arcs->Update();
    // Three steps have left 255 - 126 = 129, so two more of 42 end at 45, clear of the stop at 0
    // that would hide a missing step.
    EXPECT_EQ(arcs->mainQuads[0][0].alphas[0], before - 84);
    arcs->Kill();
}

} // namespace
