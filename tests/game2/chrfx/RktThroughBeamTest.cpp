// The through beam: on a floor it lingers, frozen with its laser, until 120 frames after its creation; a
// wall ends it at once; a pinned beam neither moves nor tests the stage; its sphere test answers only in
// flight; a target on its start point still gives a finite flight.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/RktThroughBeam.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/Model.h"
#include "support/game2/StageCollisionModel.h"

namespace {

class ThroughBeams : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        // A far sphere stands for the stage's collision; the surfaces of each test are what the beam meets.
        stage = std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{
                {"EFFECT_THROUGHBEAM", {{"beam.GM2", ProjectileStage::ModelImage({"LASERT", "LASERB"})}}}},
            std::vector<GclfWriter::Node>{ScriptedStage::Sphere("FAR", {0, 5000, 0}, 1.0f)});
    }
    void TearDown() override
    {
        surface.reset();
        stage.reset();
        ProjectileFixture::TearDown();
    }
    // Updates until the beam is killed or count updates have run; how many ran.
    static int RunUntilKilled(RktThroughBeam* beam, int count)
    {
        for (int i = 1; i <= count; ++i) {
            beam->Update();
            if (beam->state == kTaskDying)
                return i;
        }
        return count;
    }

    std::unique_ptr<ProjectileStage> stage;
    std::unique_ptr<TwoSidedSurface> surface;
};

TEST_F(ThroughBeams, AFloorImpactLingersFrozenUntilTheFrameLimitAndAWallEndsTheBeamAtOnce)
{
    const struct {
        const char* name;
        std::vector<GclfWriter::MeshTriangle> triangles;
        Vec3 target;
        int killedAt; // the update that kills it
    } cases[] = {
        {"floor", {{{-50, 0, -50}, {50, 0, -50}, {-50, 0, 400}}, {{50, 0, -50}, {50, 0, 400}, {-50, 0, 400}}},
         {0, -30, 60}, 121},
        {"wall", {{{-50, -50, 60}, {50, -50, 60}, {-50, 100, 60}}, {{50, -50, 60}, {50, 100, 60}, {-50, 100, 60}}},
         {0, 30, 600}, 0},
    };
    for (const auto& c : cases) {
        surface = std::make_unique<TwoSidedSurface>(c.triangles, 2);
        sounds.calls.clear();
        const Vec3 target = c.target;
        RktThroughBeam* beam = Active(RktThroughBeam::Create({0, 30, 0}, &target));
        ASSERT_NE(beam->model, nullptr) << c.name;
        int impactAt = 0;
        Vec3 stopped{};
        int killed = 0;
        for (int i = 1; i <= 130 && killed == 0; ++i) {
            beam->Update();
            if (beam->state == kTaskDying)
                killed = i;
            else if (impactAt == 0 && beam->phase == RktThroughBeam::kFinishing) {
                impactAt = i;
                stopped = beam->position;
            } else if (impactAt != 0) {
                EXPECT_FLOAT_EQ(beam->position.z, stopped.z) << c.name << " no longer moves";
            }
        }
        EXPECT_EQ(SoundCalls("play 2134").size(), 1u) << c.name;
        if (c.killedAt == 0) {
            EXPECT_GT(killed, 0) << c.name;
            EXPECT_LT(killed, 20) << c.name << " ends in the update of its impact";
        } else {
            EXPECT_GT(impactAt, 0) << c.name;
            EXPECT_EQ(killed, c.killedAt) << c.name;
            EXPECT_EQ(beam->killRequest, 1) << c.name << " asked to end after 90 finishing frames";
        }
        TaskManager::Flush();
        surface.reset();
    }
}

TEST_F(ThroughBeams, APinnedBeamNeitherMovesNorTestsTheStage)
{
    surface = std::make_unique<TwoSidedSurface>(std::vector<GclfWriter::MeshTriangle>{
        {{-50, -50, 20}, {50, -50, 20}, {-50, 100, 20}}, {{50, -50, 20}, {50, 100, 20}, {-50, 100, 20}}}, 2);
    const Vec3 target = {0, 30, 600};
    RktThroughBeam* beam = Active(RktThroughBeam::Create({0, 30, 0}, &target));
    beam->Update();
    beam->PinBetween({0, 30, 0}, {0, 30, 10});
    EXPECT_EQ(beam->phase, RktThroughBeam::kFinishing);
    EXPECT_FLOAT_EQ(beam->laser->tipPoint.z, 10.0f);
    const Vec3 at = beam->position;
    // Its first update counted a frame already: the limit passes 120 frames after the creation.
    EXPECT_EQ(RunUntilKilled(beam, 130), 120);
    EXPECT_FLOAT_EQ(beam->position.z, at.z);
    EXPECT_TRUE(SoundCalls("play 2134").empty()) << "the pinned beam tests no stage";
    TaskManager::Flush();

    Mtx34 matrix;
    Mtx34MakeTranslation(&matrix, 1, 2, 3);
    RktThroughBeam* second = Active(RktThroughBeam::Create({0, 30, 0}, &target));
    second->PinToMatrix(matrix);
    EXPECT_EQ(second->model->useBaseMatrix, 1);
    EXPECT_EQ(RunUntilKilled(second, 130), 121);
}

TEST_F(ThroughBeams, ItsSphereTestAnswersOnlyInFlightAndOnlyOnce)
{
    const Vec3 target = {0, 30, 600};
    RktThroughBeam* beam = Active(RktThroughBeam::Create({0, 30, 0}, &target));
    Vec3 hit{};
    EXPECT_FALSE(beam->HitTestSphere({0, 30, 0}, 5.0f, &hit)) << "still aiming";
    beam->Update();
    EXPECT_FALSE(beam->HitTestSphere({10, 30, 3}, 1.0f, &hit));
    EXPECT_TRUE(beam->HitTestSphere({0, 30, 3}, 1.0f, &hit));
    EXPECT_EQ(SoundCalls("play 2144").size(), 1u);
    EXPECT_FALSE(beam->HitTestSphere({0, 30, 3}, 1.0f, &hit));
    beam->Update();
    EXPECT_NE(beam->state, kTaskDying) << "the request only stops further tests";
    beam->Kill();
}

TEST_F(ThroughBeams, ATargetOnTheStartPointFliesAlongPlusZ)
{
    const Vec3 target = {0, 30, 0};
    RktThroughBeam* beam = Active(RktThroughBeam::Create({0, 30, 0}, &target));
    beam->Update();
    EXPECT_FLOAT_EQ(beam->position.z, 6.0f);
    EXPECT_TRUE(std::isfinite(beam->position.x) && std::isfinite(beam->position.y));
    beam->Kill();
}

} // namespace
